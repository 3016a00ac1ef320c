import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The progress of a module's long work (an export): what is done, the
// details, a whole percentage with its bar, and Abort.
Popup {
    id: moduleProgressPopup

    property string primaryActionText: ""
    property string progressDetailsText: ""
    property int current: 0
    property int total: 100
    property bool allowAbort: false
    property bool aborting: false

    signal abortCalled()

    // floor(current x 100 / total), 0 for an empty range, within 0 to 100.
    function percentage() {
        if (!(total > 0))
            return 0
        return Math.max(0, Math.min(100, Math.floor(current * 100 / total)))
    }

    width: 300
    height: 160
    modal: false
    closePolicy: Popup.NoAutoClose
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    onAboutToShow: aborting = false
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        Label {
            objectName: "primaryActionLabel"
            Layout.fillWidth: true
            text: moduleProgressPopup.primaryActionText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 15
        }
        Label {
            objectName: "progressDetailsLabel"
            Layout.fillWidth: true
            text: moduleProgressPopup.progressDetailsText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: ZyloColors.cameraBarForegroundColor
            font.pixelSize: 13
        }
        RowLayout {
            Layout.fillWidth: true
            ProgressBar {
                Layout.fillWidth: true
                from: 0
                to: 100
                value: moduleProgressPopup.percentage()
            }
            Label {
                objectName: "percentageLabel"
                text: moduleProgressPopup.percentage() + " %"
                color: "white"
            }
        }
        Button {
            objectName: "abortButton"
            Layout.alignment: Qt.AlignRight
            visible: moduleProgressPopup.allowAbort
            enabled: !moduleProgressPopup.aborting
            text: moduleProgressPopup.aborting ? qsTr("Aborting...") : qsTr("Abort")
            onClicked: {
                moduleProgressPopup.aborting = true
                moduleProgressPopup.abortCalled()
            }
        }
    }
}
