import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The tutorial of the camera spectral response tab.
Item {
    id: tutorial

    property int designedWidth: 240
    property int designedHeight: 400

    width: designedWidth
    height: designedHeight

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            width: tutorial.width - 10
            spacing: 12
            Text {
                width: parent.width
                text: qsTr("The spectral response of a camera tells which wavelengths it detects, and how well.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("Choose either a top-hat bandpass or a response file.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            TutorialSectionSwitchButton {
                id: tophatSection
                width: parent.width
                onClicked: sectionExpanded = !sectionExpanded
                sectionTitle: qsTr("Use Bandpass (Tophat)")
            }
            Text {
                visible: tophatSection.sectionExpanded
                width: parent.width
                text: qsTr("The camera responds fully between the two wavelengths and not at all outside them.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            TutorialSectionSwitchButton {
                id: fileSection
                width: parent.width
                onClicked: sectionExpanded = !sectionExpanded
                sectionTitle: qsTr("Use File")
            }
            Text {
                visible: fileSection.sectionExpanded
                width: parent.width
                text: qsTr("A response file, usually \".prn\", holds two tab-separated columns per line: the wavelength in micrometres and the power response normalised to its peak, from 0 to 1. The wavelength step need not match other files; values are interpolated. For example, from 2.80 to 5.30 micrometres in steps of 0.05:")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                visible: fileSection.sectionExpanded
                width: parent.width
                text: "2.80\t0.00\n2.85\t0.05\n2.90\t0.15\n...\n5.25\t0.10\n5.30\t0.00"
                font.family: "monospace"
                font.pixelSize: 13
                color: "#cccccc"
            }
        }
    }
}
