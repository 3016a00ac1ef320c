import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The fusion tools of an image view: the image and time alignment windows,
// the monitor modules and the clearing of alignments. Least form until the
// popup with its buttons exists: it keeps the members its module uses.
Popup {
    id: blixActionsPopup

    required property DocumentModel documentModel
    required property var blixHelpDialog
    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    property bool needToRealignImage: false
    property bool needToRealignTime: false
    property string realignImageReason: ""
    property string realignTimeReason: ""
    readonly property int buttonHeight: 40
    readonly property string performImageAlignmentWindowTxText: qsTr("Perform Image Alignment")
    readonly property string performTimeAlignmentWindowTxText: qsTr("Perform Time Alignment")
    readonly property string irMonitorModuleTxText: qsTr("IR Monitor Module")
    readonly property string visibleMonitorTxText: qsTr("Visible Monitor Module")
    readonly property string clearAlignmentTxText: qsTr("Clear Alignments")
    // The alignment windows, made on first use; none in this form, which
    // counts the requests instead.
    property var imageAlignmentWindow: null
    property var timeAlignmentWindow: null
    property int imageAlignmentRequests: 0
    property int timeAlignmentRequests: 0

    signal clearAlignmentsRequested()

    function showImageAlignmentWindow() {
        ++imageAlignmentRequests
    }
    function showTimeAlignmentWindow() {
        ++timeAlignmentRequests
    }

    width: 350
    height: 28 + (documentModel && documentModel.canTimeAlign ? 5 : 4) * 45 + 7
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    // The monitor module of that stream (0 infrared, 1 visible) brought
    // forward when the document has one, else a new one offered for placing
    // in a frame.
    function showMonitorModule(stream) {
        close()
        if (!backend || !documentModel)
            return
        const existing = backend.findModelOfMonitorFromDocument(documentModel, stream)
        if (existing)
            backend.highlightModule(existing)
        else
            backend.beginNewMonitorModuleInsertOnAllTabs(documentModel, stream)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Label {
            objectName: "blixActionsPopupTitle"
            Layout.preferredHeight: 28
            text: qsTr("BLIX Tools")
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 16
            verticalAlignment: Text.AlignVCenter
        }
        MonitorRowButton {
            objectName: "irMonitorModuleButton"
            text: blixActionsPopup.irMonitorModuleTxText
            onClicked: blixActionsPopup.showMonitorModule(0)
        }
        MonitorRowButton {
            objectName: "visibleMonitorModuleButton"
            text: blixActionsPopup.visibleMonitorTxText
            onClicked: blixActionsPopup.showMonitorModule(1)
        }
        Item {
            Layout.fillHeight: true
        }
    }

    component MonitorRowButton: Button {
        id: rowButton
        Layout.fillWidth: true
        Layout.preferredHeight: blixActionsPopup.buttonHeight
        hoverEnabled: true
        contentItem: RowLayout {
            spacing: 10
            Text {
                Layout.leftMargin: 6
                text: "\uf26c"
                textFormat: Text.PlainText
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                color: ZyloColors.cameraBarForegroundColor
            }
            Text {
                Layout.fillWidth: true
                text: rowButton.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                color: "#FAFAFA"
            }
        }
    }
}
