<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AlignmentMethodForm</name>
    <message>
        <source>Distance Calcluation:</source>
        <translation>Distance Calculation:</translation>
    </message>
</context>
<context>
    <name>AlignmentPlateInfoDialog</name>
    <message>
        <source>- The plate much be at the same distance as the target</source>
        <translation>- The plate must be at the same distance as the target</translation>
    </message>
</context>
</TS>
