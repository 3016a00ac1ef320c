import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// A small keyboard that tells whether the module shown in the active frame
// answers hotkeys: solid keys when it does, outlined keys when not, white
// while hovered, with a tooltip saying the same. It takes the press, so a
// click reaches nothing beneath it.
Item {
    id: hotkeysAvailabilityIcon

    property bool hotkeysAvailable: true
    property int keySideLength: 4
    property color availableColorPair: iconMouseArea.containsMouse ? "white" : ZyloColors.cameraBarForegroundColor
    property color notAvailableColorPair: iconMouseArea.containsMouse ? "white"
                                                                       : Qt.lighter(ZyloColors.zyloSecondaryCoolGray, 1.5)
    property color iconColor: hotkeysAvailable ? availableColorPair : notAvailableColorPair
    property string hotkeysAvailableTooltip: qsTr("In this Active Frame, the selected module will respond to Hotkeys.")
    property string hotkeysAreNotAvailableTooltip:
        qsTr("There are no Hotkeys available for the selected module in this Active Frame.")

    width: 40
    height: 26

    MouseArea {
        id: iconMouseArea
        objectName: "iconMouseArea"
        anchors.fill: parent
        hoverEnabled: true
    }

    component Key: Rectangle {
        width: hotkeysAvailabilityIcon.keySideLength
        height: hotkeysAvailabilityIcon.keySideLength
        Layout.preferredWidth: hotkeysAvailabilityIcon.keySideLength
        Layout.preferredHeight: hotkeysAvailabilityIcon.keySideLength
        color: hotkeysAvailabilityIcon.hotkeysAvailable ? hotkeysAvailabilityIcon.iconColor : "transparent"
        border.width: hotkeysAvailabilityIcon.hotkeysAvailable ? 0 : 1
        border.color: hotkeysAvailabilityIcon.iconColor
    }

    component KeyRow: RowLayout {
        property int keys
        Layout.alignment: Qt.AlignHCenter
        spacing: 1
        Repeater {
            model: parent.keys
            Key {}
        }
    }

    ColumnLayout {
        id: keyboardLookingThing
        objectName: "keyboardLookingThing"
        anchors.centerIn: parent
        spacing: 1
        KeyRow {
            id: firstRowLayout
            objectName: "firstRowLayout"
            keys: 6
        }
        KeyRow {
            id: secondRowLayout
            objectName: "secondRowLayout"
            keys: 5
        }
        KeyRow {
            objectName: "thirdRowLayout"
            keys: 4
        }
    }

    ToolTip.visible: iconMouseArea.containsMouse
    ToolTip.delay: 100
    ToolTip.text: hotkeysAvailable ? hotkeysAvailableTooltip : hotkeysAreNotAvailableTooltip
}
