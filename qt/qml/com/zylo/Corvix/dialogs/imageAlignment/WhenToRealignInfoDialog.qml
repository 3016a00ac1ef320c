import QtQuick

// When the alignment has to be done again.
AlignmentInfoDialog {
    title: qsTr("When To Realign")
    paragraphs: [
        { text: qsTr("You will need to perform this process again when any of the following is true:"), indented: false },
        { text: qsTr("- The distance to the target has changed"), indented: true },
        { text: qsTr("- A camera has been moved, even slightly, like it was nudged, or the table it is resting upon is jarred"), indented: true },
        { text: qsTr("- A camera's lens has been changed"), indented: true },
        { text: qsTr("- The camera's focus has changed"), indented: true }
    ]
}
