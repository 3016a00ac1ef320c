import QtQuick

// What to watch when both cameras are aligned on an alignment plate.
AlignmentInfoDialog {
    title: qsTr("Alignment Plate")
    paragraphs: [
        { text: qsTr("If you are using an alignment plate in this process, be aware of the following:"), indented: false },
        //: The key keeps its old spelling; the English translation shows it corrected.
        { text: qsTr("- The plate much be at the same distance as the target"), indented: true },
        { text: qsTr("- The camera focus setting must be the same for the plate and the target"), indented: true }
    ]
}
