import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image view's ROI family: what the left bar's ROI group opens. The ROI
// import and export actions, the segmentation popup and the isotherms
// popup (made when first opened). Both of the latter stay open while the
// pointer is over the level-and-span histogram, whose isotherm limits are
// dragged there. ROI dialogs of the image view go here.
Item {
    id: roiHost

    // The module view (`ImageryViewModule`) whose popups these are.
    required property Item ivModule
    // The module's level-and-span histogram.
    required property Item histogramStrip

    // Made in turns after the view's, or at once by their buttons (their
    // loaders); null until then.
    readonly property alias roiImportExportPopupLoader: roiImportExportPopupLoader
    readonly property var roiImportExportPopup: roiImportExportPopupLoader.item
    readonly property alias segmentationPopupLoader: segmentationPopupLoader
    readonly property var segmentationPopup: segmentationPopupLoader.item
    readonly property alias isothermsPopupLoader: isothermsPopupLoader

    anchors.fill: parent

    FirstUseLoader {
        id: segmentationPopupLoader
        objectName: "segmentationPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewSegmentationPopup {
            objectName: "segmentationPopup"
            parent: roiHost.ivModule.app ? roiHost.ivModule.app.Overlay.overlay : roiHost.ivModule
            backend: roiHost.ivModule.backend
            documentModel: roiHost.ivModule.documentModel
            imageryViewModuleModel: roiHost.ivModule.model
            closePolicy: roiHost.histogramStrip.containsMouse ? Popup.CloseOnEscape
                                                              : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        }
    }

    FirstUseLoader {
        id: isothermsPopupLoader
        sourceComponent: ImageryViewIsothermsPopup {
            objectName: "isothermsPopup"
            parent: roiHost.ivModule.app ? roiHost.ivModule.app.Overlay.overlay : roiHost.ivModule
            backend: roiHost.ivModule.backend
            documentModel: roiHost.ivModule.documentModel
            imageryViewModuleModel: roiHost.ivModule.model
            closePolicy: roiHost.histogramStrip.containsMouse ? Popup.CloseOnEscape
                                                              : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        }
    }

    FirstUseLoader {
        id: roiImportExportPopupLoader
        objectName: "roiImportExportPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewRoiImportExportPopup {
            objectName: "roiImportExportPopup"
            parent: roiHost.ivModule.app ? roiHost.ivModule.app.Overlay.overlay : roiHost.ivModule
            backend: roiHost.ivModule.backend
            documentModel: roiHost.ivModule.documentModel
        }
    }
}
