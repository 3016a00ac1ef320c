import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The two ways of importing tags from a file: clear the tags first, or
// add to them, replacing the ones of the same name.
Popup {
    id: importOptionsPopup

    property int designedButtonWidth: 300
    property int designedButtonHeight: 40

    signal clearPressed()
    signal overwritePressed()

    padding: 5
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    contentItem: Column {
        Repeater {
            model: [
                {text: qsTr("Clear Tags Before Importing"), clear: true},
                {text: qsTr("Append and Overwrite Matching Tags"), clear: false},
            ]
            Button {
                id: optionButton
                required property var modelData
                objectName: modelData.clear ? "clearButton" : "overwriteButton"
                width: importOptionsPopup.designedButtonWidth
                height: importOptionsPopup.designedButtonHeight
                contentItem: Text {
                    text: optionButton.modelData.text
                    font.pixelSize: 14
                    color: optionButton.highlighted || optionButton.hovered ? "#5AABFF" : "#FAFAFA"
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 8
                }
                onClicked: {
                    if (modelData.clear)
                        importOptionsPopup.clearPressed()
                    else
                        importOptionsPopup.overwritePressed()
                    importOptionsPopup.close()
                }
            }
        }
    }
}
