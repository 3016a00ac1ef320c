import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle
import "MovableButtons.js" as MovableButtons

// Opens the image enhancement. Its background flashes five times when the
// colour bar has switched the level-and-span mode.
PopupLoaderButton {
    id: imageEnhancementButton
    objectName: "ImageEnhancementButton"

    required property Item ivModule
    required property ImageryViewModuleModel ivModuleModel
    readonly property alias changedIndicatorRunning: imageEnhancementChangedIndicatorAnimation.running

    function togglePopup() {
        MovableButtons.togglePlacedByFrame(App, imageEnhancementButton.Overlay.overlay, imageEnhancementButton,
                                           popupLoader.make(),
                                           ivModule, ivModuleModel, 30, 0)
    }

    // A second start while it runs neither restarts nor lengthens it.
    function showChangedIndicatorAnimation() {
        imageEnhancementChangedIndicatorAnimation.start()
    }

    padding: 0
    hoverEnabled: true
    ToolTip.text: qsTr("Image Enhancement")
    ToolTip.visible: hovered && !popupShown && enabled
    ToolTip.delay: 500

    onClicked: togglePopup()

    contentItem: Text {
        id: imageEnhancementButtonText
        objectName: "imageEnhancementButtonText"
        text: "\uf1de"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: App.primaryButtonFontAwesomePixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: imageEnhancementButton.popupShown ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
    }

    background: ModeButtonBackgroundRectangle {
        id: imageEnhancementBackground
        objectName: "imageEnhancementBackground"
        selected: imageEnhancementButton.popupShown
        // The rule the flash writes over; put back once the flash is over,
        // so the background does not keep the bar colour until the next
        // hover.
        readonly property color ruleColor: parentHovered ? "#13ffffff" : flat ? "transparent" : "#3B3B43"
        color: ruleColor

        SequentialAnimation on color {
            id: imageEnhancementChangedIndicatorAnimation
            loops: 5
            running: false
            alwaysRunToEnd: true
            ColorAnimation {
                from: ZyloColors.zyloAccentBlue
                to: ZyloColors.cameraBarBackgroundColor
                duration: 1000
            }
            onStopped: imageEnhancementBackground.color = Qt.binding(() => imageEnhancementBackground.ruleColor)
        }
    }
}
