import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The tutorial of the coefficients tab.
Item {
    id: tutorial

    property int designedWidth: 240
    property int designedHeight: 400

    width: designedWidth
    height: designedHeight

    component Paragraph: Text {
        width: parent ? parent.width : 0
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
            spacing: 12
            Paragraph {
                text: qsTr("The coefficients decide the radiance and the temperature that the calibration computes from the camera's counts. The graphs are those of the Calibration Points tab.")
            }
            Repeater {
                model: [
                    {title: qsTr("Counts to Radiance"),
                     texts: [qsTr("Order 1 is typical; higher orders can be chosen. Orders -1 and -2 serve an offset (background) correction."),
                             qsTr("R² measures how well the fit follows the points. It is not available while Override is on.")]},
                    {title: qsTr("Lookup Table"),
                     texts: [qsTr("The lookup table is the preferred way of computing temperature. In Auto mode the table typically reaches 10 °C below the lowest and above the highest calibration point."),
                             qsTr("The emissivity is best left at 1.")]},
                    {title: qsTr("Check"),
                     texts: [qsTr("Type a value into any of the three fields and press Enter: the other two are computed.")]},
                    {title: qsTr("Range"),
                     texts: [qsTr("The range is set automatically by default. Turn Automatic off to enter the limits yourself.")]},
                ]
                Column {
                    required property var modelData
                    width: parent.width
                    spacing: 12
                    TutorialSectionSwitchButton {
                        id: section
                        width: parent.width
                        sectionTitle: modelData.title
                        onClicked: sectionExpanded = !sectionExpanded
                    }
                    Repeater {
                        model: section.sectionExpanded ? modelData.texts : []
                        Paragraph {
                            required property string modelData
                            text: modelData
                        }
                    }
                }
            }
        }
    }
}
