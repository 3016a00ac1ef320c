import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image view's analysis family: the popups that start analysis
// modules from the picture. The table and plot actions, the one ROI
// chooser both hand over to, and the statistic popup the chooser opens
// (made at its first hand-over). The module's `closeActionAndPlotPopups()`
// closes the chain once a module is placed. Popups that start modules of
// the document go here.
Item {
    id: analysisHost

    // The module view (`ImageryViewModule`) whose popups these are.
    required property Item ivModule

    readonly property alias imageryViewTabularActionsPopup: imageryViewTabularActionsPopup
    readonly property alias imageryViewPlotActionsPopup: imageryViewPlotActionsPopup
    readonly property alias imageryViewGenericPlotRoisPopup: imageryViewGenericPlotRoisPopup
    readonly property alias roiStatPopupLoader: roiStatPopupLoader

    anchors.fill: parent

    ImageryViewTabularActionsPopup {
        id: imageryViewTabularActionsPopup
        objectName: "imageryViewTabularActionsPopup"
        parent: analysisHost.ivModule.hostedPopupParent
        backend: analysisHost.ivModule.backend
        documentModel: analysisHost.ivModule.documentModel
        genericPlotRoisPopup: imageryViewGenericPlotRoisPopup
    }

    ImageryViewPlotActionsPopup {
        id: imageryViewPlotActionsPopup
        objectName: "imageryViewPlotActionsPopup"
        parent: analysisHost.ivModule.hostedPopupParent
        genericPlotRoisPopup: imageryViewGenericPlotRoisPopup
        plotRoisStatPopupVisible: !roiStatPopupLoader.shown
        temporalPlotEnabled: analysisHost.ivModule.safeGetIsLive() || analysisHost.ivModule.isMultipleFrameFile()
    }

    ImageryViewGenericPlotRoisPopup {
        id: imageryViewGenericPlotRoisPopup
        objectName: "imageryViewGenericPlotRoisPopup"
        parent: analysisHost.ivModule.hostedPopupParent
        backend: analysisHost.ivModule.backend
        ivmModel: analysisHost.ivModule.model
        statPopupLoader: roiStatPopupLoader
        onCloseActionsPlotRoisPopups: analysisHost.ivModule.closeActionAndPlotPopups()
    }

    // Made when the ROI chooser first hands a ROI over.
    FirstUseLoader {
        id: roiStatPopupLoader
        objectName: "roiStatPopupLoader"
        sourceComponent: ImageryViewGenericPlotRoisStatPopup {
            objectName: "imageryViewGenericPlotRoisStatPopup"
            parent: analysisHost.ivModule.hostedPopupParent
            backend: analysisHost.ivModule.backend
            ivmModel: analysisHost.ivModule.model
            onCloseActionsPlotRoisPopups: analysisHost.ivModule.closeActionAndPlotPopups()
        }
    }
}
