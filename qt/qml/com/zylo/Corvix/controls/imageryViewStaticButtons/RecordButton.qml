import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Steps a live recording along: start, stop (post-trigger frames may
// follow), abort, and after a confirmation terminate. The red glyph tells
// the step and blinks while recording. This edition shows no glyph and no
// marks; the clicks still reach the recorder.
Button {
    id: recordButton

    required property Item ivModule

    readonly property var moduleModel: ivModule ? ivModule.model : null
    readonly property var backend: ivModule ? ivModule.backend : null
    readonly property var record: moduleModel && moduleModel.documentModel ? moduleModel.documentModel["record"] : null
    readonly property bool recording: !!(record && record.recording)

    Layout.preferredWidth: ivModule ? ivModule.primaryButtonWidth : 28
    Layout.fillHeight: true
    padding: 0
    hoverEnabled: true
    ToolTip.text: safeGetToolTipText()
    ToolTip.delay: 500
    ToolTip.visible: hovered && ToolTip.text !== ""

    // Glyph and tooltip by the same rules, in this order.
    function stateIndex() {
        if (!moduleModel || !backend || backend.isPlayer || !moduleModel.documentModel)
            return 0
        if (!recording)
            return 1
        if (record.abortCalled)
            return 2
        if (record.stopCalled)
            return 3
        return 4
    }

    function safeGetToolTipText() {
        switch (stateIndex()) {
        case 1: return qsTr("Start Recording")
        case 2: return qsTr("Terminate Recording (Discard Unwritten Frames)")
        case 3: return qsTr("Abort Recording")
        case 4: return qsTr("Stop Recording")
        }
        return ""
    }

    function setupAndOpenTerminateConfirmation() {
        // Only the application's window view asks.
        const app = ivModule ? ivModule.app : null
        if (!app || typeof app.showConfirmationDialog !== "function")
            return
        const rec = record
        app.showConfirmationDialog({
            title: qsTr("Confirm"),
            text: qsTr("Are you sure you want to terminate the recording? Any data not written to disk will be lost."),
            confirmButtonText: qsTr("Terminate"),
            denyButtonText: qsTr("Don't Terminate")
        }).then(() => {
            if (rec)
                rec.abort()
        }, () => {
            // Not terminated: the recording keeps its abort request.
        })
    }

    onClicked: {
        const rec = record
        if (!rec || !rec.recording) {
            if (rec)
                rec.start()
        } else if (rec.abortCalled) {
            setupAndOpenTerminateConfirmation()
        } else if (rec.stopCalled) {
            rec.abort()
            ivModule.showRecInfoPopup()
        } else {
            rec.stop()
            if (rec.status && (rec.status.posttriggerEnabled || rec.status.posttriggerRecording))
                ivModule.showRecInfoPopup()
        }
    }

    contentItem: Text {
        id: recordingIconText
        objectName: "recordingIconText"
        anchors.fill: parent
        function safeGetText() {
            switch (recordButton.stateIndex()) {
            case 1: return "\uf111"
            case 2: return "\uf146"
            case 3: return "\uf0c8"
            case 4: return "\uf28d"
            }
            return ""
        }
        text: safeGetText()
        textFormat: Text.PlainText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: recordButton.ivModule ? recordButton.ivModule.primaryButtonFontAwesomePixelSize : 22
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: "red"

        SequentialAnimation on color {
            id: blinkAnimation
            objectName: "recordBlinkAnimation"
            loops: Animation.Infinite
            alwaysRunToEnd: true
            running: !!(recordButton.backend && !recordButton.backend.isPlayer && recordButton.recording)
            ColorAnimation { from: "red"; to: ZyloColors.cameraBarForegroundColor; duration: 200 }
            ColorAnimation { from: ZyloColors.cameraBarForegroundColor; to: "red"; duration: 500 }
            PauseAnimation { duration: 800 }
        }
    }
    background: ModeButtonBackgroundRectangle {
        selected: !!(recordButton.backend && !recordButton.backend.isPlayer && recordButton.recording)
    }
}
