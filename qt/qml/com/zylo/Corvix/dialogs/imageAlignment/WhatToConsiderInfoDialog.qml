import QtQuick

// What to consider while placing the point pairs.
AlignmentInfoDialog {
    title: qsTr("Considerations")
    paragraphs: [
        { text: qsTr("Consider the following while placing points:"), indented: false },
        { text: qsTr("- Point pairs should be distinct"), indented: true },
        { text: qsTr("- Point pairs should be placed where there is good contrast in both the visible and IR to make the placement more accurate"), indented: true },
        { text: qsTr("- The target needs to be in focus on both cameras"), indented: true },
        { text: qsTr("- The alignment should be performed at its final target distance"), indented: true },
        { text: qsTr("Note that arrow keys can be used to make small adjustments to a selected point's position."), indented: false }
    ]
}
