import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorcamui

// Recomputes the bad pixels from the frames already acquired. For now it
// only asks; the options it will carry are copied in on each opening and
// written back before `accepted` is emitted, so the opener's handler runs
// after the write.
Dialog {
    id: dialog

    required property UserCorrectionModel corrModel

    property bool useFactoryBadPixels: false
    property bool detectADBadPixels: false
    property int adMin: 0
    property int adMax: 0
    property bool detectGainBadPixels: false
    property real gainMin: 0
    property real gainMax: 0
    property bool detectTwinklingPixels: false
    property int twinklingPixelDelta: 0

    function copyIn() {
        if (!corrModel)
            return
        useFactoryBadPixels = corrModel.useFactoryBadPixels
        detectADBadPixels = corrModel.detectADBadPixels
        adMin = corrModel.adMin
        adMax = corrModel.adMax
        detectGainBadPixels = corrModel.detectGainBadPixels
        gainMin = corrModel.gainMin
        gainMax = corrModel.gainMax
        detectTwinklingPixels = corrModel.detectTwinklingPixels
        twinklingPixelDelta = corrModel.twinklingPixelDelta
    }
    function writeBack() {
        if (!corrModel)
            return
        corrModel.useFactoryBadPixels = useFactoryBadPixels
        corrModel.detectADBadPixels = detectADBadPixels
        corrModel.adMin = adMin
        corrModel.adMax = adMax
        corrModel.detectGainBadPixels = detectGainBadPixels
        corrModel.gainMin = gainMin
        corrModel.gainMax = gainMax
        corrModel.detectTwinklingPixels = detectTwinklingPixels
        corrModel.twinklingPixelDelta = twinklingPixelDelta
    }

    title: qsTr("Recompute Bad Pixels")
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: 700
    height: 700
    anchors.centerIn: parent
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }

    onAboutToShow: copyIn()

    contentItem: Text {
        color: "white"
        font.pixelSize: 15
        wrapMode: Text.WordWrap
        text: qsTr("Find the bad pixels again in the frames already acquired?")
    }

    footer: Rectangle {
        implicitHeight: 44
        color: "#22222b"
        RowLayout {
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            Button {
                objectName: "recomputeConfirmButton"
                text: qsTr("Recompute")
                onClicked: {
                    dialog.writeBack()
                    dialog.accept()
                }
            }
            Button {
                objectName: "recomputeCancelButton"
                text: qsTr("Cancel")
                onClicked: dialog.reject()
            }
        }
    }
}
