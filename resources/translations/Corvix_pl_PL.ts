<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Backend</name>
    <message>
        <source>DDD_HH_MM_SS_SSS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDialogHelper</name>
    <message>
        <source>ATS files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFMOV files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEQ files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiometric JPEG files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP4 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebM files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBX files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVI files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Enable verbose logging.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable camera emulators.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable NORX emulator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
