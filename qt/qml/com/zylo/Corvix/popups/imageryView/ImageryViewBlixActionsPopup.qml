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

    Label {
        objectName: "blixActionsPopupTitle"
        text: qsTr("BLIX Tools")
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 16
    }
}
