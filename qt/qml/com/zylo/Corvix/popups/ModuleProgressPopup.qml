import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The progress of a module's long work (an export): the action, the step in
// progress, a whole percentage beside its bar, and Abort. Only the opener
// closes it; Abort asks once per opening.
Popup {
    id: moduleProgressPopup

    property string primaryActionText: ""
    property string progressDetailsText: ""
    property int current: 0
    property int total: 100
    property bool allowAbort: true
    property bool abortInProgress: false

    signal abortCalled()

    // A total of 0 or less reads as no progress, and a count past the total
    // as all of it: the bar and the text stay within 0 to 100.
    function percentFractionalDone() {
        if (!(current > 0) || !(total > 0))
            return 0
        return Math.min(1, current / total)
    }
    function percentWholeNumberDone() {
        if (!(current > 0) || !(total > 0))
            return 0
        return Math.min(100, Math.floor(current * 100 / total))
    }

    width: 300
    height: 160
    closePolicy: Popup.NoAutoClose
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    // After the fade-in: every opening starts with an enabled Abort.
    onOpened: abortInProgress = false
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    ColumnLayout {
        anchors.fill: parent
        Text {
            objectName: "primaryActionText"
            Layout.preferredWidth: moduleProgressPopup.width - 10
            Layout.preferredHeight: 16
            text: moduleProgressPopup.primaryActionText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 15
            color: ZyloColors.cameraBarForegroundColor
        }
        Text {
            objectName: "progressDetailsText"
            Layout.preferredWidth: moduleProgressPopup.width - 10
            text: moduleProgressPopup.progressDetailsText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font.pixelSize: 12
            color: ZyloColors.cameraBarForegroundColor
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 10
            Layout.bottomMargin: 14
            Text {
                id: percentDoneText
                objectName: "percentDoneText"
                Layout.preferredHeight: 20
                Layout.alignment: Qt.AlignVCenter
                verticalAlignment: Text.AlignVCenter
                text: moduleProgressPopup.percentWholeNumberDone() + "%"
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: ZyloColors.cameraBarForegroundColor
            }
            ProgressBar {
                id: progressBar
                objectName: "progressBar"
                Layout.preferredHeight: 20
                Layout.leftMargin: 20
                Layout.alignment: Qt.AlignVCenter
                from: 0
                to: 1
                value: moduleProgressPopup.percentFractionalDone()
            }
        }
        Button {
            id: abortButton
            objectName: "abortButton"
            //: Button text to stop an operation
            readonly property string abortButtonTranslatableText: qsTr("Abort")
            //: Shown once the Abort button has been pressed, when the button disables
            readonly property string abortingButtonTranslatableText: qsTr("Aborting...")
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            Layout.rightMargin: 10
            Layout.bottomMargin: 0
            leftPadding: 10
            rightPadding: 10
            visible: moduleProgressPopup.allowAbort
            enabled: !moduleProgressPopup.abortInProgress
            text: moduleProgressPopup.abortInProgress ? abortingButtonTranslatableText : abortButtonTranslatableText
            onClicked: {
                moduleProgressPopup.abortInProgress = true
                moduleProgressPopup.abortCalled()
            }
        }
    }
}
