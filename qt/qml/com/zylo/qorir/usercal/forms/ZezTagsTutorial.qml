import QtQuick
import QtQuick.Controls

// The tutorial of the ZEZ tags tab.
Item {
    id: tutorial

    property int designedWidth: 240
    property int designedHeight: 400

    width: designedWidth
    height: designedHeight

    component Paragraph: Text {
        property int gap: 0
        width: parent.width
        topPadding: gap
        font.pixelSize: 15
        color: "white"
        wrapMode: Text.Wrap
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            width: tutorial.width - 10
            Paragraph { text: qsTr("These are the calibration tags that Orbanel uses from the Standard Archive Format (ZEZ).") }
            Paragraph { gap: 34; font.bold: true; text: qsTr("Transmission Path Factor") }
            Paragraph { gap: 2; text: qsTr("A dimensionless correction to adjust for transmission path effects") }
            Paragraph { gap: 12; font.bold: true; text: qsTr("Slant Range") }
            Paragraph { gap: 2; text: qsTr("The line of sight distance between the camera and the target") }
            Paragraph { gap: 12; font.bold: true; text: qsTr("Instantaneous Field of View") }
            Paragraph { gap: 2; text: qsTr("A measure of the horizontal and vertical fields of view for a single pixel") }
            Paragraph { gap: 12; font.bold: true; text: qsTr("Bandpass") }
            Paragraph { gap: 2; text: qsTr("The lower and upper limits of wavelengths that the camera can detect") }
            Paragraph { gap: 34; text: qsTr("Additional tags from the ZEZ can be added in the tables. A searchable list is provided when adding a tag, or a custom tag may be specified by the user.") }
            Paragraph { gap: 12; text: qsTr("A tag can be added to the \"All Presets\" list or to the individual presets available on the camera.") }
        }
    }
}
