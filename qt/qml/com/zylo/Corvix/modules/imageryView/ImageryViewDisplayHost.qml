import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import QtQuick.Templates as T

// The image view's display family: how the picture and its values are
// shown. The zoom editor, the view configuration (made when first opened)
// with its help, the palettes, the units and the presets (made in turns
// after the view), and the spot meter that follows the pointer over the
// picture. Display popups of the image view go here.
Item {
    id: displayHost

    // The module view (`ImageryViewModule`) whose popups these are.
    required property Item ivModule
    // The module's picture.
    required property RoiImageView pictureView
    // The left bar's minimap and the level-and-span histogram row, which
    // the view configuration reports hidden when the module has no room.
    required property Item minimapItem
    required property Item histogramRectangle

    // The zoom editor, the units and the presets are made in turns after
    // the view's, or at once by their openers (their loaders); null until
    // then.
    readonly property alias zoomActionsPopupLoader: zoomActionsPopupLoader
    readonly property var zoomActionsPopup: zoomActionsPopupLoader.item
    readonly property alias viewConfigPopupLoader: viewConfigPopupLoader
    // Made in turns after the view (their loaders), or at once by the
    // first opener; null until then.
    readonly property T.Dialog viewConfigHelpDialog: viewConfigHelpDialogLoader.item
    readonly property alias viewConfigHelpDialogLoader: viewConfigHelpDialogLoader
    readonly property T.Popup palettePopup: palettePopupLoader.item
    readonly property alias palettePopupLoader: palettePopupLoader
    readonly property alias unitsPopupLoader: unitsPopupLoader
    readonly property alias presetPopupLoader: presetPopupLoader
    readonly property var presetPopup: presetPopupLoader.item
    readonly property alias spotMeter: spotMeter

    anchors.fill: parent

    // Next to the pointer, on the side with room.
    function placeSpotMeter() {
        const view = pictureView
        const pos = view.hoverPos
        if (pos.x > view.width - (16 + spotMeter.width))
            spotMeter.x = pos.x + view.x - (2 + spotMeter.width)
        else
            spotMeter.x = pos.x + view.x + 16
        if (pos.y > view.height - 48)
            spotMeter.y = pos.y + view.y - (2 + spotMeter.height)
        else
            spotMeter.y = pos.y + view.y + 16
    }

    // On the module, beside the pointer.
    ToolTip {
        id: spotMeter
        objectName: "spotMeter"
        parent: displayHost.ivModule
        x: 0
        y: 0
        visible: false
        delay: 0
        timeout: -1
        closePolicy: Popup.NoAutoClose
        // The value in the unit, then the pixel as (x, y).
        function textFor(unit, value, pos) {
            const app = displayHost.ivModule.app
            const shown = app ? app.precisionByUnitTypeAndField(unit, AppSettingsPrecisionModel.IMG_VIEW_GENERAL, value)
                              : String(value)
            return shown + "\n(" + pos.x + ", " + pos.y + ")"
        }
        function valueText() {
            const doc = displayHost.ivModule.documentModel
            if (!displayHost.ivModule.model || !doc)
                return ""
            return textFor(doc.unit, doc.cursorValue, doc.cursorPos)
        }
        text: valueText()
    }

    FirstUseLoader {
        id: zoomActionsPopupLoader
        objectName: "zoomActionsPopupLoader"
        makeWhenIdle: true
        sourceComponent: ZoomActionsPopup {
            objectName: "zoomActionsPopup"
            parent: displayHost.ivModule.app ? displayHost.ivModule.app.Overlay.overlay : displayHost.ivModule
            backend: displayHost.ivModule.backend
            documentModel: displayHost.ivModule.documentModel
            imageryViewModuleModel: displayHost.ivModule.model
            roiImageView: displayHost.pictureView
        }
    }

    // Made the first time its button opens it.
    FirstUseLoader {
        id: viewConfigPopupLoader
        objectName: "viewConfigPopupLoader"
        sourceComponent: ViewConfigPopup {
            objectName: "viewConfigPopup"
            parent: displayHost.ivModule.app ? displayHost.ivModule.app.Overlay.overlay : displayHost.ivModule
            backend: displayHost.ivModule.backend
            documentModel: displayHost.ivModule.documentModel
            viewConfigModel: displayHost.ivModule ? displayHost.ivModule.liveViewConfig() : null
            minimapIsHidden: !displayHost.ivModule.showVerticalItem(displayHost.minimapItem)
            levelAndSpanHistogramIsHidden: !displayHost.ivModule.showVerticalItem(displayHost.histogramRectangle)
            helpDialog: viewConfigHelpDialogLoader.make()
        }
    }

    FirstUseLoader {
        id: viewConfigHelpDialogLoader
        objectName: "viewConfigHelpDialogLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewConfigHelpDialog {
            objectName: "viewConfigHelpDialog"
            parent: displayHost.ivModule.hostedPopupParent
        }
    }

    FirstUseLoader {
        id: presetPopupLoader
        objectName: "presetPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewPresetPopup {
            objectName: "presetPopup"
            parent: displayHost.ivModule.hostedPopupParent
            documentModel: displayHost.ivModule.documentModel
            onAboutToHide: displayHost.ivModule.clearFrameDimming()
        }
    }

    FirstUseLoader {
        id: unitsPopupLoader
        objectName: "unitsPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewUnitsTemperaturePopup {
            objectName: "unitsPopup"
            parent: displayHost.ivModule.hostedPopupParent
            documentModel: displayHost.ivModule.documentModel
        }
    }

    // Its palette grid is the family's heaviest part.
    FirstUseLoader {
        id: palettePopupLoader
        objectName: "palettePopupLoader"
        makeWhenIdle: true
        sourceComponent: PalettePopup {
            objectName: "palettePopup"
            parent: displayHost.ivModule.hostedPopupParent
            backend: displayHost.ivModule.backend
            model: displayHost.ivModule.model
            onAboutToHide: displayHost.ivModule.clearFrameDimming()
        }
    }
}
