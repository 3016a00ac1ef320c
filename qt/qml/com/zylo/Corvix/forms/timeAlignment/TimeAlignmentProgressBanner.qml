import QtQuick
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui
import "../ProgressBannerWidths.js" as BannerWidths

// The two steps of the time alignment across the top of its window, as two
// state icons joined by an arrow: the step in progress marked, the steps
// done checked, following the document's time alignment model. It only
// shows. The icons are the wizards' shared state icon and arrow, composed
// by name from the icons folder.
Rectangle {
    id: banner

    required property DocumentModel documentModel
    required property int alignmentWindowWidth
    property int designedHeight: 100

    readonly property TimeAlignmentModel timeAlignment: documentModel ? documentModel.timeAlignment : null

    color: "black"
    border.width: 0

    // A place in the row for one of the shared icons, which it loads and
    // hands its inputs to; the place keeps its size while the icon loads.
    component IconSlot: Loader {
        id: slot
        property int designedWidth: 0
        property int designedHeight: 100
        property string text: ""
        property bool inProgress: false
        property bool done: false
        readonly property bool stateIcon: text !== ""

        Layout.preferredWidth: designedWidth
        Layout.preferredHeight: designedHeight
        Layout.minimumWidth: designedWidth
        Layout.maximumWidth: designedWidth
        source: stateIcon ? "../../icons/userCoCaProcessStateIcons/ProcessStateIcon.qml"
                          : "../../icons/userCoCaProcessStateIcons/ProcessRightArrow.qml"
        onLoaded: {
            item.designedWidth = Qt.binding(() => slot.designedWidth)
            item.designedHeight = Qt.binding(() => slot.designedHeight)
            item.done = Qt.binding(() => slot.done)
            if (stateIcon) {
                item.text = Qt.binding(() => slot.text)
                item.inProgress = Qt.binding(() => slot.inProgress)
            }
        }
    }

    RowLayout {
        id: statesRowLayout
        objectName: "statesRowLayout"
        anchors.fill: parent
        spacing: 0

        property double iconsTotalWidthFactor: 0.8
        property double arrowsTotalWidthFactor: 0.2
        property int iconsUsed: 2
        property int maxArrowWidth: 72

        readonly property int step: banner.timeAlignment ? banner.timeAlignment.step : TimeAlignmentModel.STEP_ALIGN_METHOD
        readonly property bool canFinish: banner.timeAlignment ? banner.timeAlignment.canFinish : false

        function getStateIconWidth() {
            return BannerWidths.stateIconWidth(banner.alignmentWindowWidth, iconsTotalWidthFactor, iconsUsed)
        }
        function getArrowIconWidth() {
            return BannerWidths.arrowIconWidth(banner.alignmentWindowWidth, arrowsTotalWidthFactor, iconsUsed, maxArrowWidth)
        }
        function stateIsDone_Configuration() {
            return banner.timeAlignment !== null
                    && (step === TimeAlignmentModel.STEP_ALIGN_MANUAL || canFinish)
        }
        function arrowIsDone_BetweenTheTwoStates() {
            return stateIsDone_Configuration()
        }
        function stateIsDone_AdjustConfirmOffset() {
            return banner.timeAlignment !== null && canFinish
        }

        Item {
            objectName: "leftFiller"
            Layout.fillWidth: true
        }
        IconSlot {
            objectName: "configurationState"
            designedWidth: statesRowLayout.getStateIconWidth()
            text: qsTr("Configuration")
            inProgress: statesRowLayout.step === TimeAlignmentModel.STEP_ALIGN_METHOD
            done: statesRowLayout.stateIsDone_Configuration()
        }
        IconSlot {
            objectName: "stepsArrow"
            designedWidth: statesRowLayout.getArrowIconWidth()
            done: statesRowLayout.arrowIsDone_BetweenTheTwoStates()
        }
        IconSlot {
            objectName: "adjustConfirmOffsetState"
            designedWidth: statesRowLayout.getStateIconWidth()
            text: qsTr("Adjust & Confirm Offset")
            inProgress: statesRowLayout.step === TimeAlignmentModel.STEP_ALIGN_MANUAL
            done: statesRowLayout.stateIsDone_AdjustConfirmOffset()
        }
        Item {
            objectName: "rightFiller"
            Layout.fillWidth: true
        }
    }
}
