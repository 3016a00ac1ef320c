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

    // The three popups are made in the turns after the view's, or at once
    // by their first opener (their loaders); each reads null until made.
    readonly property alias tabularActionsPopupLoader: tabularActionsPopupLoader
    readonly property var imageryViewTabularActionsPopup: tabularActionsPopupLoader.item
    readonly property alias plotActionsPopupLoader: plotActionsPopupLoader
    readonly property var imageryViewPlotActionsPopup: plotActionsPopupLoader.item
    readonly property var imageryViewGenericPlotRoisPopup: genericPlotRoisPopupLoader.item
    readonly property alias roiStatPopupLoader: roiStatPopupLoader

    anchors.fill: parent

    FirstUseLoader {
        id: tabularActionsPopupLoader
        objectName: "tabularActionsPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewTabularActionsPopup {
            objectName: "imageryViewTabularActionsPopup"
            parent: analysisHost.ivModule.hostedPopupParent
            backend: analysisHost.ivModule.backend
            documentModel: analysisHost.ivModule.documentModel
            genericPlotRoisPopup: genericPlotRoisPopupLoader.make()
        }
    }

    FirstUseLoader {
        id: plotActionsPopupLoader
        objectName: "plotActionsPopupLoader"
        makeWhenIdle: true
        sourceComponent: ImageryViewPlotActionsPopup {
            objectName: "imageryViewPlotActionsPopup"
            parent: analysisHost.ivModule.hostedPopupParent
            genericPlotRoisPopup: genericPlotRoisPopupLoader.make()
            plotRoisStatPopupVisible: !roiStatPopupLoader.shown
            temporalPlotEnabled: analysisHost.ivModule.safeGetIsLive() || analysisHost.ivModule.isMultipleFrameFile()
        }
    }

    // Made with the first of the two action popups.
    FirstUseLoader {
        id: genericPlotRoisPopupLoader
        objectName: "genericPlotRoisPopupLoader"
        sourceComponent: ImageryViewGenericPlotRoisPopup {
            objectName: "imageryViewGenericPlotRoisPopup"
            parent: analysisHost.ivModule.hostedPopupParent
            backend: analysisHost.ivModule.backend
            ivmModel: analysisHost.ivModule.model
            statPopupLoader: roiStatPopupLoader
            onCloseActionsPlotRoisPopups: analysisHost.ivModule.closeActionAndPlotPopups()
        }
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
