import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The image view's left bar: the minimap, the zoom block (the percentage
// opening the zoom editor, the fit button), the ROI import and export
// button, the segmentation and isotherm buttons and the configuration
// button. The minimap and the fit button give way by the module's height
// (the module's `showVerticalItem`); the buttons open the popups of the
// display and ROI hosts.
Rectangle {
    id: leftBar
    objectName: "leftBarRectangle"

    // The module view (`ImageryViewModule`) whose bar this is.
    required property Item ivModule
    // The module's picture, colour bar and scrub bar.
    required property RoiImageView pictureView
    required property Item colorBar
    required property Item scrubBar
    // The hosts whose popups the bar opens.
    required property ImageryViewDisplayHost displayHost
    required property ImageryViewRoiHost roiHost

    // The parts the module's height rules measure and show.
    readonly property alias leftBarColumnLayout: leftBarColumnLayout
    readonly property alias minimap: minimap
    readonly property alias zoomPercentageRectangle: zoomPercentageRectangle
    readonly property alias zoomResetButton: zoomResetButton
    readonly property alias roiActionsRectangle: roiActionsRectangle
    readonly property alias segIsoRectangle: segIsoRectangle
    readonly property alias isothermsButton: isothermsButton
    readonly property alias viewOptionsRectangle: viewOptionsRectangle

    z: 5
    Layout.preferredWidth: 68
    Layout.fillHeight: true
    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
    visible: !isNaN(leftBar.pictureView.actualZoom)
    enabled: leftBar.ivModule.liveModel().allButtonsEnabled && !leftBar.colorBar.maxOrMinEditInProgress
             && !leftBar.scrubBar.editInProgress
    opacity: leftBar.colorBar.maxOrMinEditInProgress ? 0.4 : 1.0

    ColumnLayout {
        id: leftBarColumnLayout
        spacing: 2

        ImageryViewMinimap {
            id: minimap
            objectName: "minimap"
            Layout.topMargin: 0
            Layout.bottomMargin: 0
            Layout.leftMargin: 4
            Layout.preferredHeight: 54
            Layout.maximumHeight: 54
            Layout.preferredWidth: 60
            Layout.maximumWidth: 60
            visible: leftBar.ivModule.showVerticalItem(minimap)
            backend: leftBar.ivModule.backend
            document: leftBar.ivModule.liveModel().documentModel
            roiImageView: leftBar.pictureView
            opacity: leftBar.enabled ? 1.0 : 0.2
        }

        Rectangle {
            id: zoomPercentageRectangle
            objectName: "zoomPercentageRectangle"
            readonly property int fitButtonHeight: 30
            readonly property int fullHeight: 60
            readonly property int shortHeight: fullHeight - fitButtonHeight
            radius: 3
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: "black"
            Layout.leftMargin: 4
            Layout.topMargin: minimap.visible ? 0 : 3
            Layout.preferredWidth: 60
            Layout.preferredHeight: leftBar.ivModule.showVerticalItem(zoomResetButton) ? fullHeight : shortHeight
            opacity: leftBar.enabled ? 1.0 : 0.2

            Rectangle {
                id: zoomPercentageViewEditRectangle
                color: "transparent"
                border.width: 0
                z: 2
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: 30

                Button {
                    id: zoomPercentageButton
                    objectName: "zoomPercentageButton"
                    highlighted: leftBar.displayHost.zoomActionsPopupLoader.shown
                    anchors.fill: parent
                    anchors.margins: 1
                    hoverEnabled: true
                    padding: 0
                    function percentText() {
                        return String(Math.round(leftBar.pictureView.actualZoom * 100))
                    }
                    contentItem: Label {
                        objectName: "zoomPercentageLabel"
                        anchors.fill: parent
                        text: isNaN(leftBar.pictureView.actualZoom) ? "" : zoomPercentageButton.percentText() + "%"
                        color: ZyloColors.cameraBarForegroundColor
                        font.pixelSize: 16
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: 4
                        border.width: 1
                        border.color: "#FFFFFF"
                        color: zoomPercentageButton.pressed
                               || (zoomPercentageButton.hovered && zoomPercentageButton.highlighted) ? "#555555"
                               : (zoomPercentageButton.hovered || zoomPercentageButton.highlighted) ? "#333333"
                               : "#000000"
                    }
                    ToolTip.text: qsTr("Edit Zoom Percentage (10% - 1000%)")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    ToolTip.timeout: 2000
                    onClicked: {
                        const zoomActionsPopup = leftBar.displayHost.zoomActionsPopupLoader.make()
                        if (leftBar.ivModule.app)
                            App.placePopup(zoomActionsPopup, () => App.findXYToPlacePopupRightOfButton(
                                               zoomActionsPopup, leftBar.ivModule, zoomPercentageViewEditRectangle,
                                               zoomPercentageRectangle.Layout.preferredWidth, 2))
                        zoomActionsPopup.originalZoom = leftBar.ivModule.documentModel
                                ? leftBar.ivModule.documentModel.imageViewZoom : 0
                        zoomActionsPopup.zoomTextFieldText = zoomActionsPopup.percentText()
                        zoomActionsPopup.open()
                    }
                }
            }

            Button {
                id: zoomResetButton
                objectName: "zoomResetButton"
                anchors.top: zoomPercentageViewEditRectangle.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: zoomPercentageRectangle.fitButtonHeight
                visible: leftBar.ivModule.showVerticalItem(zoomResetButton)
                hoverEnabled: true
                padding: 0
                contentItem: Text {
                    objectName: "zoomResetGlyph"
                    text: "\uf0b2"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: leftBar.ivModule.sidebarButtonFontAwesomePixelSize
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: !leftBar.ivModule.documentModel || leftBar.ivModule.documentModel.imageViewZoom === 0
                           ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
                }
                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: 3
                    color: zoomResetButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4)
                                                   : "transparent"
                }
                ToolTip.text: qsTr("Zoom to Fit")
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                onClicked: {
                    if (leftBar.ivModule.documentModel)
                        leftBar.ivModule.documentModel.imageViewZoom = 0
                }
            }
        }

        Rectangle {
            id: roiActionsRectangle
            objectName: "roiActionsRectangle"
            Layout.leftMargin: 4
            Layout.preferredWidth: 60
            Layout.preferredHeight: 36
            radius: 3
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: "black"
            enabled: leftBar.ivModule.liveModel().allButtonsEnabled

            LeftBarButton {
                id: roiActionsButton
                objectName: "roiActionsButton"
                width: 54
                anchors.centerIn: parent
                popup: leftBar.roiHost.roiImportExportPopup
                tip: qsTr("ROI Import and Export Actions")
                iconData: RoiImportExportActionsIcon {
                    objectName: "roiImportExportActionsIcon"
                    iconColor: roiActionsButton.selected ? ZyloColors.zyloAccentBlue
                                                         : ZyloColors.cameraBarForegroundColor
                }
                tipTimeout: 2000
                onClicked: {
                    const roiImportExportPopup = leftBar.roiHost.roiImportExportPopupLoader.make()
                    App.togglePlacedPopup(roiImportExportPopup, () => App.findXYToPlacePopupRightOfButton(
                                              roiImportExportPopup, leftBar.ivModule, roiActionsRectangle, -2, 0))
                }
            }
        }

        Rectangle {
            id: segIsoRectangle
            objectName: "segIsoRectangle"
            Layout.leftMargin: 4
            Layout.preferredWidth: 60
            Layout.preferredHeight: 36
            radius: 3
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: "black"
            enabled: leftBar.ivModule.liveModel().allButtonsEnabled

            LeftBarButton {
                id: segmentationButton
                objectName: "segmentationButton"
                width: 30
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 1
                popup: leftBar.roiHost.segmentationPopup
                activeColorWhileClosed: !!leftBar.roiHost.segmentationPopup
                                        && leftBar.roiHost.segmentationPopup.safeGetEnabled()
                iconData: SegmentationIcon {
                    objectName: "segmentationIcon"
                    anchors.centerIn: parent
                    iconColor: segmentationButton.safeGetIconColor()
                }
                tip: qsTr("Segmentation")
                onClicked: {
                    const segmentationPopup = leftBar.roiHost.segmentationPopupLoader.make()
                    leftBar.ivModule.placeBesideModule(segmentationPopup, segIsoRectangle)
                    leftBar.ivModule.dimOtherFrames()
                    segmentationPopup.open()
                }
            }

            LeftBarButton {
                id: isothermsButton
                objectName: "isothermsButton"
                readonly property int numIsotherms: leftBar.ivModule.liveModel().isothermsModel
                                                    ? leftBar.ivModule.liveModel().isothermsModel.isothermStringList.length : 0
                width: 30
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 1
                popup: leftBar.roiHost.isothermsPopupLoader.item
                activeColorWhileClosed: numIsotherms > 0
                iconData: IsothermsIcon {
                    objectName: "isothermsIcon"
                    anchors.centerIn: parent
                    numIsotherms: isothermsButton.numIsotherms
                    iconColor: isothermsButton.safeGetIconColor()
                }
                tip: qsTr("Isotherm ROIs")
                function toggleIsothermPopupShown() {
                    const isotherms = leftBar.ivModule.liveModel().isothermsModel
                    const isothermsPopupLoader = leftBar.roiHost.isothermsPopupLoader
                    if (isothermsPopupLoader.shown) {
                        isothermsPopupLoader.item.close()
                        if (isotherms)
                            isotherms.popupVisible = false
                        return
                    }
                    const popup = isothermsPopupLoader.make()
                    if (leftBar.ivModule.app)
                        popup.parent = leftBar.ivModule.app.Overlay.overlay
                    leftBar.ivModule.placeBesideModule(popup, segIsoRectangle)
                    leftBar.ivModule.dimOtherFrames()
                    popup.open()
                }
                onClicked: toggleIsothermPopupShown()
            }
        }

        Rectangle {
            id: viewOptionsRectangle
            objectName: "viewOptionsRectangle"
            Layout.leftMargin: 4
            Layout.preferredWidth: 60
            Layout.preferredHeight: 36
            radius: 3
            color: ZyloColors.cameraBarBackgroundColor
            border.width: 1
            border.color: "black"
            enabled: leftBar.ivModule.liveModel().allButtonsEnabled

            LeftBarButton {
                id: viewOptionsButton
                objectName: "viewOptionsButton"
                width: 54
                anchors.centerIn: parent
                popup: leftBar.displayHost.viewConfigPopupLoader.item
                glyph: "\uf0ad"
                tip: qsTr("Configure")
                onClicked: {
                    const popup = leftBar.displayHost.viewConfigPopupLoader.make()
                    leftBar.ivModule.placeBesideModule(popup, viewOptionsRectangle)
                    popup.open()
                }
            }
        }
    }

    // A left-bar button: its glyph blue while its popup is open (and its
    // tooltip withheld), green while its feature is on and the popup closed.
    component LeftBarButton: Button {
        id: leftBarButton
        property var popup: null
        property string glyph: ""
        property string tip: ""
        property int tipTimeout: -1
        property bool activeColorWhileClosed: false
        readonly property bool selected: popup ? popup.visible : false
        function safeGetIconColor() {
            if (selected)
                return ZyloColors.zyloAccentBlue
            if (activeColorWhileClosed)
                return ZyloColors.corvixAccentGreen
            return ZyloColors.cameraBarForegroundColor
        }
        height: 30
        padding: 0
        hoverEnabled: true
        ToolTip.text: tip
        ToolTip.visible: hovered && !selected
        ToolTip.delay: 500
        ToolTip.timeout: tipTimeout
        // A drawn icon in place of the glyph, placed in the content area.
        property alias iconData: iconHolder.data
        contentItem: Item {
            Item {
                id: iconHolder
                anchors.fill: parent
            }
            Text {
                objectName: "glyph"
                anchors.centerIn: parent
                visible: leftBarButton.glyph !== ""
                text: leftBarButton.glyph
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: leftBar.ivModule.sidebarButtonFontAwesomePixelSize
                color: leftBarButton.safeGetIconColor()
            }
        }
        background: Rectangle {
            color: leftBarButton.hovered ? "#33ffffff" : "transparent"
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 5
                visible: leftBarButton.selected
                color: ZyloColors.zyloAccentBlue
            }
        }
    }
}
