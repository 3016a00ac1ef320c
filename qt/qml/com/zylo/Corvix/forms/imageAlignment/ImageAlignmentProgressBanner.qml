import QtQuick
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import "../ProgressBannerWidths.js" as BannerWidths

// The strip of steps above the alignment wizard's pages: which step the
// alignment stands at and which are behind it, from the model's step alone.
// A fully live pair shows its window steps too; anything else shows three.
Rectangle {
    id: banner

    required property DocumentModel documentModel
    required property int alignmentWindowWidth
    property int designedHeight: 100

    color: "black"
    border.width: 0

    RowLayout {
        id: statesRowLayout
        objectName: "statesRowLayout"

        readonly property var alignment: banner.documentModel ? banner.documentModel.alignment : null
        readonly property int step: alignment ? alignment.step : -1
        readonly property bool irCanWindow: alignment ? alignment.irCanWindow : false
        property bool isFullLiveBlix: banner.documentModel
                                      ? banner.documentModel.isLive
                                        && String(banner.documentModel.staticVisibleFileUrl) === ""
                                      : false
        property double iconsTotalWidthFactor: isFullLiveBlix ? 0.7 : 0.8
        property double arrowsTotalWidthFactor: 0.2
        property int iconsUsed: isFullLiveBlix ? (irCanWindow ? 6 : 5) : 3
        property int maxArrowWidth: isFullLiveBlix ? (irCanWindow ? 36 : 48) : 72

        function getStateIconWidth() {
            return BannerWidths.stateIconWidth(banner.alignmentWindowWidth, iconsTotalWidthFactor, iconsUsed)
        }
        function getArrowIconWidth() {
            return BannerWidths.arrowIconWidth(banner.alignmentWindowWidth, arrowsTotalWidthFactor, iconsUsed, maxArrowWidth)
        }
        function stepIn(steps) {
            return steps.indexOf(step) >= 0
        }
        function stateIsDone_IRWindow() {
            return stepIn([AlignmentModel.STEP_VIS_WINDOW, AlignmentModel.STEP_ALIGN_METHOD, AlignmentModel.STEP_ALIGN,
                           AlignmentModel.STEP_FINAL_WINDOW, AlignmentModel.STEP_PREVIEW])
        }
        function stateIsDone_VisWindow() {
            return stepIn([AlignmentModel.STEP_ALIGN_METHOD, AlignmentModel.STEP_ALIGN,
                           AlignmentModel.STEP_FINAL_WINDOW, AlignmentModel.STEP_PREVIEW])
        }
        function stateIsDone_AlignmentMethod() {
            return stepIn([AlignmentModel.STEP_ALIGN, AlignmentModel.STEP_FINAL_WINDOW, AlignmentModel.STEP_PREVIEW])
        }
        function stateIsDone_AlignmentPoints() {
            return stepIn([AlignmentModel.STEP_FINAL_WINDOW, AlignmentModel.STEP_PREVIEW])
        }
        function stateIsDone_OptimizeWindow() {
            return step === AlignmentModel.STEP_PREVIEW
        }
        function arrowIsDone_BetweenIRWindowAndVisWindowSteps() {
            return stateIsDone_IRWindow()
        }
        function arrowIsDone_BetweenVisWindowAndAlignMethodSteps() {
            return stateIsDone_VisWindow()
        }
        function arrowIsDone_BetweenAlignMethodAndAlignPointsSteps() {
            return stateIsDone_AlignmentMethod()
        }
        function arrowIsDone_BetweenAlignPointsAndFinalWindowSteps() {
            return stateIsDone_AlignmentPoints()
        }

        anchors.fill: parent
        spacing: 0

        ProcessStateIcon {
            objectName: "irWindowState"
            visible: statesRowLayout.isFullLiveBlix && statesRowLayout.irCanWindow
            designedWidth: statesRowLayout.getStateIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            //: The step that sets the cropped size of the infrared camera image.
            text: qsTr("IR Window")
            toDo: false
            inProgress: statesRowLayout.step === AlignmentModel.STEP_IR_WINDOW
            done: statesRowLayout.stateIsDone_IRWindow()
        }
        ProcessRightArrow {
            objectName: "irWindowArrow"
            visible: statesRowLayout.isFullLiveBlix && statesRowLayout.irCanWindow
            designedWidth: statesRowLayout.getArrowIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            done: statesRowLayout.arrowIsDone_BetweenIRWindowAndVisWindowSteps()
        }
        ProcessStateIcon {
            objectName: "visWindowState"
            visible: statesRowLayout.isFullLiveBlix
            designedWidth: statesRowLayout.getStateIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            //: The step that sets the cropped size of the visible-light camera image.
            text: qsTr("Visible Window")
            toDo: false
            inProgress: statesRowLayout.step === AlignmentModel.STEP_VIS_WINDOW
            done: statesRowLayout.stateIsDone_VisWindow()
        }
        ProcessRightArrow {
            objectName: "visWindowArrow"
            visible: statesRowLayout.isFullLiveBlix
            designedWidth: statesRowLayout.getArrowIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            done: statesRowLayout.arrowIsDone_BetweenVisWindowAndAlignMethodSteps()
        }
        ProcessStateIcon {
            objectName: "alignMethodState"
            designedWidth: statesRowLayout.getStateIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            //: The method used to align the infrared and visible images.
            text: qsTr("Alignment Method")
            toDo: false
            inProgress: statesRowLayout.step === AlignmentModel.STEP_ALIGN_METHOD
            done: statesRowLayout.stateIsDone_AlignmentMethod()
        }
        ProcessRightArrow {
            objectName: "alignMethodArrow"
            designedWidth: statesRowLayout.getArrowIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            done: statesRowLayout.arrowIsDone_BetweenAlignMethodAndAlignPointsSteps()
        }
        ProcessStateIcon {
            objectName: "alignPointsState"
            designedWidth: statesRowLayout.getStateIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            //: The points chosen on each image to align them.
            text: qsTr("Alignment Points")
            toDo: false
            inProgress: statesRowLayout.step === AlignmentModel.STEP_ALIGN
            done: statesRowLayout.stateIsDone_AlignmentPoints()
        }
        ProcessRightArrow {
            objectName: "alignPointsArrow"
            designedWidth: statesRowLayout.getArrowIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            done: statesRowLayout.arrowIsDone_BetweenAlignPointsAndFinalWindowSteps()
        }
        ProcessStateIcon {
            objectName: "optimizeWindowState"
            visible: statesRowLayout.isFullLiveBlix
            designedWidth: statesRowLayout.getStateIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            //: Reducing the size of the infrared image to match the visible image.
            text: qsTr("Optimize Window")
            toDo: false
            inProgress: statesRowLayout.step === AlignmentModel.STEP_FINAL_WINDOW
            done: statesRowLayout.stateIsDone_OptimizeWindow()
        }
        ProcessRightArrow {
            objectName: "optimizeWindowArrow"
            visible: statesRowLayout.isFullLiveBlix
            designedWidth: statesRowLayout.getArrowIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            done: statesRowLayout.step === AlignmentModel.STEP_PREVIEW
        }
        ProcessStateIcon {
            objectName: "previewState"
            designedWidth: statesRowLayout.getStateIconWidth()
            Layout.preferredWidth: designedWidth
            Layout.preferredHeight: designedHeight
            //: The last step of the image alignment.
            text: qsTr("Preview & Accept")
            toDo: false
            inProgress: statesRowLayout.step === AlignmentModel.STEP_PREVIEW
            done: false
        }
    }
}
