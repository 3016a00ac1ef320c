import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// A small keyboard that tells whether the module shown in the active frame
// answers hotkeys: filled keys when it does, outlined keys when not.
Item {
    id: hotkeysAvailabilityIcon

    property bool hotkeysAvailable: true
    property int keySideLength: 4
    readonly property int keySpacing: 2
    readonly property color iconColor: iconHover.hovered ? "white"
                                       : hotkeysAvailable ? ZyloColors.cameraBarForegroundColor
                                                          : Qt.lighter(ZyloColors.zyloSecondaryCoolGray, 1.5)

    implicitWidth: 40
    implicitHeight: 26

    HoverHandler {
        id: iconHover
    }

    Column {
        anchors.centerIn: parent
        spacing: hotkeysAvailabilityIcon.keySpacing
        Repeater {
            model: [6, 5, 4]
            Row {
                required property var modelData
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: hotkeysAvailabilityIcon.keySpacing
                Repeater {
                    model: parent.modelData
                    Rectangle {
                        width: hotkeysAvailabilityIcon.keySideLength
                        height: hotkeysAvailabilityIcon.keySideLength
                        color: hotkeysAvailabilityIcon.hotkeysAvailable ? hotkeysAvailabilityIcon.iconColor
                                                                        : "transparent"
                        border.width: 1
                        border.color: hotkeysAvailabilityIcon.iconColor
                    }
                }
            }
        }
    }

    ToolTip.visible: iconHover.hovered
    ToolTip.delay: 100
    ToolTip.text: hotkeysAvailable ? qsTr("In this Active Frame, the selected module will respond to Hotkeys.")
                                   : qsTr("There are no Hotkeys available for the selected module in this Active Frame.")
}
