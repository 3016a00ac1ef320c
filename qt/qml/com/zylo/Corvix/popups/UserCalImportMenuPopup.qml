import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The calibration window's menu to import a calibration file or a
// calibration pack. An item only says which was chosen and closes the
// menu; the window opens the file dialog.
Popup {
    id: menuPopup

    property int primaryLabelPixelSize: 14
    property int descriptionColumnWidthInButton: 400

    signal importCalButtonClicked()
    signal importCalPackButtonClicked()

    width: descriptionColumnWidthInButton + 10
    padding: 5
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    component MenuEntry: Button {
        id: entry
        Layout.preferredWidth: menuPopup.descriptionColumnWidthInButton
        Layout.preferredHeight: 40
        contentItem: Text {
            leftPadding: 12
            text: entry.text
            textFormat: Text.PlainText
            font.pixelSize: menuPopup.primaryLabelPixelSize
            color: "#FAFAFA"
            elide: Text.ElideNone
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
        }
    }

    contentItem: ColumnLayout {
        MenuEntry {
            id: importCalButton
            objectName: "importCalButton"
            text: qsTr("Import Calibration")
            onClicked: {
                menuPopup.importCalButtonClicked()
                menuPopup.close()
            }
        }
        MenuEntry {
            id: importCalPackButton
            objectName: "importCalPackButton"
            text: qsTr("Import Calibration Pack")
            onClicked: {
                menuPopup.importCalPackButtonClicked()
                menuPopup.close()
            }
        }
    }
}
