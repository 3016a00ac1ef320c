import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The editor's first tab: what the user calibration process is for.
Item {
    id: introConfig

    property int designedWidth: 400
    property int designedHeight: 400
    required property UserCalibrationModel ucModel
    property int titlePixelSize: 18
    property int paragraphPixelSize: 15

    width: designedWidth
    height: designedHeight

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            width: introConfig.width - 10
            spacing: 14

            Text {
                width: parent.width
                text: qsTr("User Calibration Process")
                font.bold: true
                font.pixelSize: introConfig.titlePixelSize
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("The user calibration process builds a custom calibration that converts the camera's raw counts to radiance and temperature.")
                font.pixelSize: introConfig.paragraphPixelSize
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("Once applied, the user calibration shows up as an additional choice of radiance and temperature in the units popup, beside the factory calibration. Two icons tell them apart:")
                font.pixelSize: introConfig.paragraphPixelSize
                color: "white"
                wrapMode: Text.Wrap
            }
            Row {
                objectName: "legendRow"
                spacing: 24
                Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Factory Calibration - ")
                        font.pixelSize: 17
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\uf275"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 24
                        color: "white"
                    }
                }
                Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("User Calibration - ")
                        font.pixelSize: 17
                        color: "white"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\uf007"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 28
                        color: "white"
                    }
                }
            }
            Text {
                width: parent.width
                text: qsTr("The tabs on the left are listed in the order in which they are best filled in. The tutorial panel on the right gives help on each of them.")
                font.pixelSize: introConfig.paragraphPixelSize
                color: "white"
                wrapMode: Text.Wrap
            }
        }
    }
}
