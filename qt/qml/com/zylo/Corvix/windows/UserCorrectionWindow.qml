import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorui
import com.zylo.qorcamui
import "../forms/userCorrection/BadPixelDetection.js" as BadPixelDetection

// The wizard in which the live camera of one image view computes a new
// correction or bad-pixel map: a step bar, a stack of step pages that
// follows the camera's correction model, and a footer of buttons that
// follows its state. Made hidden for a camera document only; it shows and
// hides through its window model and is never destroyed on the way out.
//
// The window listens to the model only while it is shown, through one
// connection to the model it shows, so a camera object that is replaced
// never pushes pages twice. Where the model or a link to it is missing,
// every comparison with its values is false and every way out still hides
// the window.
ApplicationWindow {
    id: userCorrectionWindow
    objectName: "userCorrectionWindow"

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel

    readonly property Qorir.DocumentModel documentModel: imageryViewModuleModel ? imageryViewModuleModel.documentModel
                                                                                : null
    readonly property UserCorrectionModel corrModel: documentModel && documentModel.realtime
                                                     && documentModel.realtime.userCorrection
                                                     ? documentModel.realtime.userCorrection : null
    readonly property int staticWidth: 860
    readonly property int staticHeight: 800
    readonly property int stateBarSideBumperWidth: 8
    property bool userClosedWindowButNotFromX: false
    //: A button text: reuse the data the camera gathered, with new settings,
    //: to recalculate the bad pixels.
    readonly property string recomputeBadPixelsTxText: qsTr("Recompute Bad Pixels")

    // The window keeps its size where the screen can hold it; on a shorter
    // screen it is as high as the screen allows and its step area scrolls,
    // so that the footer's buttons stay reachable.
    readonly property int fittedHeight: Screen.desktopAvailableHeight > 0
                                        ? Math.max(400, Math.min(staticHeight, Screen.desktopAvailableHeight))
                                        : staticHeight
    readonly property int stepAreaHeight: staticHeight - stepStrip.Layout.preferredHeight
                                          - footer.implicitHeight - 2 * contentColumn.spacing

    readonly property alias stackView: stackView
    readonly property alias recomputeBadPixelsDialog: recomputeBadPixelsDialog
    readonly property alias areYouSureYouWantToStopDialog: areYouSureYouWantToStopDialog
    readonly property alias throwAwayCorrectionDialog: throwAwayCorrectionDialog

    width: staticWidth
    minimumWidth: staticWidth
    maximumWidth: staticWidth
    height: fittedHeight
    minimumHeight: fittedHeight
    maximumHeight: fittedHeight
    title: getTitle()
    visible: imageryViewModuleModel && imageryViewModuleModel.userCorrectionWindowModel
             ? imageryViewModuleModel.userCorrectionWindowModel.windowVisible : false

    // The dimming behind this window's popups that bring none of their own.
    Component {
        id: windowDimming
        Rectangle { color: "#dd333333" }
    }
    Component.onCompleted: {
        Overlay.overlay.modal = windowDimming
        Overlay.overlay.modeless = windowDimming
    }

    function isState(state) {
        return corrModel !== null && corrModel.nucState === state
    }
    function isResult(result) {
        return corrModel !== null && corrModel.nucResult === result
    }
    function isDoneWithFailure() {
        return isState(UserCorrectionModel.DONE)
               && (isResult(UserCorrectionModel.FAILED_TO_DOWNLOAD_FACTORY_BPL)
                   || isResult(UserCorrectionModel.FAILED_TO_ACQUIRE_FRAMES))
    }
    function isDoneWithSuccess() {
        return isState(UserCorrectionModel.DONE) && isResult(UserCorrectionModel.SUCCESS)
    }
    // The model's state, -1 (no state) without a model.
    function stepState() {
        return corrModel ? corrModel.nucState : -1
    }
    function stepStateIn(states) {
        return states.indexOf(stepState()) >= 0
    }
    function showsOneSource() {
        if (!corrModel)
            return false
        const type = corrModel.nucType
        return type === UserCorrectionModel.ONE_POINT || type === UserCorrectionModel.UPDATE_OFFSET
               || (type === UserCorrectionModel.BAD_PIXEL_DETECTION && !corrModel.detectGainBadPixels)
    }
    function showsTwoSources() {
        if (!corrModel)
            return false
        const type = corrModel.nucType
        return type === UserCorrectionModel.TWO_POINT
               || (type === UserCorrectionModel.BAD_PIXEL_DETECTION && corrModel.detectGainBadPixels)
    }
    // The width each visible arrow takes for the visible steps to fill the
    // bar; every step is as wide as the last.
    function arrowWidth() {
        const icons = [setupPSIcon, acquireOnlyPSIcon, acquireFirstPSIcon, acquireSecondPSIcon, computePSIcon,
                       acceptPSIcon]
        const numStates = icons.filter(icon => icon.visible).length
        const numArrows = numStates - 1
        return (width - numStates * acceptPSIcon.width - (numStates + numArrows - 1) * statesRowLayout.spacing
                - 2 * stateBarSideBumperWidth) / numArrows
    }

    function setWindowVisible(shown) {
        if (imageryViewModuleModel && imageryViewModuleModel.userCorrectionWindowModel)
            imageryViewModuleModel.userCorrectionWindowModel.windowVisible = shown
    }

    function getTitle() {
        let title = qsTr("User Correction")
        const realtime = documentModel ? documentModel.realtime : null
        if (realtime && realtime.cameraInfo)
            title += " - " + realtime.cameraInfo.identity
        const type = corrModel ? corrModel.nucType : -1
        if (type === UserCorrectionModel.ONE_POINT)
            title += " - " + qsTr("One Point")
        else if (type === UserCorrectionModel.TWO_POINT)
            title += " - " + qsTr("Two Point")
        else if (type === UserCorrectionModel.UPDATE_OFFSET)
            title += " - " + qsTr("Update Offset Only")
        else if (type === UserCorrectionModel.BAD_PIXEL_DETECTION)
            title += " - " + qsTr("Bad Pixel Detection Only")
        if (imageryViewModuleModel)
            title += " - " + imageryViewModuleModel.effectivePresetOrAllText
        return title
    }

    function reset() {
        stackView.clear(StackView.Immediate)
        stackView.push(setupFormComponent, {}, StackView.Immediate)
        userClosedWindowButNotFromX = false
    }

    function popBackOne() {
        stackView.pop(StackView.Immediate)
    }

    function anyBadPixelDetectionPerformed() {
        return BadPixelDetection.anyPerformed(corrModel)
    }

    // ---- Following the model's state --------------------------------------

    function pushPage(component) {
        stackView.push(component, {}, StackView.Immediate)
    }

    function handleNucStateChanged() {
        if (!corrModel)
            return
        const type = corrModel.nucType
        if (type === UserCorrectionModel.ONE_POINT)
            pushNextForOnePoint()
        else if (type === UserCorrectionModel.TWO_POINT)
            pushNextForTwoPoint()
        else if (type === UserCorrectionModel.UPDATE_OFFSET)
            pushNextForUpdateOffset()
        else if (type === UserCorrectionModel.BAD_PIXEL_DETECTION)
            pushNextForBadPixelDetection()
    }

    // The steps every kind shares; the source pages differ by kind.
    function pushNextFor(firstSource, secondSource) {
        if (!corrModel)
            return
        const state = corrModel.nucState
        if (state === UserCorrectionModel.NOT_STARTED)
            pushPage(setupFormComponent)
        else if (state === UserCorrectionModel.WAIT_SOURCE_ONE)
            pushPage(firstSource)
        else if (state === UserCorrectionModel.WAIT_SOURCE_TWO && secondSource)
            pushPage(secondSource)
        else if (state === UserCorrectionModel.COMPUTING_COEFFS)
            pushPage(computeFormComponent)
        else if (state === UserCorrectionModel.DONE)
            doneSteps()
        else if (state === UserCorrectionModel.CANCELED)
            cancelSteps()
    }
    function pushNextForOnePoint() {
        pushNextFor(acquireOnlySourceFormComponent, null)
    }
    function pushNextForTwoPoint() {
        pushNextFor(acquireFirstSourceFormComponent, acquireSecondSourceFormComponent)
    }
    function pushNextForUpdateOffset() {
        pushNextFor(acquireOnlySourceFormComponent, null)
    }
    function pushNextForBadPixelDetection() {
        pushNextFor(acquireFirstSourceFormComponent, acquireSecondSourceFormComponent)
    }

    // A failed run still gets its preview page, which tells the failure;
    // only a successful one switches the correction on in the image, so a
    // failure never brings back an old correction the user had switched off.
    function doneSteps() {
        if (corrModel && corrModel.nucResult === UserCorrectionModel.SUCCESS)
            switchOnNUCAndBPRIfAvailable()
        pushPage(previewAcceptFormComponent)
    }
    function cancelSteps() {
        corrModel.init()
        stackView.clear(StackView.Immediate)
        pushPage(setupFormComponent)
    }

    function switchOnNUCAndBPRIfAvailable() {
        if (!documentModel || !corrModel)
            return
        if ((documentModel.hasNucMask & documentModel.availablePresets) !== 0)
            documentModel.applyNuc = true
        if ((documentModel.hasBPMask & documentModel.availablePresets) !== 0)
            documentModel.applyBP = true
    }

    onVisibleChanged: {
        if (visible) {
            reset()
        } else if (documentModel) {
            documentModel.showBadPixels = false
        }
    }

    Connections {
        target: userCorrectionWindow.visible ? userCorrectionWindow.corrModel : null
        function onNucStateChanged() {
            userCorrectionWindow.handleNucStateChanged()
        }
    }

    // ---- Closing ----------------------------------------------------------------

    onClosing: (close) => {
        close.accepted = false
        let mayClose = true
        if (!userClosedWindowButNotFromX) {
            if (isState(UserCorrectionModel.NOT_STARTED)) {
                mayClose = true
            } else if (isState(UserCorrectionModel.DONE)) {
                mayClose = false
                throwAwayCorrectionDialog.open()
            } else {
                mayClose = false
                areYouSureYouWantToStopDialog.open()
            }
        }
        if (mayClose) {
            setWindowVisible(false)
            close.accepted = true
        }
    }

    function cancelClicked() {
        if (isState(UserCorrectionModel.NOT_STARTED)) {
            stackView.clear(StackView.Immediate)
            close()
            return
        }
        reset()
        corrModel.cancel()
    }
    function discardAndCloseClicked() {
        corrModel.discard()
        userClosedWindowButNotFromX = true
        close()
    }
    function acceptClicked() {
        corrModel.accept()
        corrModel.save()
        userClosedWindowButNotFromX = true
        close()
    }

    background: Rectangle {
        color: ZyloColors.cameraBarBackgroundColor
        border.width: 0
    }

    ColumnLayout {
        id: contentColumn
        anchors.fill: parent
        anchors.margins: 0

        Rectangle {
            id: stepStrip
            objectName: "stepStrip"
            Layout.preferredWidth: userCorrectionWindow.staticWidth
            Layout.preferredHeight: 100
            color: "black"
            border.width: 0

            RowLayout {
                id: statesRowLayout
                objectName: "statesRowLayout"
                anchors.fill: parent
                anchors.leftMargin: userCorrectionWindow.stateBarSideBumperWidth
                anchors.rightMargin: userCorrectionWindow.stateBarSideBumperWidth
                spacing: 10

                ProcessStateIcon {
                    id: setupPSIcon
                    objectName: "setupPSIcon"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    //: The initial setup step of the correction.
                    text: qsTr("Setup")
                    function getInProgress() {
                        return userCorrectionWindow.stepState() === UserCorrectionModel.NOT_STARTED
                    }
                    inProgress: getInProgress()
                    done: !inProgress
                    toDo: false
                }
                ProcessRightArrow {
                    objectName: "setupArrow"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    designedWidth: userCorrectionWindow.arrowWidth()
                    done: setupPSIcon.done
                }
                ProcessStateIcon {
                    id: acquireOnlyPSIcon
                    objectName: "acquireOnlyPSIcon"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    //: A step in which images are recorded for the correction.
                    text: qsTr("Acquire Images")
                    visible: userCorrectionWindow.showsOneSource()
                    function getInProgress() {
                        return userCorrectionWindow.stepStateIn([UserCorrectionModel.WAIT_SOURCE_ONE,
                                                                 UserCorrectionModel.ACQUIRE_SOURCE_ONE,
                                                                 UserCorrectionModel.ACQUIRE_TWINKLER_SOURCE])
                    }
                    function getDone() {
                        return userCorrectionWindow.stepStateIn([UserCorrectionModel.COMPUTING_COEFFS,
                                                                 UserCorrectionModel.DONE])
                    }
                    inProgress: getInProgress()
                    done: getDone()
                    toDo: !inProgress && !done
                }
                ProcessRightArrow {
                    objectName: "acquireOnlyArrow"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    designedWidth: userCorrectionWindow.arrowWidth()
                    visible: acquireOnlyPSIcon.visible
                    done: acquireOnlyPSIcon.done
                }
                ProcessStateIcon {
                    id: acquireFirstPSIcon
                    objectName: "acquireFirstPSIcon"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    //: A step in which images of the first source are recorded.
                    text: qsTr("Acquire Images From First Source")
                    visible: userCorrectionWindow.showsTwoSources()
                    function getInProgress() {
                        return userCorrectionWindow.stepStateIn([UserCorrectionModel.WAIT_SOURCE_ONE,
                                                                 UserCorrectionModel.ACQUIRE_SOURCE_ONE])
                    }
                    function getDone() {
                        return userCorrectionWindow.stepStateIn([UserCorrectionModel.WAIT_SOURCE_TWO,
                                                                 UserCorrectionModel.ACQUIRE_SOURCE_TWO,
                                                                 UserCorrectionModel.ACQUIRE_TWINKLER_SOURCE,
                                                                 UserCorrectionModel.COMPUTING_COEFFS,
                                                                 UserCorrectionModel.DONE])
                    }
                    inProgress: getInProgress()
                    done: getDone()
                    toDo: !inProgress && !done
                }
                ProcessRightArrow {
                    objectName: "acquireFirstArrow"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    designedWidth: userCorrectionWindow.arrowWidth()
                    visible: acquireFirstPSIcon.visible
                    done: acquireFirstPSIcon.done
                }
                ProcessStateIcon {
                    id: acquireSecondPSIcon
                    objectName: "acquireSecondPSIcon"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    //: A step in which images of the second source are recorded.
                    text: qsTr("Acquire Images From Second Source")
                    visible: userCorrectionWindow.showsTwoSources()
                    function getInProgress() {
                        return userCorrectionWindow.stepStateIn([UserCorrectionModel.WAIT_SOURCE_TWO,
                                                                 UserCorrectionModel.ACQUIRE_SOURCE_TWO])
                    }
                    function getDone() {
                        return userCorrectionWindow.stepStateIn([UserCorrectionModel.ACQUIRE_TWINKLER_SOURCE,
                                                                 UserCorrectionModel.COMPUTING_COEFFS,
                                                                 UserCorrectionModel.DONE])
                    }
                    inProgress: getInProgress()
                    done: getDone()
                    toDo: !inProgress && !done
                }
                ProcessRightArrow {
                    objectName: "acquireSecondArrow"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    designedWidth: userCorrectionWindow.arrowWidth()
                    visible: acquireSecondPSIcon.visible
                    done: acquireSecondPSIcon.done
                }
                ProcessStateIcon {
                    id: computePSIcon
                    objectName: "computePSIcon"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    function getText() {
                        const corrModel = userCorrectionWindow.corrModel
                        if (corrModel && corrModel.nucType === UserCorrectionModel.BAD_PIXEL_DETECTION)
                            //: The search for bad pixels in the data collected before.
                            return qsTr("Find Bad Pixels")
                        //: The calculation of the correction from the recorded data.
                        return qsTr("Compute Coefficients")
                    }
                    function getInProgress() {
                        return userCorrectionWindow.stepState() === UserCorrectionModel.COMPUTING_COEFFS
                    }
                    function getDone() {
                        return userCorrectionWindow.stepState() === UserCorrectionModel.DONE
                    }
                    text: getText()
                    inProgress: getInProgress()
                    done: getDone()
                    toDo: !inProgress && !done
                }
                ProcessRightArrow {
                    objectName: "computeArrow"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    designedWidth: userCorrectionWindow.arrowWidth()
                    done: computePSIcon.done
                }
                ProcessStateIcon {
                    id: acceptPSIcon
                    objectName: "acceptPSIcon"
                    Layout.preferredWidth: designedWidth
                    Layout.preferredHeight: designedHeight
                    //: The review and approval of the results.
                    text: qsTr("Preview & Accept")
                    function getInProgress() {
                        return userCorrectionWindow.stepState() === UserCorrectionModel.DONE
                    }
                    inProgress: getInProgress()
                    done: false
                    toDo: !inProgress
                }
            }
        }

        Flickable {
            id: stepArea
            objectName: "stepArea"
            Layout.preferredWidth: userCorrectionWindow.staticWidth
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: stackView.height
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar {
                policy: stepArea.contentHeight > stepArea.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            StackView {
                id: stackView
                objectName: "stackView"
                width: stepArea.width
                height: Math.max(stepArea.height, userCorrectionWindow.stepAreaHeight)
                clip: true
            }
        }

        WindowFooterRectangle {
            id: footer
            objectName: "wizardFooter"
            implicitWidth: userCorrectionWindow.staticWidth
            Layout.preferredWidth: userCorrectionWindow.staticWidth

            RowLayout {
                id: buttonBarRowLayout
                objectName: "buttonBarRowLayout"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                property int minButtonWidth: 100

                Item {
                    objectName: "failureSpacer"
                    Layout.fillWidth: true
                    visible: userCorrectionWindow.isDoneWithFailure()
                }
                Button {
                    objectName: "cancelButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.leftMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    text: qsTr("Cancel")
                    visible: userCorrectionWindow.isState(UserCorrectionModel.NOT_STARTED)
                             || userCorrectionWindow.isState(UserCorrectionModel.WAIT_SOURCE_ONE)
                             || userCorrectionWindow.isState(UserCorrectionModel.WAIT_SOURCE_TWO)
                    onClicked: userCorrectionWindow.cancelClicked()
                }
                Button {
                    objectName: "discardRestartButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.leftMargin: 6
                    Layout.rightMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    text: qsTr("Discard & Restart")
                    visible: userCorrectionWindow.isState(UserCorrectionModel.DONE)
                    onClicked: userCorrectionWindow.corrModel.discardAndRestart()
                }
                Button {
                    objectName: "discardCloseButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.rightMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    text: qsTr("Discard & Close")
                    visible: userCorrectionWindow.isDoneWithSuccess() || userCorrectionWindow.isDoneWithFailure()
                    onClicked: userCorrectionWindow.discardAndCloseClicked()
                }
                Item {
                    objectName: "leadingSpacer"
                    Layout.fillWidth: true
                }
                Button {
                    id: abortButton
                    objectName: "abortButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    leftPadding: 10
                    rightPadding: 10
                    //: Stop the acquisition process and cancel.
                    text: qsTr("Abort")
                    visible: userCorrectionWindow.isState(UserCorrectionModel.ACQUIRE_SOURCE_ONE)
                             || userCorrectionWindow.isState(UserCorrectionModel.ACQUIRE_SOURCE_TWO)
                             || userCorrectionWindow.isState(UserCorrectionModel.ACQUIRE_TWINKLER_SOURCE)
                             || userCorrectionWindow.isState(UserCorrectionModel.COMPUTING_COEFFS)
                    onClicked: userCorrectionWindow.corrModel.cancel()
                }
                Item {
                    objectName: "trailingSpacer"
                    Layout.fillWidth: true
                    visible: abortButton.visible
                }
                Button {
                    objectName: "nextButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.rightMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    //: Go to the next part of the correction process.
                    text: qsTr("Next")
                    visible: userCorrectionWindow.isState(UserCorrectionModel.NOT_STARTED)
                             || userCorrectionWindow.isState(UserCorrectionModel.CANCELED)
                    onClicked: userCorrectionWindow.corrModel.start()
                }
                Button {
                    objectName: "acquireButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.rightMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    //: Start using the live images for the correction computation.
                    text: qsTr("Acquire")
                    visible: userCorrectionWindow.isState(UserCorrectionModel.WAIT_SOURCE_ONE)
                             || userCorrectionWindow.isState(UserCorrectionModel.WAIT_SOURCE_TWO)
                    enabled: userCorrectionWindow.corrModel ? userCorrectionWindow.corrModel.canNext : false
                    onClicked: userCorrectionWindow.corrModel.next()
                }
                Button {
                    objectName: "recomputeButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.rightMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    text: userCorrectionWindow.recomputeBadPixelsTxText
                    visible: userCorrectionWindow.isDoneWithSuccess()
                    enabled: userCorrectionWindow.anyBadPixelDetectionPerformed()
                    onClicked: recomputeBadPixelsDialog.open()
                }
                Button {
                    objectName: "acceptButton"
                    Layout.minimumWidth: buttonBarRowLayout.minButtonWidth
                    Layout.rightMargin: 6
                    leftPadding: 10
                    rightPadding: 10
                    //: Keep the correction that was computed.
                    text: qsTr("Accept")
                    visible: userCorrectionWindow.isDoneWithSuccess()
                    onClicked: userCorrectionWindow.acceptClicked()
                }
            }
        }

        // The step pages, each loaded when the stack makes it, with the
        // window's values of that moment.
        Component {
            id: setupFormComponent
            Loader {
                objectName: "setupPage"
                asynchronous: true
                Component.onCompleted: setSource(Qt.resolvedUrl("../forms/userCorrection/SetupForm.qml"), {
                    documentModel: userCorrectionWindow.documentModel,
                    imageryViewModuleModel: userCorrectionWindow.imageryViewModuleModel
                })
            }
        }
        Component {
            id: acquireOnlySourceFormComponent
            Loader {
                objectName: "acquireOnlySourcePage"
                asynchronous: true
                Component.onCompleted: setSource(Qt.resolvedUrl("../forms/userCorrection/WaitThenAcquireSourceForm.qml"), {
                    imageryViewModuleModel: userCorrectionWindow.imageryViewModuleModel,
                    documentModel: userCorrectionWindow.documentModel,
                    nucStateToWaitOn: UserCorrectionModel.WAIT_SOURCE_ONE,
                    nucStateToAcquireOn: UserCorrectionModel.ACQUIRE_SOURCE_ONE
                })
            }
        }
        Component {
            id: acquireFirstSourceFormComponent
            Loader {
                objectName: "acquireFirstSourcePage"
                asynchronous: true
                Component.onCompleted: setSource(Qt.resolvedUrl("../forms/userCorrection/WaitThenAcquireSourceForm.qml"), {
                    imageryViewModuleModel: userCorrectionWindow.imageryViewModuleModel,
                    documentModel: userCorrectionWindow.documentModel,
                    nucStateToWaitOn: UserCorrectionModel.WAIT_SOURCE_ONE,
                    nucStateToAcquireOn: UserCorrectionModel.ACQUIRE_SOURCE_ONE
                })
            }
        }
        Component {
            id: acquireSecondSourceFormComponent
            Loader {
                objectName: "acquireSecondSourcePage"
                asynchronous: true
                Component.onCompleted: setSource(Qt.resolvedUrl("../forms/userCorrection/WaitThenAcquireSourceForm.qml"), {
                    imageryViewModuleModel: userCorrectionWindow.imageryViewModuleModel,
                    documentModel: userCorrectionWindow.documentModel,
                    nucStateToWaitOn: UserCorrectionModel.WAIT_SOURCE_TWO,
                    nucStateToAcquireOn: UserCorrectionModel.ACQUIRE_SOURCE_TWO
                })
            }
        }
        Component {
            id: computeFormComponent
            Loader {
                objectName: "computePage"
                asynchronous: true
                Component.onCompleted: setSource(Qt.resolvedUrl("../forms/userCorrection/ComputeForm.qml"), {
                    imageryViewModuleModel: userCorrectionWindow.imageryViewModuleModel,
                    documentModel: userCorrectionWindow.documentModel
                })
            }
        }
        Component {
            id: previewAcceptFormComponent
            Loader {
                objectName: "previewAcceptPage"
                asynchronous: true
                Component.onCompleted: setSource(Qt.resolvedUrl("../forms/userCorrection/PreviewAcceptForm.qml"), {
                    backend: userCorrectionWindow.backend,
                    imageryViewModuleModel: userCorrectionWindow.imageryViewModuleModel,
                    documentModel: userCorrectionWindow.documentModel
                })
            }
        }
    }

    // ---- Dialogs ----------------------------------------------------------------

    RecomputeBadPixelsDialog {
        id: recomputeBadPixelsDialog
        objectName: "recomputeBadPixelsDialog"
        parent: userCorrectionWindow.Overlay.overlay
        corrModel: userCorrectionWindow.corrModel
        title: userCorrectionWindow.recomputeBadPixelsTxText
        // After the dialog's own handler has written the options back.
        onAccepted: {
            userCorrectionWindow.popBackOne()
            if (userCorrectionWindow.corrModel)
                userCorrectionWindow.corrModel.recompute()
        }
    }

    Qorir.ConfirmationDialog {
        id: areYouSureYouWantToStopDialog
        objectName: "areYouSureYouWantToStopDialog"
        parent: userCorrectionWindow.Overlay.overlay
        Overlay.modal: Rectangle { color: "#dd111111" }
        title: qsTr("Confirm")
        text: qsTr("Stop this process and close this window?")
        confirmButtonText: qsTr("Stop and Close")
        denyButtonText: qsTr("Continue")
        // Without a model (the camera went away) it only hides the window.
        onAccepted: {
            userCorrectionWindow.userClosedWindowButNotFromX = true
            const model = userCorrectionWindow.corrModel
            if (model) {
                model.cancel()
                // The cancel's report may have replaced the model's pages;
                // the same model is discarded.
                model.discard()
            }
            userCorrectionWindow.setWindowVisible(false)
            userCorrectionWindow.close()
        }
    }

    Qorir.ConfirmationDialog {
        id: throwAwayCorrectionDialog
        objectName: "throwAwayCorrectionDialog"
        parent: userCorrectionWindow.Overlay.overlay
        Overlay.modal: Rectangle { color: "#dd111111" }
        title: qsTr("Confirm")
        text: qsTr("Discard this correction?")
        confirmButtonText: qsTr("Discard and Close")
        denyButtonText: qsTr("Don't Close")
        onAccepted: {
            userCorrectionWindow.userClosedWindowButNotFromX = true
            if (userCorrectionWindow.corrModel)
                userCorrectionWindow.corrModel.discard()
            userCorrectionWindow.setWindowVisible(false)
        }
    }
}
