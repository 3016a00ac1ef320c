<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>AddAlignedPlotFromFunctionPopup</name>
    <message>
        <source>None</source>
        <extracomment>A generic default name for a new module; it is always replaced and exists for contingency</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Temporal Data</source>
        <extracomment>Title of the popup that adds a temporal plot of a function result and lets the user choose how the data of more than one file are aligned</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driven by the slowest data source. If there is no overlap in timestamps, the plot is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Driven by the slowest data source. Starts the data at the beginning of all files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time is ignored. Frame numbers are used, regardless of the speed of each source.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddEditCalGraphDialog</name>
    <message>
        <source>Edit Calibration Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Calibration Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap Y Axis Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planck (Final)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reorder Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items graphed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Y Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Y Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddEditCalPointRowDialog</name>
    <message>
        <source>Add Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Reflected Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement ROI for Counts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts Correlated to Temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts are updated in real-time from the ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflected Radiance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient Temperature (°C):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddEditFunctionDialog</name>
    <message>
        <source>Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Measurement Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Measurement Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name Cannot Be Blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name Already In Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid for Start/Stop Conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exponent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square a value (exponent of 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Floor Division</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigonometric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitwise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type Casting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ternary operator. If X is true, then use Y. If X is false, use Z.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclusive Or (Xor)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cast a value to a boolean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cast a value to a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Determine Units Automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not yet validated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddIsothermRoiDialog</name>
    <message>
        <source>Another ROI from the same source uses this name. Please choose a different name.</source>
        <extracomment>Shown in a smaller dialog when the user tries to save a name already in use</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Isotherm ROI</source>
        <extracomment>Title of the dialog that adds a new isotherm ROI to the image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <extracomment>Labels the camera or file the ROI belongs to</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Labels the ROI&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm Type</source>
        <extracomment>Labels the kind of isotherm ROI being added</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above</source>
        <extracomment>The top limit above which an inverted isotherm tracks values, or the upper bound</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below</source>
        <extracomment>The bottom limit below which an inverted isotherm tracks values, or the lower bound</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette Contrast Preview</source>
        <extracomment>Shows the chosen colour across the whole gradient of the current palette</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <extracomment>Labels the ROI&apos;s colour, completed by From Palette or Custom</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves the properties of the new isotherm ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Discards the changes</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddTagDialog</name>
    <message>
        <source>Edit Tag - All Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Tag - Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tag - All Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tag - Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Predefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tags match the filter text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This tag should be set using the switch on the ZEZ Tags panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This tag can only be set on a specific preset, not All Presets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggested</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdditionalSpecRespConfig</name>
    <message>
        <source>Response Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file(s) loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral Response Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not opened. It was empty or malformed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Response File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdditionalSpecRespTutorial</name>
    <message>
        <source>Further spectral responses compensate for anything between the camera and the blackbody: a bandpass filter, a mirror, or a custom atmosphere file when no MODTRAN file is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lenses matched to the camera are already part of its response and are not added here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A lens that does not match the camera is added as a further response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom files use the format described in the Camera Spectral Response tutorial.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdjustConfirmOffsetForm</name>
    <message>
        <source>Stop</source>
        <extracomment>A button&apos;s text: stop recording, or stop playing back.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <extracomment>Short for not available or not applicable.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step to previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligned Image</source>
        <extracomment>The header of the pane of the aligned picture.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport Layer Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport Layer Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Aligned Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Offsets to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record a sample and use the playback to align the videos. After using the sliders to align the infrared and visible videos, click Set Offset, and then review the playback in the Aligned Data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the settings on Aligned Data to adjust the image to see the mixture of images desired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For the best results, we recommend using a clapperboard where the cameras are focused.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlignmentImageViewNavBar</name>
    <message>
        <source>Blend</source>
        <extracomment>A fusion mode of the alignment preview.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlignmentInfoDialog</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlignmentMethodForm</name>
    <message>
        <source>Choose an alignment method:</source>
        <extracomment>The heading of the method choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 Point Method (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This method is best for two cameras that are optically aligned. The user places three points on each image to align the cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 Point Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This method is best for two cameras that are not able to be optically aligned and/or have tilting between them. The user places four points on each image to align the cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align using 3 reference points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align using 4 reference points (may result in image distortion)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align geometrically (is not accurate enough)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align using feature detection and matching (doesn&apos;t work)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance Calcluation:</source>
        <extracomment>The heading of the distance choice (the key keeps its old spelling; the English translation shows it corrected).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align for a single distance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align for variable distance by aligning for two separate distances.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Pixel Pitch (um):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Focal Length (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vis Pixel Pitch (um):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vis Focal Length (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Offset X (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Offset Y (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Offset Z (mm):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlignmentPlateInfoDialog</name>
    <message>
        <source>Alignment Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you are using an alignment plate in this process, be aware of the following:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The plate much be at the same distance as the target</source>
        <extracomment>The key keeps its old spelling; the English translation shows it corrected.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The camera focus setting must be the same for the plate and the target</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlignmentPointsForm</name>
    <message>
        <source>What to consider while placing points</source>
        <extracomment>The link that opens the advice on placing points.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligned Data</source>
        <extracomment>A display title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Distance (m):</source>
        <extracomment>The distance from the camera to the target, in metres.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Params</source>
        <extracomment>Short for parameters.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm &amp; Threshold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show aligned preview image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use IR Grayscale Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show alignment points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Blind Safe</source>
        <extracomment>Colours that people with colour blindness tell apart more easily.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend crosshairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thickness (%1 px)</source>
        <extracomment>The thickness of the crosshair lines.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Pixel Pitch (um):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Focal Length (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vis Pixel Pitch (um):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vis Focal Length (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Offset X (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Offset Y (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Offset Z (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate Mount</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlignmentWindow</name>
    <message>
        <source>BLIX Image Alignment</source>
        <extracomment>The wizard&apos;s window title; BLIX stays untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image alignment could not be read from this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image alignment could not be written to this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The infrared camera did not take the window chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The visible camera did not take the window chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image alignment could not be stored with the recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment failed</source>
        <extracomment>A notice that the alignment process did not succeed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <extracomment>Step back in the process.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <extracomment>Restart the entire process.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert changes in this window and restart the Image Alignment process?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Restart</source>
        <extracomment>The choice that keeps things as they are.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Apply the alignment but keep the window open.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AllPresetsTagsTable</name>
    <message>
        <source>All Presets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign up for a free %1 account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This pair of files is already open using BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature (Factory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature (User)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance (Factory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance (User)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppConfigIconsBar</name>
    <message>
        <source>Change Layout</source>
        <comment>changes the layout of the frames inside the tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tab</source>
        <comment>adding a new tab, as in a web browser</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Module in a New Tab</source>
        <comment>when moving or adding a new module, place it in a new tab, like opening a page in a new tab of a web browser</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Window</source>
        <comment>button text, opens a new application window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Module in a New Window</source>
        <comment>when moving or adding a new module, place it in a new window, like opening a page in a new window of a web browser</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User&apos;s Manual</source>
        <comment>opens the user&apos;s manual</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <comment>application settings</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu Options</source>
        <comment>the button opens a popup holding all the menu buttons that do not fit in the available room</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSettingsDialog</name>
    <message>
        <source>Generate Printable Cheatsheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the default workspace now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cheat sheet could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tag definitions could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to reset all settings, this will also delete PC side corrections and calibrations?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings reset, close and restart Orbanel to apply the change.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSettingsFunctionPrecisionModel</name>
    <message>
        <source>Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSettingsModel</name>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording on All Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording on All Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording on NORX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording on all NORXs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording on NORX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording on all NORXs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start On-Camera Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start On-Camera Recording on all Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop On-Camera Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop On-Camera Recording on all Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Snapshot on All Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin Playback from Starting Frames on All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Playback from Current Frames on All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Playback on All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump to First Frame on All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump to Last Frame on All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export PNG/JPG/TIFF/BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Record Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus Near</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus Far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start/Stop Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Forward 1 Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Back 1 Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump To First Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump To Last Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Pause on Live Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Next ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move ROI Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move ROI Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move ROI Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move ROI Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Adding or Moving A Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Preset #7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Superframes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo Orbanel - Hotkeys Cheatsheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>Hotkey Editable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <comment>Hotkey Editable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts and RGB Color Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std. Dev.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Pixel Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppTabBar</name>
    <message>
        <source>Edit Tab Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open tab in a new window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppUpdateDialog</name>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Link To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbanel Download Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminder - You have a prerelease version: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot Connect To The Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to refresh the version listing. Please check your network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If this application is being blocked from accessing the network, you may still be able to use your browser to download the latest version. Click this link or copy to your browser:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the version you are running right now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the latest version of the software.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Features:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you intend to downgrade to an older version, follow these steps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Download the older version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Uninstall Zylo Orbanel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Install the older version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download OBX %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download OBX Player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppUpdateModel</name>
    <message>
        <source>Unable to write the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to download file from the network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to download the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppVersionNumberModel</name>
    <message>
        <source>Build %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplyCalToImageryFilesDialog</name>
    <message>
        <source>Apply Calibration To Imagery Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files in the queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply To Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Files To Receive Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This calibration holds corrections only. Applying it will remove the calibration stored in every file of the queue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove and Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AtmoCompensationConfig</name>
    <message>
        <source>MODTRAN Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File loaded
No items selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unload File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Total Transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Path Thermal Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open MODTRAN File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AtmoCompensationTutorial</name>
    <message>
        <source>The atmosphere between the blackbody and the camera absorbs some of the energy on its way and adds some of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The total transmission and the path thermal radiance of a MODTRAN file account for both. They matter most when the blackbody is far from the camera.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Backend</name>
    <message>
        <source>DDD_HH_MM_SS_SSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no user manual available for this locale: %1. Showing the English version instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no user manual available for this locale: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BadPixelsToggleButton</name>
    <message>
        <source>Toggle Bad Pixel Correction On/Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Pixel Correction Not Available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchExtractDialog</name>
    <message>
        <source>Batch Extract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all files from the batch?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All output filenames must be unique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Extract Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No output files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input</source>
        <comment>file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <comment>file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output filename is not unique for this batch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entire File</source>
        <comment>batch extract method</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames</source>
        <comment>batch extract method</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <comment>batch extract method</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlixHelpDialog</name>
    <message>
        <source>BLIX Help - Blended Layer Infrared eXchange</source>
        <extracomment>The title of the fusion help; BLIX and its expansion stay untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Tools</source>
        <extracomment>The header of the help&apos;s column about the fusion tools; BLIX stays untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the Image Alignment tool to set up the spatial scene between the infrared and visible cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat this process when either one of the cameras has moved, the distance to the measurement target has changed, or the lens has changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the Time Alignment tool to set up the timing offset between the infrared and visible cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat this process if the cameras have been restarted since the original time alignment. Also, if using Frame Sync and the frame rate is changed, then this process should be repeated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IR Monitor Module shows only the infrared camera&apos;s source image used for BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Visible Monitor Module shows only the visible camera&apos;s source image used for BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will remove all BLIX alignment information for the pair of sources.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Button Indicators</source>
        <extracomment>The header of the help&apos;s column about the states of the fusion button; BLIX stays untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both Alignments Are Configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both the Image Alignment and the Time Alignment have been configured by the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Static BLIX, this will show when only Image Alignment has been set since it will not have a Time Alignment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only One Alignment is Configured (Image or Time)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one kind of alignment has been set by the user. BLIX setup is incomplete without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Is Not Configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the starting state of BLIX. No image or time alignment has been configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Alignment Invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An event was detected that has invalidated the BLIX alignment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlixZoomPercentageEditButton</name>
    <message>
        <source>Edit Zoom Percentage (10% - 1000%)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalPointsConfig</name>
    <message>
        <source>Remove all calibration points of every preset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the calibration point at %1 °C from every preset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No graphs available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no points in this calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflected Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-band Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Reflected Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to CSV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to PNG File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalPointsTutorial</name>
    <message>
        <source>A calibration point is a blackbody temperature together with the camera&apos;s measurement of the blackbody at that temperature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A calibration needs at least two points. They should cover the temperatures you want to measure, with a margin on each side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How do I set up my blackbody?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place the blackbody where the camera sees it whole and in focus, filling as much of the image as it can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start from the lowest temperature and work upwards, letting the source settle at each temperature before you take its point.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the camera, lens and any filter as they will be used for measuring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where should I draw the measurement ROI?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw the ROI well inside the source, away from its edges, so that every pixel sees the blackbody only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let the ROI hold several pixels: they are corrected and averaged into the counts of the point.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalcBackgroundCorrectionDialog</name>
    <message>
        <source>Calculate Background Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Custom Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a Calibration Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This correction will also modify Coefficient C0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement ROI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Counts in ROI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use ROIs, the source&apos;s units must be in Counts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Units to Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Counts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Counts from ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Temperature °C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Point Temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The background correction could not be applied. Check the inputs and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Background Correction File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalcFovDialog</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate IFOV</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamSpecResponseConfig</name>
    <message>
        <source>Response Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unload File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandpass (microns)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Response File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CamSpecResponseTutorial</name>
    <message>
        <source>The spectral response of a camera tells which wavelengths it detects, and how well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose either a top-hat bandpass or a response file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Bandpass (Tophat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera responds fully between the two wavelengths and not at all outside them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A response file, usually &quot;.prn&quot;, holds two tab-separated columns per line: the wavelength in micrometres and the power response normalised to its peak, from 0 to 1. The wavelength step need not match other files; values are interpolated. For example, from 2.80 to 5.30 micrometres in steps of 0.05:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraFinderToolbarAndPopup</name>
    <message>
        <source>Scan For Cameras</source>
        <extracomment>Search the network or USB devices for attached cameras.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR</source>
        <extracomment>A very short abbreviation of &quot;infrared&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vis</source>
        <extracomment>A very short abbreviation of &quot;visible&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  %2 / %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras Connected vs. All Detected Cameras:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected Cameras</source>
        <extracomment>The header of the cameras connected now.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Cameras</source>
        <extracomment>The header of the cameras connected recently.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Cameras</source>
        <extracomment>The header of the cameras not connected.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use BLIX</source>
        <extracomment>Use the BLIX two-camera technology to connect two cameras at once; never translate BLIX.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect with BLIX</source>
        <extracomment>Never translate BLIX.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No IR cameras available for BLIX</source>
        <extracomment>Never translate BLIX.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No visible cameras available for BLIX</source>
        <extracomment>Never translate BLIX.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget All Disconnected Cameras</source>
        <extracomment>Removes all of the disconnected cameras from the list.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Select</source>
        <extracomment>Starts connecting a camera that is not listed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Cameras Available</source>
        <extracomment>The application sees no camera at the moment.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing In Last Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <extracomment>Never translate BLIX.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect With BLIX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Details...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangeLayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoefficientsConfig</name>
    <message>
        <source>Calculation Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are not enough calibration points for the current order setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Correction Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The background correction could not be computed from this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No graphs available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement ROI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts to Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Calculate Coefficients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate Background Correction...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Correction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lookup Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Start/End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance (W/m²/sr)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature (°C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Background Correction File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoefficientsTutorial</name>
    <message>
        <source>The coefficients decide the radiance and the temperature that the calibration computes from the camera&apos;s counts. The graphs are those of the Calibration Points tab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts to Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order 1 is typical; higher orders can be chosen. Orders -1 and -2 serve an offset (background) correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R² measures how well the fit follows the points. It is not available while Override is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lookup Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lookup table is the preferred way of computing temperature. In Auto mode the table typically reaches 10 °C below the lowest and above the highest calibration point.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The emissivity is best left at 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a value into any of the three fields and press Enter: the other two are computed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The range is set automatically by default. Turn Automatic off to enter the limits yourself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionsBar</name>
    <message>
        <source>Quick Collection Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORX/SSD Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumora Sync Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All recent files in the thumbnail bar will be cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show NORX Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open NORX/SSD File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract NORX/SSD File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Orbanel files in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORXs are not supported in Orbanel Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NORXs are not supported in this edition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Orbanel files in your Lumora Sync directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorBar</name>
    <message>
        <source>Level &amp; Span switched to Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level &amp; Span switched to From Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorPickerButtonAndPopup</name>
    <message>
        <source>More Colors...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>More Colors...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComputeForm</name>
    <message>
        <source>Finding bad pixels</source>
        <extracomment>Busy: bad pixels are being found in the collected data.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computing coefficients</source>
        <extracomment>Busy: the coefficients of the correction are being calculated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigurationForm</name>
    <message>
        <source> frames</source>
        <extracomment>Follows a number of frames in the offsets grid.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Sync Cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronization Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this option if the visible frame rate can keep with the IR frame rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Changing the image size and any other setting that restarts the stream will restart the frame counter. After the counter resets you will need to re-align the frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this option if the visible source does not output a frame every time it gets a frame sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can sync either by the Transport Layer packet time or the local time from your PC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can sync either by the stored ransport Layer time or by the stored PC time when the frame was received.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use PC Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Transport Layer Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Precision Time Protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the cameras are synchronized, then the offsets can be calculated, and the process can finished on this step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate Offsets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Offsets to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport Layer Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport Layer Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PC Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationComplexSettingsSaveDialog</name>
    <message>
        <source>Don&apos;t Close Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some items have been modified. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One or more modules have file operations in progress. Closing will stop all file operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Operations &amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Workspace As</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationThreeButtonDialog</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This calibration has unsaved changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationThreeButtonDontAskDialog</name>
    <message>
        <source>Don&apos;t ask this again. (This can be changed in Application Settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationThreeButtonDontAskDialogParams</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmationThreeButtonDontAskPromiseDialog</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountsClickToEditLabel</name>
    <message>
        <source>Current Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Frame of the Selected Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Frame of the Selected Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Start to Current Frame (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set End to Current Frame (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Playback Start Range to 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Playback End Range to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomCameraSelectorDialog</name>
    <message>
        <source>Custom Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dbmf</name>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeltaNamesListDelegate</name>
    <message>
        <source>Delta Measurements</source>
        <extracomment>Statistics table section header, a list of statistics that are a result of one ROI&apos;s statistics being subtracted from another&apos;s</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sources do not have the same units.</source>
        <extracomment>Warning tooltip. Means that the the data used to make these difference calculations have different measurement units.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from list</source>
        <extracomment>Tooltip for button on each line of the table. Removes the Region Of Interest from the table.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogActionFooter</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DirectoryActionsPopup</name>
    <message>
        <source>Copy To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentModelWorker</name>
    <message>
        <source>No Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export aborted, unrecognized format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export is complete.<byte value="xd"/>
Elapsed time: %1 seconds.<byte value="xd"/>
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export is complete.<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export aborted.<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed.<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed.<byte value="xd"/>
Stream extraction is not available in this player.<byte value="xd"/>
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI CSV Export aborted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified path+file is not writeable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified path+file could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified path+file could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI CSV Export is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lens Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lens Filter Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IFOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IHFOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IVFOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integration Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROIs loaded successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROIs failed to load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROIs saved successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROIs failed to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The display settings could not be saved into %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentNamesListDelegate</name>
    <message>
        <source>All ROIs are being tracked from this source.</source>
        <extracomment>A tooltip shown next to the source name when all ROIs of a camera or file are shown in the statistics module</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from list</source>
        <extracomment>Tooltip of the button on each line of the table, which removes the ROI from the table</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentTrackerModuleModel</name>
    <message>
        <source>This source is already being tracked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadProgressPopup</name>
    <message>
        <source>Download Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DynamicAppWindow</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workspace is already open but contains unsaved changes.

Reload this workspace and lose any changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workspace is already open and has not been changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the current workspace and open %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Workspaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Current Workspace Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace could not be saved. Nothing has been closed.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace was loaded, but it is empty.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An untitled workspace has been created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DynamicFrameEmptyOffers</name>
    <message>
        <source>This frame doesn&apos;t contain any modules.</source>
        <extracomment>Text inside a frame with no modules.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DynamicFrameHeader</name>
    <message>
        <source>The number of modules in this frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This module is recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording &amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This module is exporting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Exporting &amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File Settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Camera Settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ROIs and settings loaded from %1 have been modified. Save them to the file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ROIs and settings loaded from %1 have been modified. Save them before disconnecting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will disconnect the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect &amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Module Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Module To Another Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DynamicFramePlacementOverlay</name>
    <message>
        <source>All ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Left</source>
        <extracomment>Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes to the left of the current frame.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Above</source>
        <extracomment>Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes above the current frame.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place In This Frame</source>
        <extracomment>Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. The module goes into the current frame.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Into Current Module</source>
        <extracomment>Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. The waiting analysis&apos;s source or ROI is merged into the current module so that it tracks it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Below</source>
        <extracomment>Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes below the current frame.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Right</source>
        <extracomment>Module moving or placement - Label text underneath a button. An option when placing a new module into a tab/frame. Split the frame; the module goes to the right of the current frame.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditModuleNameDialog</name>
    <message>
        <source>Module Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditNumPresetsDialog</name>
    <message>
        <source>Edit Number of Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of presets supported by this calibration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Reducing the number of presets will result in those calibrations being lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditRoiPropertiesDialog</name>
    <message>
        <source>Show/Hide</source>
        <extracomment>Button tooltip: show or hide the field</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another ROI from the same source uses this name. Please choose a different name.</source>
        <extracomment>A validation error shown in a smaller dialog when the user enters a duplicate ROI name and tries to save</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI Properties</source>
        <extracomment>The title of the dialog that edits one region of interest&apos;s properties</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <extracomment>Which camera or file the ROI belongs to</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>The name of the ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-Image Statistic</source>
        <extracomment>Choosing the statistic shown next to the ROI on the image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indicators for Minimum and Maximum</source>
        <extracomment>Next to the button that toggles the small triangles at the lowest and highest values in the ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Position</source>
        <extracomment>Where the text goes around the ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm Type</source>
        <extracomment>The kind of isotherm ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above Minimum</source>
        <extracomment>The range above a value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below Maximum</source>
        <extracomment>The range below a value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <extracomment>The range between two values</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted Interval</source>
        <extracomment>The upper and lower ranges outside an interval</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette Contrast Preview</source>
        <extracomment>A field label: the ROI&apos;s selected colour shown across the whole gradient of the current palette</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <extracomment>A field label: the ROI&apos;s current colour</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Palette</source>
        <extracomment>Continues the label Color: the colour comes from the palette</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Continues the label Color: a colour of the user&apos;s choosing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following parameters will be ignored while there is at least one active filter on the source.</source>
        <extracomment>A warning that the emissivity and distance below are ignored while at least one active filter exists for the ROI&apos;s source</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity (0 to 1)</source>
        <extracomment>A field label: the ROI&apos;s own emissivity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <extracomment>The label of the button that opens the emissivity calculator</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use the emissivity calculator, the source must have a calibration and be set to Temperature.</source>
        <extracomment>The requirements for using the emissivity calculator</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance (m)</source>
        <extracomment>A field label: the distance to a surface inside the ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <extracomment>The upper bound of the isotherm</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <extracomment>The lower bound of the isotherm</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above</source>
        <extracomment>The top limit above which values are tracked, or the bottom limit below which they are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves the properties</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Discards any changes to the properties</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTabTitleDialog</name>
    <message>
        <source>Tab Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <comment>not workspace, but the backup text for a tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmissivityCalculatorDialog</name>
    <message>
        <source>Emissivity Calculator</source>
        <extracomment>Dialog title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(?)</source>
        <extracomment>Question mark indicating unknown temperature unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <extracomment>Result when the value has no meaning (not available)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Known Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <extracomment>Button that performs an emissivity calculation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculated Emissivity</source>
        <extracomment>Label for the calculated emissivity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resulting Temperature</source>
        <extracomment>Label for the resulting temperature when using the calculated emissivity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shown Temperature</source>
        <extracomment>Label for the temperature as currently shown in the application</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Emissivity</source>
        <extracomment>Label for the emissivity value that is already being used</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Calculation Failed.</source>
        <extracomment>Message notifying the user that the performed calculation is not correct</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resulting emissivity is outside the valid range of 0 to 1.</source>
        <extracomment>Message explaining why the performed calculation is not correct</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Calculated Emissivity</source>
        <extracomment>Use the calculated value in the previous dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Do not use values and return to the previous dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Export Current Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Multiple Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Movie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export for Orbanel Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file(s) already exist, do you want to overwrite them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file already exists, do you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Filename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate (Hz):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two pass encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Factor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected format will output 16-bit grayscale images (0 to 65535), but your data may not fit into this range. You can multiply the data by a scale factor to try to better fit your data into a 16-bit grayscale image. For instance you can get temperature linear data by setting the unit to Kelvin and scale factor to 100 to output centikelvin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original size and orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current zoom and rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entire File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show ROI names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show minimum/maximum markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on-image statistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include color bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include header/footer text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge with header/footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Header Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ROI bitmasks (separate file, PNG format)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export statistics (separate file, text)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportGraphPopup</name>
    <message>
        <source>Export measurements to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export image to PNG</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportModel</name>
    <message>
        <source>JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG (Radiometric)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portable Network Graphic (PNG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portable Network Graphic (PNG, 16-bit counts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portable Network Graphic (PNG, 16-bit scaled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF (16-bit counts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF (16-bit scaled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIFF (32-bit floating point)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma Separated Value (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264 Movie (MP4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebM Movie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBX Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Bitmap (BMP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncompressed AVI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movie</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtractDialog</name>
    <message>
        <source>Extract File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one output file already exists. Do you want to overwrite them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file already exists. Do you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Filename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Stream:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR File Suffix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible File Suffix:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Preset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <comment>camera preset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <comment>camera preset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entire File</source>
        <comment>frames range</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play Limits</source>
        <comment>frames range</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract</source>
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
    <name>FileSubtraction</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Subtraction File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileToolbarAndPopup</name>
    <message>
        <source>This file is already open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be opened.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory Of Images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FiltersButton</name>
    <message>
        <source>Manage Filters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FovCalculatorItem</name>
    <message>
        <source>Method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detector width (pixels):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal field of view:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel pitch (µm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focal length (mm):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal IFOV:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical IFOV:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line ROI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance to the object:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length along the ROI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The field of view is read from the recording&apos;s camera data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FovCalculatorModel</name>
    <message>
        <source>radians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>milliradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>microradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>centimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate from FOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate from Focal Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure from ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically Read from Camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrameAverage</name>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FunctionConditionModelToo</name>
    <message>
        <source>Unknown</source>
        <comment>Camera identity</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FunctionDeleteWarningDialog</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This function is used as a start or stop condition for the following cameras. Deleting it will change those conditions to Manual.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting this function will cause these dependent functions to have an undefined value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FunctionsLoadActionsPopup</name>
    <message>
        <source>Load Functions</source>
        <extracomment>Title of the popup holding the options for loading functions from a file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All Before Loading</source>
        <extracomment>Menu item: remove all the existing functions before loading the ones from the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge and Rename Duplicates</source>
        <extracomment>Menu item: while loading the new functions into the existing list, rename any matching names to avoid conflicts</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Gain</name>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GatherInformationDialog</name>
    <message>
        <source>Gather Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The information could not be saved to &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <extracomment>save the information to a file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <extracomment>an indicator whose three periods show that data is being loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <extracomment>the all-files filter text shared by several file dialogs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Info File</source>
        <extracomment>the title of a file save dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Gaussian</name>
    <message>
        <source>Kernel Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenericMessageDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalSettingsPanel</name>
    <message>
        <source>Ask if the ROIs &amp; imagery settings should be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always save ROIs &amp; imagery settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never save ROIs &amp; imagery settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for new versions of this software (when connected to the Internet).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications will be displayed in a banner at the top of the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Requires Restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a file is closed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a camera is disconnected...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a camera allows the recording of either ATS or SFMOV files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record ATS files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record SFMOV files (ZEZ Movies)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a camera allows the recording of either ATS or SEQ files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record SEQ files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following settings cannot be changed while a recording or export is in progress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Treat unknown timezones as:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display timezone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalVisibilityOffButton</name>
    <message>
        <source>For this field, global visibility is turned off in App Settings</source>
        <extracomment>Small field label telling the user that this part of the ROI label text is made invisible for the whole application</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HamburgerIconAndPopup</name>
    <message>
        <source>Untitled Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Two Videos Using BLIX...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory of Images As Video...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Open Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan For Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Available Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Workspace...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace could not be opened.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Default Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Default Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Workspace As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspaces can only be saved to local files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace could not be saved.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This workspace has not been saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Workspace As</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HardwareSettingsPanel</name>
    <message>
        <source>Enable Remote Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no serial ports available for triggering. Please check the drivers on your operating system.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderAndFooterConfigButton</name>
    <message>
        <source>Show or Hide Top Toolbar/Thumbnail Bar</source>
        <comment>shows or hides the top toolbar and the bottom thumbnail bar</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderAndFooterConfigPopup</name>
    <message>
        <source>Show Both Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Top Toolbar Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Thumbnail Bar Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Both Bars</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HighSensitivityMode</name>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Factor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistogramConfigHelpDialog</name>
    <message>
        <source>Histogram Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A histogram is a graph that shows the data distribution of an ROI by counting the occurances of measurements and grouping them into intervals. These intervals are called bins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of bins can be set to a number between 2 and 8192. While the graph has limited screen space, all of the bins will be available on an export to CSV format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When viewing multiple ROIs on a graph, you may need to adjust the order of layers to bring some of them in front of the others.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An ROI can use the secondary Y-axis if has a large difference in scale from other ROIs on the graph.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When mixing ROIs from difference sources, be sure that the measurement units from both sources match (Celsius and Celsius, Radiance and Radiance), otherwise the graph will distort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistogramConfigPopup</name>
    <message>
        <source>The X-axis is invalid because of multi-source unit conflicts. To fix this, for all Imagery View Modules with ROIs used in this graph, set their units to match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bins:</source>
        <extracomment>Label of the field that sets the number of bins of every histogram.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Layer Order</source>
        <extracomment>Tool tip of the button that switches dragging rows to change the drawing order on or off.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>Tool tip of the button of a shown item.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>Tool tip of the button of a hidden item.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Y-Axis Label Side</source>
        <extracomment>Tool tip: move the histogram to the other value axis.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Removes the histogram from the plot only; its ROI stays in its source.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistogramModule</name>
    <message>
        <source>Configure</source>
        <extracomment>Tool tip of the button that opens the histogram&apos;s configuration.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Occurrances</source>
        <extracomment>Title of both vertical axes: how often a value is seen in the data.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Options</source>
        <extracomment>Tool tip of the export button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save PNG file</source>
        <extracomment>Title of the PNG save dialog. Keep &quot;PNG&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are multiple units plotted on the X-axis. The sources of all ROIs do not have matching units. The plot will be invalid until the units match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Histogram Module is not tracking any items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All items have been hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset View</source>
        <extracomment>Tool tip: reset the plot to the default view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeyEditorDialog</name>
    <message>
        <source>Hotkey Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the key or combination to represent this action</source>
        <extracomment>The action&apos;s name stands by itself above the instruction.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used by &quot;%1&quot;</source>
        <extracomment>%1 is the name of the other action that already uses the keys.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hotkey conflicts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves and closes the dialog.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Rejects the changes and closes the dialog.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeyModel</name>
    <message>
        <source>Active Frame Hotkeys for only the selected Imagery View Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronized Hotkeys for all Imagery View Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Hotkeys</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeysAvailabilityIcon</name>
    <message>
        <source>In this Active Frame, the selected module will respond to Hotkeys.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no Hotkeys available for the selected module in this Active Frame.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeysSettingsPanel</name>
    <message>
        <source>Edit Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Hotkeys To Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all hotkeys to their defaults? This cannot be undone by canceling out of the Application Settings dialog. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HowToAcquireExample</name>
    <message>
        <source>Fill the field of view of your camera with the uniform temperature source (i.e. blackbody, calibration plate, etc) before proceeding.</source>
        <extracomment>How to position the camera in front of a target whose surface is all at one temperature.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageAlignmentProgressBanner</name>
    <message>
        <source>IR Window</source>
        <extracomment>The step that sets the cropped size of the infrared camera image.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Window</source>
        <extracomment>The step that sets the cropped size of the visible-light camera image.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment Method</source>
        <extracomment>The method used to align the infrared and visible images.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment Points</source>
        <extracomment>The points chosen on each image to align them.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize Window</source>
        <extracomment>Reducing the size of the infrared image to match the visible image.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview &amp; Accept</source>
        <extracomment>The last step of the image alignment.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageEnhancementButton</name>
    <message>
        <source>Image Enhancement</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageEnhancementHelpDialog</name>
    <message>
        <source>Image Enhancement Help</source>
        <extracomment>Dialog title. In reference to the Image Enhancement Popup.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button text, close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on one of the topics below to learn more:</source>
        <extracomment>Introduction of the help dialog, above its topics.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUVO/Fusion</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUVO/Fusion options are shown when a camera or file has a visible component, either natively or when Static Fusion is used. A slider may be available to adjust how the IR image interacts with the visible image.</source>
        <extracomment>QUVO/Fusion explanation, part 1</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The options are:</source>
        <extracomment>QUVO/Fusion explanation, part 2
----------
Level &amp; Span explanation, part 2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal - Displays the thermal image only</source>
        <extracomment>QUVO/Fusion explanation, part 3</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend - Blends the visible and thermal images by scaling</source>
        <extracomment>QUVO/Fusion explanation, part 4</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion - Displays the visible image as the base layer and replaces the portions of the visible image with the thermal image based on the thermal image&apos;s values.</source>
        <extracomment>QUVO/Fusion explanation, part 5</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIP (Picture In Picture) - Replaces a portion of the visual image with the thermal image.</source>
        <extracomment>QUVO/Fusion explanation, part 6</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUVO (Edge Detail Overlay) - Displays the thermal image with details of the visual image added.</source>
        <extracomment>QUVO/Fusion explanation, part 7</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual - Displays the camera&apos;s visible image only.</source>
        <extracomment>QUVO/Fusion explanation, part 8</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level &amp; Span</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The level and span pull-down menu options control the range of digital data used in the image enhancement algorithm.</source>
        <extracomment>Level &amp; Span explanation, part 1</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Image - Uses statistics from all the pixels in the image as an input to the algorithm.</source>
        <extracomment>Level &amp; Span explanation, part 3</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Active ROI - Will only use statistics from a region of interest.</source>
        <extracomment>Level &amp; Span explanation, part 4</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual - Allows the user to determine the range of digital data counts as the input.</source>
        <extracomment>Level &amp; Span explanation, part 5</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling Mode</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scaling mode chosen affects the contrast and edge detail of the image. </source>
        <extracomment>Scaling Mode explanation, part 1</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PE Scale (Plateau Equalization) - A histogram-based mapping of digital counts to the 256 display levels.</source>
        <extracomment>Scaling Mode explanation, part 2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APE Scale (Adaptive Plateau Eqaulization) - Smaller regions within the image have their histograms computed and used to enhance contrast in local areas. It is a very strong image enhancement tool and generally only looks decent on low-contrast images.</source>
        <extracomment>Scaling Mode explanation, part 3</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear Scale - Maps the digital counts in a range directly to display levels in a linear fashion.</source>
        <extracomment>Scaling Mode explanation, part 4</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KIVU Scale (Edge Preserving Local Contrast) - A Zylo image processing algorithm that enhances edges. When this is selected, the Sharpness control is shown which controls the amount of edge enhancement.</source>
        <extracomment>Scaling Mode explanation, part 5</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Scale</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch locks the scaling of the image. This is a CPU-intentsive feature and will slow the frame rate on a live camera.</source>
        <extracomment>Lock Scale explanation, part 1</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static BLIX</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static BLIX blends a visible still image with an infrared camera or file that is already open. This happens in the workspace only and does not modify the sources.</source>
        <extracomment>Static BLIX explanation, part 1</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After a visible image is chosen, the BLIX Image Alignment function should be used to align both images.</source>
        <extracomment>Static BLIX explanation, part 2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Radiometric JPEGs, this function is only compatible with those JPEGs that have been generated from an ATS file.</source>
        <extracomment>Static BLIX explanation, part 3</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageEnhancementModel</name>
    <message>
        <source>PE Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KIVU Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APE Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUVO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Active ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageEnhancementPopup</name>
    <message>
        <source>Invalid Unit</source>
        <extracomment>Measurement type and unit, button text, The unit set is invalid or unknown due to an generic error case.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Visible File</source>
        <extracomment>Title bar text of the open-file dialog for a still visible image.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Files</source>
        <extracomment>First option of the name filter list, followed in the dialog by the list of supported file types.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <extracomment>Second option of the name filter list, followed by an asterisk in parentheses.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only files that contain a single frame visible image can be used with Static BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Enhancement</source>
        <extracomment>Popup title text. The tools for adjust the perception of the image with scaling and the scale mode</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUVO/Fusion:</source>
        <extracomment>Label of the fusion mode list; both words are brand terms and may stay untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Range</source>
        <extracomment>Edit the measurement range (temperature, radiance or counts).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Editing PIP</source>
        <extracomment>Start the editing of the picture-in-picture; use the target language&apos;s acronym.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Editing PIP</source>
        <extracomment>End the editing of the picture-in-picture; use the target language&apos;s acronym.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on and off the editing of the Picture In Picture (PIP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No incremental adjustment for this mode</source>
        <extracomment>Why no control is offered for the fusion mode.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion Range Selection (%1, %2) in %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infrared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infrared %1%, Visible %2%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal/Photo Balance Adjustment (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level &amp; Span:</source>
        <extracomment>Label for the ComboBox containing the Level &amp; Span modes, where the minimum &amp; maximum values to adjust the image are taken from. Level &amp; Span is used to reduce the flicker of the image&apos;s automatic contrast that is thwarted by outlier data / twinkling pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling Mode:</source>
        <extracomment>Label for ComboBox. These are automatic gain control modes. They control how the colors from the palette are applied to the data.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KIVU Sharpness:</source>
        <extracomment>This is a sharpness factor to apply to the image. It is only enabled when the Scaling Mode is set to KIVU Scale.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear Ignore:</source>
        <extracomment>When the Linear Scale is chosen for Scaling Mode, thee Linear Ignore slider replaces the Plateau slider. Like the other slider, it controls the strength of the scaling algoritm.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear Ignore Value (%1)</source>
        <extracomment>Tooltip for slider, what value of &quot;linear ignore&quot; to use</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plateau:</source>
        <extracomment>When anything other than Linear Scale is chosen for Scaling Mode, then the Plateau slider is available. This controls how agressive the scaling algorithm is.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plateau Value (%1)</source>
        <extracomment>Tooltip for slider, the plateau &quot;P&quot; value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock Scale (may reduce frame rate)</source>
        <extracomment>Tooltip for button. Locks the color bar scale, but also may slow down the video feed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Defaults</source>
        <extracomment>Tooltip for button. Reset the scaling to the default settings.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static BLIX</source>
        <extracomment>The section&apos;s label; BLIX stays untranslated; static means stationary: the visible image added is a single frame, a still image.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse or Drag File</source>
        <extracomment>The area onto which a file can be dropped; it tells the user that they can browse for a file or drag one onto it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Visible File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Visible File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewAddFilterDialog</name>
    <message>
        <source>Add Filter</source>
        <extracomment>Dialog title. Adding a filter to the image processing chain.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewBadPixelEditingBar</name>
    <message>
        <source>Editing User Bad Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewBadPixelInfoPopup</name>
    <message>
        <source>Pixels can be in a &quot;good&quot; or &quot;bad&quot; state. Zoom in, select a pixel, and then press the spacebar to toggle the pixel&apos;s state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The grayscale palette is shown to highlight bad pixels in color.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superframing or Preset Sequencing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad For Current Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad For All Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Not Used)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad For At Least One Preset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewBlixActionsPopup</name>
    <message>
        <source>Perform Image Alignment</source>
        <extracomment>A row of the fusion tools: opens the image alignment window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform Time Alignment</source>
        <extracomment>A row of the fusion tools: opens the time alignment window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(In Progress)</source>
        <extracomment>Added to an alignment row while its window is open.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Monitor Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Monitor Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Alignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The alignment window could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewCameraControllerPopup</name>
    <message>
        <source>Place in a layout frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop out to a window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewCoCaPopup</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Correction Pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Correction Pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Calibration Pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Calibration Pack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Correction Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YTools Correction Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction Pack Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Pack Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction imported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction exported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction pack imported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction pack import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction pack exported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User correction pack export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration imported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration exported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration pack imported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration pack import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration pack exported successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User calibration pack export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad pixels selections saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad pixel changes cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform New Correction...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Corrections (All)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to clear the corrections for all presets?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to clear the correction for preset %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Bad Pixels...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform New Calibration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This camera already has a User Calibration. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to clear this calibration?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Correction In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Calibration In Progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewCommandBar</name>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to first frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast play reverse (10x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast play forward (10x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to the last frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot-based Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Correction and User Calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewConfigHelpDialog</name>
    <message>
        <source>Imagery View Configuration Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on one of the topics below to learn more:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These buttons rotate the image by 90, 180, and 270 degrees, or back to normal if 0 is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Vertically &amp; Flip Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These switches will flip the image vertically (top and bottom) and horizontally (left and right).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Mini Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch toggles the visibility of the minature map in the top left of the module.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Histogram on Side Color Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch toggles the visibility of the histogram inside the Color Bar on the right side of the module.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Level &amp; Span Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch toggles the visibility of the Level &amp; Span Histogram on the bottom of the module. The range of measurements that the palette applies to can be adjusted by dragging on the edges of the bar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Palette, Isotherms, and Segmentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch toggles the visibility of the matching palette, the Isotherms, and the Segmentation range on the Level &amp; Span Histogram.  The Isotherms and Segmentation can be changed by dragging on the edges of the bars.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following controls are shown only for files with multiple frames:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show File Playback Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch toggles the visibility of the File Playback Bar. This contains controls for the playback limits and current frame.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This switch toggles the looping of a file being played back.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewCorrectionPopup</name>
    <message>
        <source>Computed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Non-Uniformity Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Offset Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Pixel Detection Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover over the buttons above for a description of each process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A single acquisition of frames to determine the correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two acquisitions of frames from different sources to determine the correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A single acquisition of frames to adjust the current correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only detecting bad pixels, no non-uniform correction. Two acquisitions of frames, each from a different source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Pixel Detection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewEditPlaybackDialog</name>
    <message>
        <source>Edit Playback Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Display Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate not guaranteed. Actual rate depends on the computer and other files being played concurrently. Accepts 0.01 to 60 Hz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Fractional Seconds As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milliseconds (3 Digits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microseconds (6 Digits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time display units are not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Playback Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superframing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Sequencing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Zone Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewExportActionsPopup</name>
    <message>
        <source>Warning - Data Loss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sources are not fully aligned. Any products created from this menu will be incomplete and/or misaligned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Current Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Multiple Images...</source>
        <extracomment>A series of images like a movie, each image a separate file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Movie...</source>
        <extracomment>A video file that an ordinary computer plays</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export for Orbanel Player...</source>
        <extracomment>A package file for the player edition; the product name stays untranslated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract File...</source>
        <extracomment>Extracts a part of the open file and saves it as a new file</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewExportHost</name>
    <message>
        <source>Exporting file pass %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing frame %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoding and packaging images...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewGenericPlotRoisPopup</name>
    <message>
        <source>Temporal Plot Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Profile Plot Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram Plot Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All ROIs Without Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All ROIs Including Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROIs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewGenericPlotRoisStatPopup</name>
    <message>
        <source>None</source>
        <extracomment>A generic default name for a new module; always replaced, there for contingency</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <extracomment>Tooltip of a button: the data are combined vertically for the statistic</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <extracomment>Tooltip of a button: the data are combined horizontally for the statistic</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <extracomment>A popup header with several statistics to choose from underneath</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics by Thickness Orientation</source>
        <extracomment>The same header, where thickness means that the line-profile statistic is computed from a two-dimensional ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <extracomment>Statistic choice, minimum
----------
Button text of a statistic choice, minimum</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <extracomment>Statistic choice, maximum
----------
Button text of a statistic choice, maximum</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <extracomment>Statistic choice, the mathematical mean (average)
----------
Button text of a statistic choice, the mathematical mean (average)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <extracomment>Statistic choice, sum
----------
Button text of a statistic choice, sum</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Deviation</source>
        <extracomment>Statistic choice, standard deviation
----------
Button text of a statistic choice, standard deviation</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewIsothermsPopup</name>
    <message>
        <source>Isotherm ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Isotherms Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Isotherm ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Isotherm ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Isotherm ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherms are ROIs that track a specific range of measurements. They can be added to the statistics and plots like regular ROIs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewLeftBar</name>
    <message>
        <source>Edit Zoom Percentage (10% - 1000%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI Import and Export Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segmentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewLiveHost</name>
    <message>
        <source>The chosen recording folder is not available; the folder of the preferences is used instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No controller available for this camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewManageFiltersPopup</name>
    <message>
        <source>Turn Filter On/Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <comment>filter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>filter</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn Filter Chain On/Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total: %1</source>
        <comment>filters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active: %1</source>
        <comment>filters</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no filters in the chain.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one filter is active. The parameters for each ROI (emissivity, distance) will be ignored for this source.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewModule</name>
    <message>
        <source>A</source>
        <extracomment>All presets; as short as possible</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SF</source>
        <extracomment>Superframes; as short as possible</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rankine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error when opening module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File open failed or unrecognized format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore and Close Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle to keep overlapping isotherms expanded when not being edited. When isotherms are expanded, modifying the level and span bounds is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewModuleModel</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Available Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superframing Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Sequencing Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Preset Mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewObjectParametersPopup</name>
    <message>
        <source>Object Parameters</source>
        <extracomment>Popup title: the variables describing the environment of the scene that can be overridden.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override Camera/File</source>
        <extracomment>The override switch that turns on the rest of the controls.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity (0 to 1):</source>
        <extracomment>The field takes a real number from 0 to 1.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflected Temperature (%1):</source>
        <extracomment>%1 is the unit of temperature.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance (m):</source>
        <extracomment>Label of an object parameter field.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applies to spatial calibration only</source>
        <extracomment>Shown when the distance can be edited for spatial calibration but not for temperature calibration.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmosphere Temperature (%1):</source>
        <extracomment>Label of an object parameter field.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Humidity (%):</source>
        <extracomment>Label of an object parameter field.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission (0 to 1):</source>
        <extracomment>The field takes a real number from 0 to 1.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Optics Temperature (%1)</source>
        <extracomment>%1 is the unit of temperature.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Optics Transmission (0 to 1):</source>
        <extracomment>Label of an object parameter field.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewPlaybackScrubBar</name>
    <message>
        <source>Step to previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step to next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Playback Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewPlotActionsPopup</name>
    <message>
        <source>Add Plot-Based Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram Plot Module</source>
        <extracomment>Plot actions popup menu item</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Profile Plot Module</source>
        <extracomment>Plot actions popup menu item</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporal Plot Module</source>
        <extracomment>Plot actions popup menu item</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewPresetPopup</name>
    <message>
        <source>Preset Modes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Multiple Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All in Series</source>
        <extracomment>Shows each of the presets in series</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superframing</source>
        <extracomment>Collapses the presets of each cycle into one frame</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Single Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Incomplete Superframes</source>
        <extracomment>File playback skips the sets of frames that miss one of their frames</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore First and Last Superframes In Discard Status</source>
        <extracomment>An incomplete first or last set of frames of the file is kept out of the discard status</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Status: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superframes Were Discarded</source>
        <extracomment>Some superframes of the file were left out of playback</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Superframes Discarded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Discard Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewProcessingHost</name>
    <message>
        <source>BLIX Image Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These sources have not had their images aligned with BLIX:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align their images now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BLIX Time Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These sources have not had their time aligned with BLIX:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align their time now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure that you want to clear the Image Alignment and Time Alignment?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Alignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Alignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Alignment may be invalid. Open the Time Alignment window and repeat the process.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewRecordInfoPopup</name>
    <message>
        <source>Record Info - %1</source>
        <extracomment>Recording video; %1 is the camera&apos;s unique identity, its model number and serial number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Popout as New Module</source>
        <extracomment>Tooltip of the button that creates a new module from the record info popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewRecordSettingsDialog</name>
    <message>
        <source>Number of Frames</source>
        <extracomment>Combo-box item: record a number of frames</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <extracomment>Combo-box item: record for a length of time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Frames:</source>
        <extracomment>Field label: number of frames to record</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration (HH:MM:SS):</source>
        <extracomment>Field label: duration in hours, minutes and seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Frame Rate</source>
        <extracomment>Section label: frame rate of the recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use current frame rate (%1 Hz)</source>
        <extracomment>Radio button: the camera&apos;s present frame rate; %1 is the rate in hertz</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a limited frame rate (Hz):</source>
        <extracomment>Radio button: a limited frame rate in hertz</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The limited frame rate must be less than the camera&apos;s current frame rate.</source>
        <extracomment>Error: the custom frame rate is invalid</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stretch %1 frames to fill duration (HH:MM:SS):</source>
        <extracomment>Radio button; %1 is the number of frames spread over the time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no functions available.</source>
        <extracomment>No measurement function exists</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no functions that have a boolean result.</source>
        <extracomment>No function can serve as a trigger</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote trigger is not set up in the Application Settings.</source>
        <extracomment>Warning: the remote trigger is not available</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is Zylo Lumora Sync?</source>
        <extracomment>Link to information on the cloud-sync service; keep the service name untranslated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Settings - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record settings were not saved: the camera&apos;s recording settings are no longer available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Directory - %1</source>
        <extracomment>Title of the file dialog that selects the output directory; the argument is the camera&apos;s identity (model number and serial number)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Directory - %1</source>
        <extracomment>Title of the file dialog that selects the output directory; the argument is the camera&apos;s identity (model number and serial number)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-trigger: %1 GB</source>
        <extracomment>Amount of memory used for pre-trigger recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording: %1 GB</source>
        <extracomment>Amount of memory used for the primary recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post-trigger: %1 GB</source>
        <extracomment>Amount of memory used for post-trigger recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usable: %1 GB</source>
        <extracomment>Usable memory on the computer</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Use: %1 GB</source>
        <extracomment>Memory currently used up on the computer</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safety: %1 GB</source>
        <extracomment>Memory the application leaves available to the system as a safety precaution</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Handling</source>
        <extracomment>A list item on the left side of the recording settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start, Stop, &amp; Periodic Options</source>
        <extracomment>A list item on the left side of the recording settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <extracomment>A list item on the left side of the recording settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-trigger Buffer</source>
        <extracomment>A list item on the left side of the recording settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post-trigger Buffer</source>
        <extracomment>A list item on the left side of the recording settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves and closes the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Rejects the changes and closes the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewRoiImportExportPopup</name>
    <message>
        <source>ROI Files</source>
        <extracomment>Name of the ROI file type offered in the ROI import and export file dialogs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <extracomment>Name of the filter that lists every file in the ROI import and export file dialogs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import and Replace Existing ROIs</source>
        <extracomment>Action of the image view&apos;s ROI file menu: read a ROI file in place of the image&apos;s ROIs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import and Keep Existing ROIs</source>
        <extracomment>Action of the image view&apos;s ROI file menu: add the ROIs of a ROI file to the image&apos;s ROIs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ROIs</source>
        <extracomment>Action of the image view&apos;s ROI file menu, and the title of its file dialog: save all ROIs of the image to a ROI file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All ROIs</source>
        <extracomment>Action of the image view&apos;s ROI file menu: remove every ROI but the one that covers the whole image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import ROIs</source>
        <extracomment>Title of the file dialog that chooses a ROI file to import</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewSegmentationPopup</name>
    <message>
        <source>Segmentation</source>
        <extracomment>Title of the segmentation popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Segmentation</source>
        <extracomment>Switch label that starts limiting the data fed into the statistics and plots by lower and upper values</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum:</source>
        <extracomment>Labels the lower segmentation bound</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum:</source>
        <extracomment>Labels the upper segmentation bound</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segmentation defines a range of values that are considered valid in the image. Pixels that are segmented out are not included when computing statistics.</source>
        <extracomment>Describes what segmentation does</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewSingleFrameExportActionsPopup</name>
    <message>
        <source>Export Current Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export for Orbanel Player...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewTabularActionsPopup</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Table-Based Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Info Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadata Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Functions Module</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageryViewUnitsTemperaturePopup</name>
    <message>
        <source>Units</source>
        <extracomment>The popup&apos;s title: the units in which the module&apos;s measurements are expressed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Clipping/Saturation Colors</source>
        <extracomment>Labels the switch that shows the colours marking the parts of the image whose readings are too low or too high to be useful.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportOptionsPopup</name>
    <message>
        <source>Clear Tags Before Importing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append and Overwrite Matching Tags</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportPresetChooseSourceDialog</name>
    <message>
        <source>Choose Source Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a preset to import:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfraredControllerButton</name>
    <message>
        <source>Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfraredWindowForm</name>
    <message>
        <source>What if I&apos;m using an alignment plate?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How often do I need to re-align the image?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We need to set the IR source window size. Before setting this window, focus the camera on the target and switch to internal syncing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We recommend using the full window here for the best initial overlap with the visible camera. Later in the process, you&apos;ll be able to reduce the IR window further.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use full window with current binning (recommended)</source>
        <extracomment>The whole sensor area, with the binning now chosen.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use full window (recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use manual window</source>
        <extracomment>The user decides how much of the sensor is used.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the ROI to reduce the IR window or adjust it with the fields below. X Offset must be a multiple of %1, and Y Offset must be a multiple of %2.</source>
        <extracomment>%1 and %2 are the steps of the X and Y offsets.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binning:</source>
        <extracomment>Binning: the reduction of the image data used in the calculations.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to current</source>
        <extracomment>Reverts the window size, offsets and binning to the ones in effect.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroConfig</name>
    <message>
        <source>User Calibration Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user calibration process builds a custom calibration that converts the camera&apos;s raw counts to radiance and temperature.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once applied, the user calibration shows up as an additional choice of radiance and temperature in the units popup, beside the factory calibration. Two icons tell them apart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Calibration - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Calibration - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tabs on the left are listed in the order in which they are best filled in. The tutorial panel on the right gives help on each of them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntroTutorial</name>
    <message>
        <source>Tutorial Panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This panel gives guidance on the tab chosen on the left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The panel can be hidden from the menu.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrigTimeClickToEditLabel</name>
    <message>
        <source>Current Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time of the Selected Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time of the Selected Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Start to Current Time (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set End to Current Time (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Start To First Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset End To Last Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IsothermsModel</name>
    <message>
        <source>Above Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted Interval</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineProfilePlotModule</name>
    <message>
        <source>Export Options</source>
        <extracomment>Tool tip of the export button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are multiple units assigned to one of the Y-axes. Only one unit can be displayed on an axis at a time. The axis with a conflict is marked with an asterisk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown Length Unit: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one ROI has an invalid length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Line Profile Plot Module is not tracking any ROIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All items have been hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset View</source>
        <extracomment>Tool tip: reset the plot to the default view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot vs</source>
        <extracomment>The profile&apos;s values are plotted versus the length unit chosen beside it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <extracomment>Tool tip of the button of a shown item.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>Tool tip of the button of a hidden item.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Y-Axis Label Side</source>
        <extracomment>Tool tip: move the curve to the other value axis.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ROI&apos;s units are in conflict with another ROI&apos;s units. Click to change the unit label&apos;s side.</source>
        <extracomment>Second line of the tool tip while the axis has units in conflict.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Removes the curve from the plot only; its ROI stays in its source.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LiveButtonsRow</name>
    <message>
        <source>Prepare/Unprepare RAM for Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arm/Disarm Recording (Start Condition)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Snapshot (Radiometric JPEG)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoggingSettingsPanel</name>
    <message>
        <source>The log file is located at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Log Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Log As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable verbose logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crash Dump Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Requires Restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Crash Dump Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LumoraSyncIntroDialog</name>
    <message>
        <source>ZYLO Lumora Sync</source>
        <comment>title text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYLO Lumora Sync synchronizes an online image library to your PC, allowing you to easily analyze the images in ZYLO Orbanel and create reports in either Lumora or ZYLO Calvenor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update folders, add or rename images and all of your changes will be instantly synced across devices, giving you peace of mind that you are always working with the latest files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow the instructions below to set up Lumora Sync:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYLO Lumora Sync is currently only available for Windows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign up for a free %1 account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZYLO Lumora Sync is installed, but not set up with a synchronized folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please finish setting up Lumora Sync, and then restart Orbanel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <comment>button text that closes the dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LumoraSyncModel</name>
    <message>
        <source>Zylo Lumora Sync is currently only available for Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbanel Player does not support Zylo Lumora Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo Lumora Sync is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo Lumora Sync is installed, but not configured. Please check that it is set up properly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo Lumora Sync is installed and configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo Lumora Sync status is unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LumoraSyncSubmenuPopup</name>
    <message>
        <source>Open Sync Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManufacturingSettingsPanel</name>
    <message>
        <source>Enable camera emulators (Requires Restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable NORX emulator (Requires Restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Seen Latest Version from XML:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ZEZ Tag Definitions to XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all settings (Requires Restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Pre-Release notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaxFrameInterval</name>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasFuncVariablesTreeModel</name>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflected Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric Transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext Optics Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ext Optics Transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum X Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Y Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum X Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Y Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center X Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center Y Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Deviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Pixel Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region of Interest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Functions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementFunctionsModule</name>
    <message>
        <source>Orbanel Functions files</source>
        <extracomment>The filter text for function files in the open and save dialogs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording starts when True</source>
        <extracomment>Recording begins when the function returns true</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording starts when False (Inverted)</source>
        <extracomment>Recording begins when the function returns false</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stops when True</source>
        <extracomment>Recording ends when the function returns true</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stops when False (Inverted)</source>
        <extracomment>Recording ends when the function returns false</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all functions?</source>
        <extracomment>Asks whether all measurement functions are to be deleted</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <extracomment>The button that deletes all functions
----------
Delete all of the functions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Removes the measurement function from the application</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Edit the measurement function</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Temporal Plot</source>
        <extracomment>Create a time-based plot of the data from this function</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A generic default name for a new module, expected to be replaced</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <extracomment>Move this function above or below another function</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used as a start condition</source>
        <extracomment>The function starts recording on at least one camera</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used as a stop condition</source>
        <extracomment>The function stops recording on at least one camera</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Grid column name: the function&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <extracomment>Grid column name: the function&apos;s value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <extracomment>Grid column name: the function&apos;s action buttons</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conditions</source>
        <extracomment>Grid column name: the summary of the function&apos;s recording conditions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no functions currently in the application.</source>
        <extracomment>No measurement function has been added to the application yet</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a Function</source>
        <extracomment>Adds a new measurement function to the application</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Order</source>
        <extracomment>Change the order of the functions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Opens a file that contains functions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves a file that contains all of the functions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Functions</source>
        <extracomment>Dialog title: save the functions to a file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Functions</source>
        <extracomment>The title of the dialog that loads functions</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementFunctionsModuleModel</name>
    <message>
        <source>Unable to open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <comment>adjective, not a verb</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No functions in file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No functions added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added 1 function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1 functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored 1 function due to the same name being duplicated too many times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored %1 functions due to the same name(s) duplicated too many times.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Median</name>
    <message>
        <source>Kernel Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MetadataConfigDialog</name>
    <message>
        <source>Metadata Fields</source>
        <extracomment>Metadata configuration dialog, title text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Metadata configuration dialog, button text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unselect All</source>
        <extracomment>Metadata configuration dialog, button text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button text to save the changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button text to reject any changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MetadataModule</name>
    <message>
        <source>(D:H:M:S.s TZ)</source>
        <extracomment>Appended to the name of the frame time: its parts (day of year, hours, minutes, seconds with fraction) and the time zone offset</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Metadata Module is not tracking any cameras or files</source>
        <extracomment>Shown in a metadata module that tracks no document</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Frame Subtraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decision Based Median</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sliding Subtraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Subtraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Sensitivity Mode (HSM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max - Continuous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max - Frame Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min - Continuous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min - Frame Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natural Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Median</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MetadataModuleModel</name>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FrameNumber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeSource</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MethodBox</name>
    <message>
        <source>Relative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MinFrameInterval</name>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleNamingUtility</name>
    <message>
        <source>Metadata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporal Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Profile Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>kind of module</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleProgressPopup</name>
    <message>
        <source>Abort</source>
        <extracomment>Button text to stop an operation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting...</source>
        <extracomment>Shown once the Abort button has been pressed, when the button disables</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModulesSettingsPanel</name>
    <message>
        <source>Imagery View Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a new file is opened, the playback bar will start with this unit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a new Histogram Module is created, the bins setting will start with this value. It can be set from 2 to 8192.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MonitorModule</name>
    <message>
        <source>Edit Zoom Percentage (10% - 1000%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place in a layout frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pop out to a window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewVersionAvailableBanner</name>
    <message>
        <source>Version %1 is now available. (You&apos;re running %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore This Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NorxFileBrowserDialog</name>
    <message>
        <source>NORX/SSD File Browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: The batch contains entries (%1) that use files you&apos;ve chosen for deletion. These entries will be removed if you continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete 1 file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add 1 File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete 1 File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NorxPopup</name>
    <message>
        <source>A NORX is connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No NORX is connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NucConfig</name>
    <message>
        <source>Are you sure you want to unload the correction of preset %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction Loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load NUC File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export NUC File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Unload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NucToggleButton</name>
    <message>
        <source>User Correction Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning - Camera NUC and User NUC Are Both Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle User Correction On/Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NucTutorial</name>
    <message>
        <source>A calibration pack or correction (NUC) pack can contain a Non-Uniformity Correction for each preset. A regular calibration (not a pack file) will have this tab disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each preset will either have a correction loaded or not. Once loaded, the filename of the original correction will not be retained.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ObjectParametersButton</name>
    <message>
        <source>Object Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Offset</name>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OffsetsExportFileDialog</name>
    <message>
        <source>Export CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to file or directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The export was successful.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create the file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenTwoFilesWithBlixDialog</name>
    <message>
        <source>Browse or Drag File</source>
        <extracomment>The first line of an empty file box; the second names the file types.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusible IR Files</source>
        <extracomment>The first file type of the infrared file dialog, followed by its patterns.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusible Visible Files</source>
        <extracomment>The first file type of the visible file dialog, followed by its patterns.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Two Videos With BLIX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select two video files, one infrared and one visible. These will be combined using BLIX within the workspace. Files may also be dragged onto each section.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only ATS and SFMOV videos can be used as the infrared source of BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only ATS, SFMOV, and TIF/TIFF videos can be used as the visible source of BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot use the same file for both the infrared and visible sources.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Files With BLIX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open IR Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Visible Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenWorkspaceProgressDialog</name>
    <message>
        <source>Clear Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop &amp; Clear Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>… and %n more line(s); Copy To Clipboard takes the whole log.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Workspace Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workspace file exists  (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring tabs and layouts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating imagery modules for files (%1 / %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating imagery modules for cameras (%1 / %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating analysis modules (%1 / %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptimizeWindowForm</name>
    <message>
        <source>Now that the points have been chosen, the next step is to optimize the windows of the cameras by removing areas that do not overlap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically reshape the Visible window to discard unused pixels (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution of %1x%2, Offset of (%3,%4)</source>
        <extracomment>%1 width, %2 height, %3 x offset, %4 y offset, in sensor pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application has detected that the visible camera does not completely overlap the IR camera&apos;s view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To achieve a better overlap, try a different combination of lenses with the cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By clicking the option below, the application will compute the best window for overlap, and then it can be manually adjusted, if desired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manually reshape the IR window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the ROI to reduce the IR window or adjust it with the fields below. X Offset must be a multiple of %1, and Y Offset must be a multiple of %2.</source>
        <extracomment>%1 and %2 are the steps of the X and Y offsets.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to current</source>
        <extracomment>The manual window back to the infrared window in use.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to recommended</source>
        <extracomment>The manual window back to the window the alignment recommends.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligned Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OverwriteCheckDialog</name>
    <message>
        <source>Overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaletteHelper</name>
    <message>
        <source>Standard - Recognizable Warm and Cold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbows - Boosts Contrast and Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Wheels - Boosts Contrast and Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graded Fire - Focus on Warm Areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desaturated - Keeps Contrast of Small Features</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Palettes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PalettePopup</name>
    <message>
        <source>Palettes</source>
        <extracomment>The popup&apos;s title; the colour scheme that represents measurement ranges on the image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Previewing)</source>
        <extracomment>Suffix of the name of the palette being previewed, chosen by resting the pointer on it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently Used</source>
        <comment>color palettes</comment>
        <extracomment>Section label, a list of recently used color palettes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>color palettes</comment>
        <extracomment>None, as in, there are no recently used color palettes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <extracomment>ComboBox label. Selecting a category of color palettes.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PalettesButton</name>
    <message>
        <source>Palettes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PerformanceSettingsPanel</name>
    <message>
        <source>Record Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Use %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safety %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Gige Vision Packet Resends</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerDownloadOptionsPopup</name>
    <message>
        <source>OBX Player Installer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OBX Player Executable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlotExport</name>
    <message>
        <source>Save CSV file</source>
        <extracomment>Title of the CSV save dialog. Keep &quot;CSV&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save PNG file</source>
        <extracomment>Title of the PNG save dialog. Keep &quot;PNG&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to file or directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV file saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG file saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create PNG file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export measurements to CSV</source>
        <extracomment>Keep &quot;CSV&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export image to PNG</source>
        <extracomment>Keep &quot;PNG&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PluginManager</name>
    <message>
        <source>Frame Grabber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Silicon CameraLink frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BitFlow CoaXPress frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sarnovik Welqa CameraLink frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Euresys CoaXPress frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Euresys CameraLink (MultiCam) frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Euresys CameraLink (GenTL) frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet or Ethernet over USB (Control Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real Time Streaming Protocol over Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Video Class for Zylo cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sarnovik Welqa CoaXPress or other generic GenTL compatible frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GigE Vision over Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CameraLink or CoaXPress through a pNORX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperx CameraLink frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrox CameraLink and CoaXPress frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial RS-232 (Control Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silicon Software CameraLink frame grabbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Morvantel SDK compatibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial over TCP/IP (Control Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic USB Video Class</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NV3 cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handheld and automation cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Science cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vintu camera core</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welqa WM4 uncooled IR camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic genicam camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed mount gas finding and automation cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legacy science cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PluginSettingsPanel</name>
    <message>
        <source>These settings are handled seperately from other app settings and require restarting Orbanel to apply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below is a list of plugins, if you are having trouble detecting or connecting to camras you can try disabling plugins that you don&apos;t need.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below is a list of GenTL producers that may be loaded by the qorcamGenTL plugin. If you are having trouble detecting or connecting to cameras, you can try disabling producers you don&apos;t need.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore the built-in defaults for disabled GenTL producers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled by default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revert changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PosttriggerPreview</name>
    <message>
        <source>Post-trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post-trigger (Off)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Field
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Function
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After recording ends:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Power</name>
    <message>
        <source>Exponent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreReleaseDialog</name>
    <message>
        <source>Pre-release Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a pre-release version of Orbanel.

Pre-release versions are not officially supported, and the normal support channels will not be able to provide support. Feedback is appreciated; however, we may not be able to provide fixes or changes until the official release. If you have questions or want to provide feedback, please contact your sales representative.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrecisionSettingsPanel</name>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagery View Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI On Image Statistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Deviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal Places</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset all precision values to their defaults? This cannot be undone by canceling out of the Application Settings dialog. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This application supports up to 4 digits of precision after the decimal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Notation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed and Exponential(*) Notations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Functions Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For each unit, you may choose a representation and a precision, if applicable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results from filter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Representation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digits of Precision</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrecisionTimeProtocolInfoDialog</name>
    <message>
        <source>Precison Time Protocol (PTP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision Time Protocol is a network time syncronization protocol supported by many GigE Vision cameras that can be used to synchronize the Transport Layer Time of multiple cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a network time syncronization protocol supported by many GigE Vision cameras that can be used to synchronize the Transport Layer Time of multiple cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example: Two 1 Gbps cameras can be connected to a 2.5 Gbps switch with the computer also connected to the 2.5 Gbps switch with a 2.5 Gbps work adapter.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetTagsTable</name>
    <message>
        <source>Preset %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PretriggerPreview</name>
    <message>
        <source>Pre-trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-trigger (Off)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before recording starts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Field
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Function
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewAcceptForm</name>
    <message>
        <source>Report files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>No share of the frame&apos;s pixels: the frame size is unknown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquisition complete.</source>
        <comment>The correction run ended well</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The correction process failed.</source>
        <comment>The correction run ended without a correction</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the Imagery View to see the corrected image.</source>
        <comment>After a run that ended well</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to download factory Bad Pixel List.</source>
        <comment>Why the correction run failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to acquire frames.</source>
        <comment>Why the correction run failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Bad Pixel Detection not performed)</source>
        <comment>After a run that looked for no bad pixels</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <comment>Column header on a report grid, camera preset. The argument is the preset number.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Report</source>
        <comment>Asks for the file to save the bad-pixel report in</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Correction</source>
        <comment>Switch: apply the new user correction to the live image</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Bad Pixel Replacement</source>
        <comment>Switch: replace the bad pixels found in the live image</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Bad Pixel Map</source>
        <comment>Switch: draw the bad pixels over the live image</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Report File</source>
        <comment>Title of the dialog that asks for the bad-pixel report&apos;s file</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewAndAcceptForm</name>
    <message>
        <source>Verify the alignment in the final image. If it is not acceptable, go back through the process and make adjustments.</source>
        <extracomment>The instructions of the final preview.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the QUVO/Fusion mode to preview:</source>
        <extracomment>The caption of the mode list.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use mode on Imagery View when alignment is applied</source>
        <extracomment>The caption of the switch: use the mode chosen here on the imagery view when the process is done.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Finish to update the Imagery View and close this window.  Click Apply if you wish to update but keep this window open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aligned Data</source>
        <extracomment>The header of the image panel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewImageProvider</name>
    <message>
        <source>No preview.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo Orbanel Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Classification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OS Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Architecture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevated Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User is Admin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All ROIs are already being tracked for this imagery source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ROI is already being tracked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will multiply each pixel by the gain value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will add the offset value to each pixel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel its absolute value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will apply the natural logarithm to each pixel&apos;s value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will apply an exponent of the value specified to each pixel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will apply a square root to each pixel&apos;s value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will apply the exponential function to each pixel&apos;s value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will apply a Gaussian blur to the image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel the average value of the selected kernel size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel the median of the selected kernel size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will dynamically identify outlier pixels and correct them with the median of a 3x3 kernel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make the current image the average of the last N frames. Relative mode shows the actual delta values. If this output will be fed into another filter than cannot accept negative numbers, the absolute mode will add the minimum value of the image make all pixels greater than zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel the temporal maximum until it is reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel the temporal minimum until it is reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel the temporal maximum over the last N frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will make each pixel the temporal minimum over the last N frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will subtract the previous Nth frame from the current frame. Relative mode shows the actual delta values. If this output will be fed into another filter that cannot accept negative numbers, the absolute mode will add the minimum value of the image to make all pixels greater than zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will subtract a selected file from the current frame. Relative mode shows the actual delta values. If this output will be fed into another filter that cannot accept negative numbers, the absolute mode will add the minimum value of the image to make all pixels greater than zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will subtract a frame that was captured with the Grab Reference button. Relative mode shows the actual delta values. If this output will be fed into another filter that cannot accept negative numbers, the absolute mode will add the minimum value of the image to make all pixels greater than zero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filter will emulate the High Sensitivity Mode that is found in YV-series cameras.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecomputeBadPixelsDialog</name>
    <message>
        <source>Bad Pixel Detection Options</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Camera&apos;s Factory Bad Pixel Map</source>
        <extracomment>Switch label, one of the Bad Pixel Detection options</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/D Count Limits</source>
        <extracomment>Bad Pixel Detection option. A/D is analog to digital.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsivity Limit</source>
        <extracomment>One of the Bad Pixel Detection options</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Twinkling Pixels</source>
        <extracomment>One of the Bad Pixel Detection options</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Pixel Delta (Counts)</source>
        <extracomment>TextField label, maximum number of counts that a pixel can vary by before it is considered to be twinkling</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bad pixels will be recomputed from the changes made below.</source>
        <extracomment>Description of options below this piece of text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 frames were already acquired from each combination of preset and source.</source>
        <extracomment>How many frames have already been captured</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(when turned off, removes the need for a second source)</source>
        <extracomment>The addendum to the &quot;Responsivity Limit&quot; label, shown only in the Bad Pixel Detection mode</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These options cannot be changed. They were initially turned off, so no frames were collected.</source>
        <extracomment>Section title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least one option must be selected.</source>
        <extracomment>Reminder message about propert configuration</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recompute</source>
        <extracomment>Button text to start the re-computation of which pixels are bad</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button text to reject any changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordButton</name>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminate Recording (Discard Unwritten Frames)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to terminate the recording? Any data not written to disk will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Terminate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordDestinationsModel</name>
    <message>
        <source>Custom Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumora Sync Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as Video Destination</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordFileHandlingPage</name>
    <message>
        <source>Video Destination</source>
        <extracomment>Field label - where video files will be written to</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Destination</source>
        <extracomment>Field label - where snapshot will be written to</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite Protection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevents existing files from being overwritten. If necessary, appends a number to make the filename unique.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename Count (shared by all connected cameras)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 digits</source>
        <comment>filename counter number width</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4 digits</source>
        <comment>filename counter number width</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 digits</source>
        <comment>filename counter number width</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 digits</source>
        <comment>filename counter number width</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count is too large for the digits setting. Digits will be ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Filenames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: This filename will not change between recordings, and Overwrite Protection is off. Data may be lost. To avoid this, turn on Count or Camera Time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Time (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Filenames (Radiometric JPEG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This filename will not change between recordings, and Overwrite Protection is off. Data may be lost. To avoid this, turn on Count or Camera Time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Time (DDD_HH_MM_SS_SSS)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordFilenameSection</name>
    <message>
        <source>Warning: The settings below match the %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Identity (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInfoButton</name>
    <message>
        <source> - Not enough memory to record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Pre-Trigger memory limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Memory limit exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Unable to write to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Dropped frames in at least one period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Pre-Trigger buffer is being filled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInfoDashboard</name>
    <message>
        <source>Unknown Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record to Disk Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record to Memory Mode</source>
        <extracomment>The frames are recorded to memory first</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Superframing</source>
        <extracomment>The presets are collapsed into a single frame</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Sequencing</source>
        <extracomment>All of the camera&apos;s presets in series</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Preset</source>
        <extracomment>Recording in one preset</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory limit exceeded</source>
        <extracomment>There is no more memory to fill: an error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Trigger Buffer</source>
        <extracomment>The buffer that keeps the frames from before the trigger is filling</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-Trigger Ready</source>
        <extracomment>The buffer of the frames from before the trigger is full</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Buffer</source>
        <extracomment>The memory buffer between the camera link and the disk</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory</source>
        <extracomment>Recording straight into memory</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next file:</source>
        <extracomment>Above the name of the next file that a recording will write</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Period</source>
        <extracomment>The values of the current period of the recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Periods</source>
        <extracomment>The values summed over all periods of the recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <extracomment>The periodic recording ends only when the user stops it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames Acquired:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames Dropped:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Frame Rate (Hz):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-trigger: %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording: %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post-trigger: %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usable: %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Use: %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safety: %1 GB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInfoModuleItem</name>
    <message>
        <source>N/A</source>
        <extracomment>Abbreviation: a value is missing or does not apply</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idle</source>
        <extracomment>No data moves between camera, memory and disk</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filling Pre-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquiring Post-Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Stop...</source>
        <extracomment>The user stopped the recording; processing continues</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Abort...</source>
        <extracomment>The user aborted the recording; processing continues</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquiring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing File To Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Disconnected</source>
        <extracomment>Information: the camera was disconnected</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display will resume when camera is reconnected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Module</source>
        <extracomment>Give up on the disconnected camera and close the module that showed its information</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInfoSettingsOverview</name>
    <message>
        <source>Mode</source>
        <extracomment>The recording mode</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Condition</source>
        <extracomment>How the recording will be started</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Condition</source>
        <extracomment>How the recording will be stopped</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Periodic</source>
        <extracomment>Details of repeated recording</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval of %1</source>
        <extracomment>%1 is the length of the interval, HH:MM:SS</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <extracomment>Periodic recording is off</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until manually stopped</source>
        <extracomment>The series ends when the user stops it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeating %1 times</source>
        <extracomment>The series ends after %1 repetitions</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One file</source>
        <extracomment>All recordings of the series go into one file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate files</source>
        <extracomment>A file for each recording of the series</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-trigger Buffer</source>
        <extracomment>Details of the pre-trigger buffer</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post-trigger Buffer</source>
        <extracomment>Details of the post-trigger buffer</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous File</source>
        <extracomment>The name of the previous file written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Video File</source>
        <extracomment>The name of the next video to be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Snapshot File</source>
        <extracomment>The name of the next still image to be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordInfoShowHide</name>
    <message>
        <source>These values affect all connected cameras.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show popup when recording begins (ignored if popped out as a module)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide popup when recording ends from a stop condition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordPerformancePage</name>
    <message>
        <source>Limit record rate (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record to this computer&apos;s RAM first, then write to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 frames can be recorded to the memory available for this camera and current image size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available when a Stop Condition is set to Number of Frames or Duration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display images while recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turning this off or limiting the display rate may reduce dropped frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display at maximum rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit display rate (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordPosttriggerPage</name>
    <message>
        <source>Use Post-trigger Buffer</source>
        <extracomment>Switch: keep capturing video after the primary recording ends (&quot;post-trigger&quot;: starting after)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Condition</source>
        <extracomment>Label: the condition that decides how far or how long the post-trigger buffer is filled</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordPretriggerPage</name>
    <message>
        <source>Use Pre-trigger Buffer</source>
        <extracomment>Switch: keep the frames captured before the recording&apos;s start</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buffer Full Condition</source>
        <extracomment>Label: when the pre-trigger buffer counts as full</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordSettingsButton</name>
    <message>
        <source>Record Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordSettingsModel</name>
    <message>
        <source>Direct To Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Memory First, Then Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordStartStopPage</name>
    <message>
        <source>Workflow Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record once to a single file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record periodically using intervals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all recordings to a single file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save each recording to a separate file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workflow Start Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Start</source>
        <comment>start condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and Time</source>
        <comment>start condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Trigger</source>
        <comment>start condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Field</source>
        <comment>start condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Function</source>
        <comment>start condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and Time (yyyy-mm-dd HH:MM:SS):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No usable header fields for this camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-arm after a recording has finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval Stop Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Frames</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date and Time</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Trigger</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Field</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Function</source>
        <comment>stop condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record to RAM is enabled. Duration is limited to approximately %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the &quot;Prepare&quot; button in the Imagery View to reserve the available memory before recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repetition Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each interval&apos;s duration (HH:MM:SS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminate the workflow...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After this number of intervals:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the user clicks the Stop button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No settings for this condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert Input</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReferenceFrameSubtraction</name>
    <message>
        <source>Grab Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grab Reference Immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResetButton</name>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiEllipsisPopup</name>
    <message>
        <source>Cursor</source>
        <extracomment>Name of the spot ROI shape, shown when the user hovers its button in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 pixel measurement.</source>
        <extracomment>Description of the cursor ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <extracomment>Name of the line ROI shape, shown when the user hovers its button in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single line segment, 1 pixel wide.</source>
        <extracomment>Description of the line ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse</source>
        <extracomment>Name of the ellipse ROI shape, shown when the user hovers its button in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height and width are independent.</source>
        <extracomment>Description of the ellipse and rectangle ROI shapes in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle</source>
        <extracomment>Name of the rectangle ROI shape, shown when the user hovers its button in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Cursor</source>
        <extracomment>Name of the 3x3 pixel cursor ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3x3 pixels in a square.</source>
        <extracomment>Description of the measurement cursor ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-segment Line</source>
        <extracomment>Name of the multi-segment line ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple line segments, 1 pixel wide. Left click to create new segments, right click to finish.</source>
        <extracomment>Description of the multi-segment line ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <extracomment>Name of the circle ROI shape, shown when the user hovers its button in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height and width stay equal during resizing.</source>
        <extracomment>Description of the circle and square ROI shapes in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square</source>
        <extracomment>Name of the square ROI shape, shown when the user hovers its button in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crosshairs Cursor</source>
        <extracomment>Name of the crosshairs ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 pixel measurement. Shown as the intersection of two lines across the entire view.</source>
        <extracomment>Description of the crosshairs ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freehand</source>
        <extracomment>Name of the freehand ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand drawn shape. Left click, hold, and drag to draw. Release to finish.</source>
        <extracomment>Description of the freehand ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon</source>
        <extracomment>Name of the polygon ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom polygon. Left click and drag to add first vertex. Right click to finish.</source>
        <extracomment>Description of the polygon ROI shape in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide All ROIs</source>
        <extracomment>Name of the tool in the ROI shapes popup that shows or hides the ROIs of every image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle the visibility of all ROIs. Forced on when the user is adding a new ROI.</source>
        <extracomment>Description of the show/hide all ROIs tool in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add/Remove Points</source>
        <extracomment>Name of the tool in the ROI shapes popup that edits the vertices of polygons and multi-segment lines</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For Polygon and Multi-segment Line. Toggle the editing of points. To add a point, click on the shape and drag. To remove a point, click on it.</source>
        <extracomment>Description of the add/remove points tool in the ROI shapes popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover over an ROI shape for a description</source>
        <extracomment>Hint in the ROI shapes popup while the pointer is over no button</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiExportActionsPopup</name>
    <message>
        <source>Export ROI Numeric Data (CSV)</source>
        <extracomment>Action that saves the values covered by the chosen ROI in a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ROI Numeric Data (CSV with Header)</source>
        <extracomment>Action that saves the values covered by the chosen ROI in a CSV file preceded by a header block</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Files</source>
        <extracomment>Name of the file type offered in the file dialog of the ROI numeric data export</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ROI Numeric Data</source>
        <extracomment>Tooltip for the share icon at top of app, and title of the file dialog, that exports the values of the chosen ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to file or directory.</source>
        <extracomment>Message when the file chosen for the ROI numeric data export cannot be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiImageView</name>
    <message>
        <source>N/A</source>
        <comment>statistic</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value: %1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min: %1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max: %1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std. Dev.: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Pixels: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Area: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>pixel area</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>length</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center: %1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left: (%1, %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right: (%1, %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left: (%1, %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right: (%1, %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>physical area</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>area</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiLabelSettingsPreview</name>
    <message>
        <source>Rectangle 1</source>
        <extracomment>The name of a sample ROI in the label preview.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean: 45.42</source>
        <extracomment>The on-image statistic of a sample ROI in the label preview; the mean is the average.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiModeToolbar</name>
    <message>
        <source>Select/Move ROI</source>
        <extracomment>Tooltip for arrow icon at top of app. Choose the mode that allows the user to select and move an ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiSelectionToolbar</name>
    <message>
        <source>Image</source>
        <extracomment>Name of the ROI that covers the whole image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image ROI</source>
        <extracomment>How the ROI chooser at the top of the app shows the ROI that covers the whole image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More ROI Shapes and Functions</source>
        <extracomment>Tooltip for the vertical ellipsis icon at top of app that opens the ROI shapes and tools popup</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select ROI</source>
        <extracomment>Tooltip for the ROI chooser at top of app, listing the ROIs of every open file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI Properties</source>
        <extracomment>Tooltip for the pencil icon at top of app, and title of the dialog it opens, that edits the chosen ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete ROI</source>
        <extracomment>Tooltip for the cross icon at top of app that deletes the chosen ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ROI Numeric Data</source>
        <extracomment>Tooltip for the share icon at top of app, and title of the file dialog, that exports the values of the chosen ROI</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiSelectorButton</name>
    <message>
        <source>Draw Cursor ROI (1 pixel)</source>
        <extracomment>Tooltip for the target/cursor icon at top of app. Choose the mode that allows the user to draw a cursor (spot, single pixel) ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Measurement Cursor ROI (3x3 pixels)</source>
        <extracomment>Tooltip for the target/cursor icon at top of app. Choose the mode that allows the user to draw a larger cursor (3x3 pixels) ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Crosshairs ROI</source>
        <extracomment>Tooltip for the target/cursor icon at top of app. Choose the mode that allows the user to draw a crosshairs shape over a 1 pixel ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Line ROI</source>
        <extracomment>Tooltip for line icon at top of app. Choose the mode that allows the user to draw a line ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Multi-segment Line ROI</source>
        <extracomment>Tooltip for line icon at top of app. Choose the mode that allows the user to draw a multi-segmented line ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Ellipse ROI</source>
        <extracomment>Tooltip for circle icon at top of app. Choose the mode that allows the user to draw an ellipse ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Circle ROI</source>
        <extracomment>Tooltip for circle icon at top of app. Choose the mode that allows the user to draw a circle ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Freehand ROI</source>
        <extracomment>Tooltip for circle icon at top of app. Choose the mode that allows the user to draw a freehand or custom shaped ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Rectangle ROI</source>
        <extracomment>Tooltip for square icon at top of app. Choose the mode that allows the user to draw a rectangle ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Square ROI</source>
        <extracomment>Tooltip for square icon at top of app. Choose the mode that allows the user to draw a square ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw Polygon ROI</source>
        <extracomment>Tooltip for square icon at top of app. Choose the mode that allows the user to draw a custom polygon ROI inside of the image window</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RoiSettingsPanel</name>
    <message>
        <source>ROI Labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Opacity (%1%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global visibility for labels shown next to each ROI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on-image statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show indicators for minimum and maximum values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults for new ROIs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On-Image Statistic:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: Cursor and Crosshair ROIs will only show the value of their single pixel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SectionSwitchableHeaderButton</name>
    <message>
        <source>Refresh Section</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SectionSwitchableRecFileHandlingHeaderButton</name>
    <message>
        <source>Next: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Section</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>Application Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gather Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupForm</name>
    <message>
        <source>Number of frames to acquire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Pixel Detection Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Camera&apos;s Factory Bad Pixel Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/D Count Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsivity Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Twinkling Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Pixel Delta (Counts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(cold source recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <extracomment>The label in front of the presets shown on the image.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Multiple presets are being shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera&apos;s NUC is active for at least one of the presets.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: The camera&apos;s NUC is active for this preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The One Point mode uses a single series of frames from the camera to compute a non-uniformity correction (NUC). An offset is computed, but the gain is kept at 1. Bad pixels can also be detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best practice is to have the blackbody source temperature set as near to the actual target temperature that will be imaged using this NUC correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Two Point correction uses two separate series of frames from the camera (hot and cold) to compute a Non-Uniformity Correction (NUC).  Both an offset and gain are computed.  Bad pixels can optionally be detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best practice is for the hot and cold temperature points to cover as much of the A/D range as possible. For a typical 14-bit A/D camera, a cold source yielding 2,500 counts and a hot source yielding 12,000 counts is considered a good range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If detecting twinkler pixels, it is recommended that the second source be &quot;cold&quot; as hotter blackbodies may create air turbulence that could be mistaken for twinkler pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Update Offset mode uses a single series of frames from the camera to update the existing non-uniformity correction. An offset is computed, but the gain is kept at 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If a Bad Pixel Map exists, it will not be modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Bad Pixel Detection Only mode uses either one or two series of frames from the camera to compute a Bad Pixel Map.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If detecting twinkler pixels and two sources are used, it is recommended that the second source be &quot;cold&quot; as hotter black bodies sometimes create air turbulence that could be erroneously picked as twinkler pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of frames to acquire and average for NUC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(when turned off, removes the need for a second source)</source>
        <extracomment>An addendum to the &quot;Responsivity Limit&quot; label, shown only in the Bad Pixel Detection mode.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(None selected. The Bad Pixel Detection process will be skipped.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What should be done with the User Correction&apos;s previous Bad Pixel Map?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace it with the new one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge it with the new one</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SlidingSubtraction</name>
    <message>
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceInfoModule</name>
    <message>
        <source>This Source Info Module is not tracking any cameras or files</source>
        <extracomment>Shown in a source info module that tracks no document</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpatialCalibrationButton</name>
    <message>
        <source>Spatial Calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpatialCalibrationModel</name>
    <message>
        <source>radians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>milliradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>microradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>centimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate from FOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate from Focal Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure from ROI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically Read from Camera</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpatialCalibrationWindow</name>
    <message>
        <source>N/A</source>
        <extracomment>Generic abbreviation for not available or not applicable.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spatial Calibration</source>
        <extracomment>The window&apos;s title.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source:</source>
        <extracomment>Label for the name of the camera or file used for the spatial calibration.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method:</source>
        <extracomment>Combo box label, the spatial calibration method.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPA Width (pixels):</source>
        <extracomment>Text field label, the camera sensor width in pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal FOV:</source>
        <extracomment>Text field label, the horizontal field of view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel pitch (microns):</source>
        <extracomment>Text field label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focal length (mm):</source>
        <extracomment>Text field label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IHFOV:</source>
        <extracomment>Text field label, horizontal field of view.
----------
Label, horizontal field of view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IVFOV:</source>
        <extracomment>Text field label, vertical field of view.
----------
Label, vertical field of view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units:</source>
        <extracomment>Label of the unit choice.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance from Focal Plane</source>
        <extracomment>A text-field label, the distance to the object in view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source does not contain any Line ROIs.</source>
        <extracomment>A warning, the camera or file has no ROIs that can be measured.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line ROI</source>
        <extracomment>A label, the line ROI to which a length is applied.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line ROI Length</source>
        <extracomment>A label, the length of the line ROI in the real world as measured by hand by the user.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration has been set by the camera.
 To override, select another method.</source>
        <extracomment>A section label, the message when the camera already has a valid spatial calibration.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no automatic calibration for this camera.
 Please select a different method.</source>
        <extracomment>A section label, the message when the camera does not have an automatic calibration.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IHFOV (microradians):</source>
        <extracomment>A text-field label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IVFOV (microradians):</source>
        <extracomment>A text-field label.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a lens is changed, these values need to be re-calculated.</source>
        <extracomment>An information line that reminds the user when the values entered in this window must be changed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result in microradians:</source>
        <extracomment>The heading above the calculated IHFOV and IVFOV.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spatial calibration is not set.</source>
        <extracomment>There is no calibration, or it is wrong.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes have not been saved.</source>
        <extracomment>The user has changes that have not been saved.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spatial calibration is set.</source>
        <extracomment>The calibration is set and working.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Applies the spatial calibration and leaves the window open.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Saves the spatial calibration and closes the window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Discards the changes and closes the window.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsAddDeltaDialog</name>
    <message>
        <source>Image</source>
        <extracomment>Generic string that refers to the Image Region of Interest covers the entire visible area of a camera or file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image ROI</source>
        <extracomment>Another generic string for the Image ROI, however, this one has the &quot;ROI&quot; appended for certain display cases. Please use whatever acronym is appropriate for the ROI replacement (Region Of Interest).</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Delta Statistics</source>
        <extracomment>Dialog title text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an ROI</source>
        <extracomment>ComboBox hint text to choose an ROI from the list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statistics from the second ROI will be subtracted from the first ROI, then displayed as a new item. (First minus Second)</source>
        <extracomment>Label text, description of the statisitics difference. &quot;First&quot; and &quot;Second&quot; are used in the labels below this one.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First</source>
        <comment>source and ROI</comment>
        <extracomment>Section label for other controls, the first pair of source and ROI for a difference calculation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <extracomment>ComboBox label. Camera or file that contains an ROI.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI</source>
        <extracomment>ComboBox label. An ROI to use in the stats deltas calculation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <comment>source and ROI</comment>
        <extracomment>Section label for other controls, the second pair of source and ROI for a difference calculation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name Preview</source>
        <extracomment>Section label, the preview of the generated name for the delta measurements</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefix Source Name</source>
        <extracomment>Switch label. Whether or not the resulting name of the delta calculation should include the names of both sources in front of the ROIs, or just the ROIs.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first and second ROIs cannot be the same.</source>
        <extracomment>Warning label text. The user can&apos;t choose the same ROI for both items.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The units from the sources do not agree.</source>
        <extracomment>Warning label text. The measurement units from each source aren&apos;t compatible to be used in a difference calculation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button text to save the changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button text to reject any changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsConfigDialog</name>
    <message>
        <source>Statistics Columns</source>
        <extracomment>Dialog title text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Statistics configuration dialog, button text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unselect All</source>
        <extracomment>Statistics configuration dialog, button text</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These values are available only when Spatial Calibration is set on the source:</source>
        <extracomment>Description for a set of switches underneath</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These values are set globally on the Object Parameters, though each can be overridden in the ROI Properties:</source>
        <extracomment>Description for a set of switches underneath</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision for each column can be changed in the Application Settings.</source>
        <extracomment>Reminder text that the digits of precision (after the decimal) can be edited</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button text to save the changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button text to reject any changes and close the dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <extracomment>Switch label for a statistics column, mean as in average value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <extracomment>Switch label for a statistics column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts Only</source>
        <extracomment>Switch label for a statistics column, used only for the Counts units on the source</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensity</source>
        <extracomment>Switch label for a statistics column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance Only with Spatial Calibration</source>
        <extracomment>Switch sub text for a statistics column, used only for the Radiance units when there is a Spatial Calibration on the source</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Deviation</source>
        <extracomment>Switch label for a statistics column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <extracomment>Switch label for a statistics column, refers to the minimum measurement in the entire Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <extracomment>Switch label for a statistics column, refers to the maximum measurement in the entire Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <extracomment>Switch label for a statistics column, refers to the center position of the Region Of Interest AND the measurement of that position</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Pixels</source>
        <extracomment>Switch label for a statistics column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Pixel Area</source>
        <extracomment>Switch label for a statistics column, refers to the physical area a single pixel covers (if a distance is known)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <extracomment>Switch label for a statistics column, refers to the physical area the entire Region Of Interest covers (if a distance is known)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <extracomment>Switch label for a statistics column, refers to the length of the Region of Interest (if a distance is known)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line and Multi-Line ROIs Only</source>
        <extracomment>Switch label for a statistics column, refers to the length of the Region of Interest (if a distance is known)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <extracomment>Switch label for a statistics column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <extracomment>Switch label for a statistics column, refers to the distance the Region Of Interest is from the camera</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsLeftSideHeader</name>
    <message>
        <source>Name</source>
        <extracomment>Column header, name of the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsModule</name>
    <message>
        <source>N/A</source>
        <extracomment>Abbreviation for &quot;not available&quot;. Used in the cells of the table.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Scrollbars</source>
        <extracomment>Tooltip of the button that scrolls the table back to its first row and column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Delta Measurements</source>
        <extracomment>Tooltip of the button that opens the dialog adding a difference of two ROIs&apos; statistics</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Statistics</source>
        <extracomment>Tooltip of the button that opens the choice of the table&apos;s columns</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatsRightSideHeader</name>
    <message>
        <source>Mean</source>
        <extracomment>Column header, average measurement inside the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <extracomment>Column header, sum of all measurements inside the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensity [W/sr]</source>
        <extracomment>Column header, intensity of all measurements inside the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std. Dev.</source>
        <extracomment>Column header, standard deviation of the measurements inside the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <extracomment>Column header, minimum measurement and it&apos;s position inside the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <extracomment>Column header, maximum measurement and it&apos;s position inside the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <extracomment>Column header, center position and measurement of the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Pixels</source>
        <extracomment>Column header, number of pixels contained within the Region Of Interest</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Area [cm²]</source>
        <extracomment>Column header, area in centimeters squared of a single pixel inside of the Region Of Interest (only valid if the distance is set on the source)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area [cm²]</source>
        <extracomment>Column header, area in centimeters squared of the entire Region Of Interest (only valid if the distance is set on the source)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length [cm]</source>
        <extracomment>Column header, length in centimeters of the Region Of Interest (only valid if the distance is set on the source)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <extracomment>Column header, emissivity setting of the surface the Region Of Interest contains</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance [m]</source>
        <extracomment>Column header, distance setting (in meters) to the surface that the Region Of Interest contains</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncCableInfoDialog</name>
    <message>
        <source>Sync Cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A sync cable that connects one camera to another can simplify the time alignment process. It allows the application to calculate the appropriate offset, making the second step in this process unneccesary.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabularActionsButton</name>
    <message>
        <source>Table-based Modules</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagsTable</name>
    <message>
        <source>Add Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No additional tags</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TemporalPlotItemModel</name>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TemporalPlotModel</name>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TemporalPlotModule</name>
    <message>
        <source>Build</source>
        <extracomment>Tool tip of the buttons that rebuild the plot from scratch.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Need Rebuild)</source>
        <extracomment>Appended to tool tips while the plot must be rebuilt.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Rebuild</source>
        <extracomment>Tool tip of a build button while the plot is being built; a click cancels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Live Data</source>
        <extracomment>Tool tip of the buttons that clear older data of live sources.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <extracomment>Tool tip of the button that opens the plot&apos;s configuration.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Options</source>
        <extracomment>Tool tip of the export button.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save CSV file</source>
        <extracomment>Title of the CSV save dialog. Keep &quot;CSV&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save PNG file</source>
        <extracomment>Title of the PNG save dialog. Keep &quot;PNG&quot; untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are multiple units assigned to one of the Y-axes. Only one unit can be displayed on an axis at a time. The axis with a conflict is marked with an asterisk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow with Manual Span</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit with Auto Span &amp; Scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Span &amp; Scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative Time (Seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Temporal Plot Module is not tracking any items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All items have been hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Span: %1 frames</source>
        <extracomment>Tool tip: the span of the graph in camera frames.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Span: %1 seconds</source>
        <extracomment>Tool tip: the span of the graph in seconds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset View</source>
        <extracomment>Tool tip: reset the plot to the default view.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Mode</source>
        <extracomment>Tool tip: how the plot moves when new data are added.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Mode:</source>
        <extracomment>Label of the combo box that sets how the plot moves as new data are added.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot vs</source>
        <extracomment>The Y data is plotted versus X, the frame number or the time chosen beside it.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit for the X-Axis</source>
        <extracomment>Tool tip: unit such as frame number, relative or absolute time.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Span (frames):</source>
        <extracomment>The number of frames of data shown in the plot.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Span (seconds):</source>
        <extracomment>The time span of data shown in the plot, in seconds.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle Y-Axis Label Side</source>
        <extracomment>Tool tip: move the line to the other value axis.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ROI&apos;s units are in conflict with another ROI&apos;s units. Click to change the unit label&apos;s side.</source>
        <extracomment>Second line of the tool tip while the axis has units in conflict.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Removes the item from the plot only; its ROI stays in its source.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextSizeButtonAndPopup</name>
    <message>
        <source>Text Size</source>
        <extracomment>Tooltip of the button that opens the choice of text sizes</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextSizeButtonGroup</name>
    <message>
        <source>A</source>
        <extracomment>The letter drawn on each of the three text size buttons, at the size it stands for. Latin scripts keep &quot;A&quot;; other scripts use one character that suits them, the same on all three buttons.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThumbnailBar</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Found</source>
        <comment>file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Preview</source>
        <comment>file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want permanently to delete %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete the file, please make sure the file isn&apos;t currently open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThumbnailPreviewPopup</name>
    <message>
        <source>Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeAlignmentProgressBanner</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust &amp; Confirm Offset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeAlignmentWindow</name>
    <message>
        <source>BLIX Time Alignment</source>
        <extracomment>The wizard&apos;s window title; BLIX stays untranslated.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The alignment could not be saved with the recording; the document keeps it until it is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeSourceInfoDialog</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransportLayerTimeInfoDialog</name>
    <message>
        <source>Transport Layer Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport Layer Time has less jitter than PC Time (on the order of microseconds versus milliseconds), but it may also come from different clocks which may drift over time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If both cameras are GigE Vision cameras and you can synchronize them with Precision Time Protocol, then you should use Transport Layer Time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If both cameras are CoaXPress cameras and they are connected to the same frame grabber, then you should use Transport Layer Time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TriggerBufferPreview</name>
    <message>
        <source>(Inverted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include %1 frames at the camera&apos;s rate (%2 Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approximate duration %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stretch %1 frames over %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effective rate is %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include %1 frames, limit rate to %2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include %1, limit rate to %2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include %1 at the camera&apos;s rate (%2 Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approximately %1 frames</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCalConfigItem</name>
    <message>
        <source>Imagery Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera Spectral Response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric Compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Spectral Responses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZEZ Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-Uniformity Corrections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCalExportMenuPopup</name>
    <message>
        <source>Export As Calibration File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export As Template File (No Calibration Points)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCalImportMenuPopup</name>
    <message>
        <source>Import Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Calibration Pack</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCalShared</name>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replacement successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replacement failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Presets Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Graph View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFMOV Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATS Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEQ Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FITS Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kormi PTW Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUC Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagery Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Pack Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUC Pack Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orbanel Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCalibrationWindow</name>
    <message>
        <source>Calibration Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Pack Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration could not be applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have made changes to the calibration without saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Calibration Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Calibration Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure that you want to clear the calibration?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no calibration points set. Apply anyways?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no calibration points set. Save anyways?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Calibration File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Calibration Pack File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As Calibration File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export As Calibration Template File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCorrectionWindow</name>
    <message>
        <source>Recompute Bad Pixels</source>
        <extracomment>A button text: reuse the data the camera gathered, with new settings, to recalculate the bad pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Offset Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Pixel Detection Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup</source>
        <extracomment>The initial setup step of the correction.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire Images</source>
        <extracomment>A step in which images are recorded for the correction.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire Images From First Source</source>
        <extracomment>A step in which images of the first source are recorded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire Images From Second Source</source>
        <extracomment>A step in which images of the second source are recorded.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Bad Pixels</source>
        <extracomment>The search for bad pixels in the data collected before.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute Coefficients</source>
        <extracomment>The calculation of the correction from the recorded data.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview &amp; Accept</source>
        <extracomment>The review and approval of the results.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard &amp; Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard &amp; Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <extracomment>Stop the acquisition process and cancel.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Go to the next part of the correction process.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquire</source>
        <extracomment>Start using the live images for the correction computation.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <extracomment>Keep the correction that was computed.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop this process and close this window?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop and Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard this correction?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard and Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserCorrectionWindowModel</name>
    <message>
        <source>Total Bad Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing + Factory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Pixel Classification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A/D Count Low/High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responsivity Low/High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twinkler Pixels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Utils</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None (Integer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None (Fixed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None (Scientific)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amperes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rankine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilometers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Micrometers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nanometers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Centimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nanoseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Band Radiant Intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Band Irradiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-Band Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral Radiant Intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral Irradiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station Radiance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gigahertz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Megahertz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilohertz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hertz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters per Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilopounds Force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millibars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames per Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grams per Cubic Meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts per Million</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewConfigPopup</name>
    <message>
        <source>This feature has been hidden since there is no room to display it inside of the module.</source>
        <extracomment>Tooltip of a warning sign: the switch that turns a visual element of the module on is ignored because the module has no physical room to display it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagery View Configuration</source>
        <extracomment>Title of a popup that controls which parts of the module are shown or hidden</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration Help</source>
        <extracomment>Tooltip for a button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Mini Map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Histogram on Side Color Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Level &amp; Span Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Palette, Isotherms, and Segmentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show File Playback Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop Playback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisibleControllerButton</name>
    <message>
        <source>Visible Camera Controller</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisibleWindowForm</name>
    <message>
        <source>We need to set the visible source window size. Before setting this window, focus the camera on the target and switch to internal syncing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We recommend using the full window here. Later in the process, you&apos;ll be able to reduce the size to best overlap with the IR window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use full window with current binning (recommended)</source>
        <extracomment>The whole sensor area, with the binning now chosen.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use full window (recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use manual window</source>
        <extracomment>The user decides how much of the sensor&apos;s resolution is used.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the ROI to reduce the Visible window or adjust it with the fields below. X Offset must be a multiple of %1, and Y Offset must be a multiple of %2.</source>
        <extracomment>%1 and %2 are the whole-number steps of the X and Y offsets.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binning:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to current</source>
        <extracomment>Reverts the window size, offsets and binning to the ones in effect.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitThenAcquireSourceForm</name>
    <message>
        <source>Acquiring frames for NUC</source>
        <extracomment>Busy: the camera collects images for a non-uniformity correction.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acquiring frames for twinklers</source>
        <extracomment>Busy: the camera collects images to find pixels that fluctuate too much.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1</source>
        <extracomment>The preset line; its argument is the preset&apos;s index.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WarningUselessDualOpenDialog</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zylo BLIX must be used with two videos, not a video and a still image. The visible file chosen contains only a single frame. </source>
        <extracomment>Ends with a blank.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use these files with Static BLIX, close the module, and open the infrared video by itself. When it has loaded, open the Image Enhancement popup, and use Static BLIX to overlay the visible still image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you continue, BLIX will not function as expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore and Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhatToConsiderInfoDialog</name>
    <message>
        <source>Considerations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consider the following while placing points:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Point pairs should be distinct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Point pairs should be placed where there is good contrast in both the visible and IR to make the placement more accurate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The target needs to be in focus on both cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The alignment should be performed at its final target distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note that arrow keys can be used to make small adjustments to a selected point&apos;s position.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhenToRealignInfoDialog</name>
    <message>
        <source>When To Realign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will need to perform this process again when any of the following is true:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The distance to the target has changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- A camera has been moved, even slightly, like it was nudged, or the table it is resting upon is jarred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- A camera&apos;s lens has been changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- The camera&apos;s focus has changed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetFileDialog</name>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowAverage</name>
    <message>
        <source>Kernel Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowRules</name>
    <message>
        <source>Warning:

 You may only drag a single image, video, workspace, folder of images, or a pair of IR + visible files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning:

 Only local files and folders can be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dragging an IR and visible pair of items...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dragging two items: only the first one will be opened...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dragging item...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkflowStartStopPeriodicPreview</name>
    <message>
        <source>(Inverted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workflow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Field
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Function
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record for %1 frames beginning every %2 interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record for %1 beginning every %2 interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until Stop is pressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 intervals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First file is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <comment>total duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration for all intervals: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <source>The workspace file %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace file %1 is no regular file of at most %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace file %1 could not be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace file %1 is larger than %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace file %1 is damaged at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workspace file %1 is damaged: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data source missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files failed to open:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File found, but unable to open: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These modules were not completely restored because of missing ROIs, cameras, or files:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkspaceProgressErrorLog</name>
    <message>
        <source>Error Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkspacesSettingsPanel</name>
    <message>
        <source>When opening the application...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the previous workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the default workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with a new and untitled workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a workspace is closed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask if the workspace should be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always save the workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never save the workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Module Numbering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pending save.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZezTagLookupModel</name>
    <message>
        <source>Integer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meters Per Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microradians</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilopounds-force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millimeters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hertz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gram Per Cubic Meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Millibar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parts Per Million</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kilometers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZezTagsConfig</name>
    <message>
        <source>The field of view calculator is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All Additional Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission Path Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slant Range in meters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instantaneous Field Of View (microradians)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandpass (microns)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Wavelength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Wavelength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import ZEZ File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export ZEZ File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove all additional ZEZ Tags?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZezTagsTutorial</name>
    <message>
        <source>These are the calibration tags that Orbanel uses from the Standard Archive Format (ZEZ).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission Path Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A dimensionless correction to adjust for transmission path effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slant Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The line of sight distance between the camera and the target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instantaneous Field of View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A measure of the horizontal and vertical fields of view for a single pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandpass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lower and upper limits of wavelengths that the camera can detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional tags from the ZEZ can be added in the tables. A searchable list is provided when adding a tag, or a custom tag may be specified by the user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A tag can be added to the &quot;All Presets&quot; list or to the individual presets available on the camera.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZoomActionsPopup</name>
    <message>
        <source>Zoom In</source>
        <extracomment>Tooltip of a button that zooms into the image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <extracomment>Tooltip of a button that zooms out of the image</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <extracomment>Tooltip of a button that fits the image to the module</extracomment>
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
<context>
    <name>qor::ir::AlignmentModel</name>
    <message>
        <source>IR Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::DocumentModel</name>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only files that contain a single frame visible image can be used with Static BLIX.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::ExtractModel</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR + Visible, single file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR + Visible, two separate files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR + Visible</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::FilePlayerTimes</name>
    <message>
        <source>No time issues with file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first frame&apos;s time has a year, but the last frame&apos;s time does not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last frame&apos;s time has a year, but the first frame&apos;s time does not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last frame contains a time earlier than the first frame.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an unknown issue with the times in this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed as %1, Stored as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed as Local, Treated as UTC, Stored As Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and treated as UTC, Stored As Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed as UTC, Treated as Local, Stored As Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed and treated as Local, Stored As Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed As UTC, Stored as Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed As Local, Stored As UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::HistogramModel</name>
    <message>
        <source>%1 [ %2 ] in %3 bins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 [ W / (sr⋅cm²) ] in %2 bins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2 bins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::LineProfileItemModel</name>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std. Dev.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::LineProfileModel</name>
    <message>
        <source>Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length (m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length (cm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length (ft)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length (in)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::RoiListModel</name>
    <message>
        <source>Rectangle %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi Line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freehand %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Cursor %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crosshair %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROI %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::UserCalibrationGraphItem</name>
    <message>
        <source>Spectral Response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-band Radiance  (W/sr/cm²)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature  (ଌ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wavelength  (μm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planck  (W/sr/cm²/μm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planck Final  (W/sr/cm²/μm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path Thermal  (W/sr/cm²/μm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planck (%1C %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planck (Final %1C %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance vs. Counts PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiance vs. Counts (Fit) PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Radiance PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Radiance (Fit) PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Radiance (RBF) PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Counts PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Counts (Fit) PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Counts (RBF) PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature vs. Counts (Lut) PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral Response (Final)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path Thermal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Response %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown axis name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::UserCalibrationModel</name>
    <message>
        <source>Calibration File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Pack File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUC/Correction Pack File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagery File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1: Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1: Almost Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %1: %2 - %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cal Curve PS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file specified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Bandpass (Tophat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qor::ir::UserCalibrationResponseModel</name>
    <message>
        <source>File OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
Could not read file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
File has negative values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
File has values greater than one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
File has duplicate wavelengths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
File does not have enough values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:
Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
