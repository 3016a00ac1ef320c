import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorcamui

// The page of one reference source: while the camera waits for the source
// it shows how to present it; while it acquires the source's frames, or
// the extra frames that find twinkling pixels, a message, the frame
// counter and a busy indicator; in every other state nothing. It only
// reads the model; the window's buttons move it on.
ColumnLayout {
    id: form

    required property ImageryViewModuleModel imageryViewModuleModel
    required property Qorir.DocumentModel documentModel
    required property int nucStateToWaitOn
    required property int nucStateToAcquireOn

    readonly property UserCorrectionModel corrModel: documentModel && documentModel.realtime
                                                     && documentModel.realtime.userCorrection
                                                     ? documentModel.realtime.userCorrection : null
    readonly property bool waitingOnSource: corrModel !== null && corrModel.nucState === nucStateToWaitOn
    readonly property bool acqSourceInProgress: corrModel !== null && corrModel.nucState === nucStateToAcquireOn
    readonly property bool acqTwinklerInProgress: corrModel !== null
                                                  && corrModel.nucState === UserCorrectionModel.ACQUIRE_TWINKLER_SOURCE
    readonly property int fontPixelSize: 18

    function getText() {
        let first = ""
        if (acqSourceInProgress)
            //: Busy: the camera collects images for a non-uniformity correction.
            first = qsTr("Acquiring frames for NUC")
        else if (acqTwinklerInProgress)
            //: Busy: the camera collects images to find pixels that fluctuate too much.
            first = qsTr("Acquiring frames for twinklers")
        //: The preset line; its argument is the preset's index.
        return first + "\n" + qsTr("Preset %1").arg(corrModel ? String(corrModel.currentPreset) : "")
    }

    // The current preset's frame, "?" where the model's list has no status
    // entry for it.
    function safeGetCurrentFrame() {
        if (!corrModel || !(acqSourceInProgress || acqTwinklerInProgress))
            return "?"
        const presets = corrModel.nucPresets
        const index = corrModel.currentPreset
        if (!presets || index < 0 || presets.rowCount() <= index)
            return "?"
        const entry = presets.at(index)
        if (!entry || !(entry instanceof UserCorrectionBadPixelStatusModel))
            return "?"
        return entry.curFrame
    }

    function safeGetText() {
        if (acqSourceInProgress)
            return safeGetCurrentFrame() + " / " + corrModel.numFrames
        if (acqTwinklerInProgress)
            return safeGetCurrentFrame() + " / " + corrModel.twinklerNumFrames
        return ""
    }

    anchors.fill: parent

    HowToAcquireExample {
        objectName: "howToAcquireExample"
        Layout.alignment: Qt.AlignHCenter
        visible: form.waitingOnSource
    }

    Item {
        objectName: "progressArea"
        Layout.preferredWidth: 300
        Layout.preferredHeight: 120
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
        visible: form.acqSourceInProgress || form.acqTwinklerInProgress

        Text {
            id: messageText
            objectName: "messageText"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: form.fontPixelSize
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            text: form.getText()
        }
        Text {
            id: frameCountText
            objectName: "frameCountText"
            anchors.top: messageText.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 18
            color: "white"
            text: form.safeGetText()
        }
        BusyIndicator {
            objectName: "busyIndicator"
            anchors.top: frameCountText.bottom
            anchors.topMargin: 18
            anchors.horizontalCenter: parent.horizontalCenter
            width: 3 * form.fontPixelSize
            height: 3 * form.fontPixelSize
            padding: 0
            running: true
            visible: parent.visible
        }
    }
}
