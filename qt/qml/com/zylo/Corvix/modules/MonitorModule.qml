import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle as Style
import "../controls/imageryViewStaticButtons/ControllerPlacement.js" as ControllerPlacement

// The view of a monitor module, made by its module model in the module's
// frame: one stream of its document (1 the visible stream, any other value
// the infrared one) in an image view of its own, beside a narrow bar with
// the zoom panel (the percentage with its inline editor, zoom in, zoom out,
// fit) and, for a live document, the gear that reaches the stream's camera
// controller: its popup here, its window or the camera controller module
// that holds it.
FocusScope {
    id: monitorModule
    objectName: "monitorModule"
    anchors.fill: parent

    required property MonitorModuleModel model
    required property MonitorModuleModel moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    // The window view that shows the module, null while a link is missing.
    readonly property var app: moduleModel && moduleModel.frame && moduleModel.frame.tab && moduleModel.frame.tab.window
                               ? moduleModel.frame.tab.window.windowView : null
    readonly property DocumentModel documentModel: moduleModel ? moduleModel.documentModel : null
    readonly property int sidebarButtonFontAwesomePixelSize: 20

    readonly property bool visibleStream: !!moduleModel && moduleModel.stream === 1
    // Re-read only when the module's document changes.
    readonly property ImageryViewModuleModel imageryViewModel: moduleModel ? moduleModel.imageryViewModuleModel : null
    readonly property Item streamControllerView: !imageryViewModel ? null
                                                 : visibleStream ? imageryViewModel.visibleControllerView
                                                                 : imageryViewModel.irControllerView
    // -1 when it cannot be read, which counts as not in a popup.
    readonly property int streamControllerLocation: !imageryViewModel ? -1
                                                    : visibleStream ? imageryViewModel.visibleCameraControllerLocation
                                                                    : imageryViewModel.irCameraControllerLocation
    // The tab whose other frames this module's popup dims, null while none.
    property QtObject dimmedTab: null

    // The zoom in effect as a whole percentage, halves upward.
    function zoomPercentText() {
        return String(Math.round(imageView.actualZoom * 100))
    }

    // The text as the field's validator reads it, in the validator's locale,
    // so that digits the locale groups ("1.000" in German) give their number
    // and never NaN; NaN for text that is no number.
    function fieldNumber() {
        const text = zoomTextField.text
        let value = NaN
        try {
            value = Number.fromLocaleString(zoomValidator.locale === "" ? Qt.locale() : Qt.locale(zoomValidator.locale),
                                            text)
        } catch (e) {
            value = Number(text)
        }
        return value
    }

    // Only a finite zoom reaches the view.
    function applyZoom(value) {
        if (isFinite(value))
            imageView.zoom = value
    }

    function applyFieldText() {
        const value = fieldNumber()
        if (isFinite(value))
            applyZoom(value / 100)
    }

    function refillFieldWhileEditing() {
        if (zoomPercentageRectangle.editInProgress)
            zoomTextField.text = zoomPercentText()
    }

    // sign +1 zooms in, -1 out, by the step of the zoom in effect, cut down
    // to hundredths.
    function zoomStep(sign) {
        const a = imageView.actualZoom
        const f = imageView.zoomFactor
        const value = sign > 0 ? Math.floor((a + f * a) * 100) / 100 : Math.floor((a - f * a) * 100) / 100
        applyZoom(value)
        refillFieldWhileEditing()
    }

    function streamCameraModel() {
        const realtime = documentModel ? documentModel["realtime"] : undefined
        if (!realtime)
            return null
        return (visibleStream ? realtime.visibleCameraModel : realtime.cameraModel) || null
    }

    function controllerPopupClosePolicy() {
        const realtime = documentModel ? documentModel["realtime"] : undefined
        const camera = streamCameraModel()
        if (realtime && realtime.connected && camera && camera.allowedToCloseController === false)
            return Popup.NoAutoClose
        return Popup.CloseOnEscape | Popup.CloseOnPressOutside
    }

    function placer() {
        return app && app.findCoordsForPopupInsideModule !== undefined ? app : App
    }

    function emitShowInWindow() {
        const ivm = imageryViewModel
        if (!ivm)
            return
        if (visibleStream)
            ivm.showVisibleCameraControllerInWindow()
        else
            ivm.showIRCameraControllerInWindow()
    }

    // A view that goes while its popup dims the tab would leave the other
    // frames dimmed and taking no input.
    Component.onDestruction: {
        if (dimmedTab)
            dimmedTab.clearDimmingOnAllFrames()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: monitorSidebar
            objectName: "monitorSidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: 68
            color: "#111111"

            ColumnLayout {
                id: sidebarColumnLayout
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right

                Rectangle {
                    id: zoomPercentageRectangle
                    objectName: "zoomPercentageRectangle"

                    property bool editInProgress: false
                    property real originalZoom: 1.0

                    Layout.topMargin: 4
                    Layout.leftMargin: 4
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: zoomResetButton.visible ? 90 : 60
                    radius: 4
                    color: ZyloColors.cameraBarBackgroundColor
                    border.width: 1
                    border.color: "black"
                    opacity: parent.enabled ? 1.0 : 0.2

                    Rectangle {
                        id: zoomPercentageViewEditRectangle
                        objectName: "zoomPercentageViewEditRectangle"
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        height: 30
                        z: 2
                        color: "transparent"
                        border.width: 0

                        Button {
                            id: zoomPercentageButton
                            objectName: "zoomPercentageButton"
                            anchors.fill: parent
                            anchors.margins: 1
                            visible: !zoomPercentageRectangle.editInProgress
                            hoverEnabled: true
                            ToolTip.text: qsTr("Edit Zoom Percentage (10% - 1000%)")
                            ToolTip.visible: hovered
                            ToolTip.delay: 500
                            ToolTip.timeout: 2000
                            contentItem: Label {
                                objectName: "zoomPercentageLabel"
                                text: monitorModule.zoomPercentText() + "%"
                                textFormat: Text.PlainText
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
                                       : zoomPercentageButton.hovered ? "#333333"
                                       : zoomPercentageButton.highlighted ? "#333333" : "#000000"
                            }
                            onClicked: {
                                zoomPercentageRectangle.originalZoom = imageView.zoom
                                zoomTextField.text = monitorModule.zoomPercentText()
                                zoomPercentageRectangle.editInProgress = true
                                zoomTextField.focus = true
                                zoomTextField.forceActiveFocus()
                            }
                        }

                        TextField {
                            id: zoomTextField
                            objectName: "zoomTextField"
                            property int growWidthToRightBy: 40
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.leftMargin: 1
                            anchors.topMargin: 1
                            width: zoomPercentageViewEditRectangle.width + growWidthToRightBy
                            height: 28
                            z: 5
                            visible: zoomPercentageRectangle.editInProgress
                            enabled: zoomPercentageRectangle.editInProgress
                            validator: IntValidator {
                                id: zoomValidator
                                bottom: 10
                                top: 1000
                            }
                            horizontalAlignment: Text.AlignHCenter
                            color: "#FFFFFF"
                            font.pixelSize: 16
                            selectByMouse: true
                            selectionColor: "#000080"
                            background: Rectangle {
                                objectName: "zoomTextFieldBackground"
                                color: "#000000"
                                radius: 4
                                border.width: 1
                                border.color: zoomTextField.acceptableInput ? "#FFFFFF" : "red"
                                Label {
                                    anchors.right: parent.right
                                    anchors.rightMargin: 5
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "%"
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: 16
                                }
                            }
                            // The image follows the typing.
                            onTextChanged: {
                                if (acceptableInput)
                                    monitorModule.applyFieldText()
                            }
                            Keys.onPressed: event => {
                                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && acceptableInput) {
                                    zoomPercentageRectangle.editInProgress = false
                                    event.accepted = true
                                }
                            }
                        }
                    }

                    // The strip the accept and cancel buttons stand on, over
                    // the image beside the field.
                    Rectangle {
                        objectName: "zoomEditStrip"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.topMargin: 0
                        width: zoomTextField.width + 100
                        height: zoomPercentageViewEditRectangle.height + 1
                        z: 1
                        color: "black"
                        radius: 4
                        visible: zoomPercentageRectangle.editInProgress
                        enabled: zoomPercentageRectangle.editInProgress

                        RowLayout {
                            id: setZoomButtonsRowLayout
                            anchors.fill: parent
                            spacing: 5

                            Item {
                                Layout.fillWidth: true
                            }
                            Button {
                                id: setZoomButton
                                objectName: "setZoomButton"
                                Layout.fillHeight: true
                                Layout.topMargin: 2
                                Layout.bottomMargin: 2
                                Layout.preferredWidth: 40
                                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                                Layout.leftMargin: 10
                                topPadding: 0
                                bottomPadding: 0
                                enabled: zoomTextField.acceptableInput
                                contentItem: Style.Text {
                                    text: "\uf00c"
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: 16
                                    color: ZyloColors.corvixAccentGreen
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                                onClicked: {
                                    monitorModule.applyFieldText()
                                    zoomPercentageRectangle.editInProgress = false
                                }
                            }
                            Button {
                                id: cancelZoomButton
                                objectName: "cancelZoomButton"
                                Layout.fillHeight: true
                                Layout.topMargin: 2
                                Layout.bottomMargin: 2
                                Layout.preferredWidth: 40
                                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                                Layout.rightMargin: 7
                                topPadding: 0
                                bottomPadding: 0
                                contentItem: Style.Text {
                                    text: "\uf00d"
                                    font.family: ZyloFonts.fontAwesome.name
                                    font.pixelSize: 16
                                    color: ZyloColors.corvixAccentRed
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                                // Exactly the zoom the editor opened on, fit
                                // mode included.
                                onClicked: {
                                    imageView.zoom = zoomPercentageRectangle.originalZoom
                                    zoomPercentageRectangle.editInProgress = false
                                }
                            }
                        }
                    }

                    SidebarGlyphButton {
                        id: zoomInButton
                        objectName: "zoomInButton"
                        anchors.top: zoomPercentageViewEditRectangle.bottom
                        anchors.left: parent.left
                        anchors.leftMargin: 1
                        width: 30
                        height: 30
                        tip: qsTr("Zoom In")
                        glyph: "\uf067"
                        enabled: imageView.actualZoom < 10
                        onClicked: monitorModule.zoomStep(1)
                    }
                    SidebarGlyphButton {
                        id: zoomOutButton
                        objectName: "zoomOutButton"
                        anchors.top: zoomPercentageViewEditRectangle.bottom
                        anchors.right: parent.right
                        anchors.rightMargin: 1
                        width: 30
                        height: 30
                        tip: qsTr("Zoom Out")
                        glyph: "\uf068"
                        enabled: imageView.actualZoom > 0.1
                        onClicked: monitorModule.zoomStep(-1)
                    }
                    SidebarGlyphButton {
                        id: zoomResetButton
                        objectName: "zoomResetButton"
                        anchors.top: zoomInButton.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        height: 30
                        tip: qsTr("Zoom to Fit")
                        glyph: "\uf0b2"
                        glyphColor: imageView.zoom === 0 ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
                        onClicked: {
                            imageView.zoom = 0
                            monitorModule.refillFieldWhileEditing()
                        }
                    }
                }

                Button {
                    id: visibleCameraControllerButton
                    objectName: "visibleCameraControllerButton"
                    text: "ctrl"
                    implicitWidth: 60
                    Layout.leftMargin: 4
                    visible: !!(monitorModule.documentModel && monitorModule.documentModel.isLive)
                    enabled: monitorModule.streamControllerView !== null
                    hoverEnabled: true
                    ToolTip.text: qsTr("Camera Controller")
                    ToolTip.delay: 500
                    ToolTip.visible: hovered && !visibleCameraControllerPopup.visible

                    // Connected to the popup's aboutToHide only while the
                    // popup it opened dims the other frames. A view torn down
                    // with the popup open undims the tab itself.
                    function clearDimming() {
                        if (!visibleCameraControllerPopup || !monitorModule)
                            return
                        visibleCameraControllerPopup.aboutToHide.disconnect(visibleCameraControllerButton, clearDimming)
                        const tab = monitorModule.dimmedTab
                                    || (monitorModule.moduleModel && monitorModule.moduleModel.frame
                                        ? monitorModule.moduleModel.frame.tab : null)
                        monitorModule.dimmedTab = null
                        if (tab)
                            tab.clearDimmingOnAllFrames()
                    }

                    onClicked: {
                        const m = monitorModule.moduleModel
                        const ivm = monitorModule.imageryViewModel
                        if (!m || !ivm)
                            return
                        const location = monitorModule.streamControllerLocation
                        if (location === ImageryViewModuleModel.IN_WINDOW) {
                            monitorModule.emitShowInWindow()
                            return
                        }
                        if (location === ImageryViewModuleModel.IN_MODULE) {
                            monitorModule.backend.highlightModule(
                                        monitorModule.backend.findModelOfCameraControlFromDocument(m.documentModel,
                                                                                                  m.stream))
                            return
                        }
                        const view = monitorModule.streamControllerView
                        if (!view)
                            return
                        const popup = visibleCameraControllerPopup
                        if (visibleCameraControllerButton.Overlay.overlay)
                            popup.parent = visibleCameraControllerButton.Overlay.overlay
                        ControllerPlacement.moveInto(monitorModule.backend, view, visibleCameraControllerPopupContainer,
                                                     () => view.parent)
                        popup.width = view.implicitWidth + 2
                        popup.height = view.implicitHeight + visTitleLabel.height
                        const frame = m.frame
                        if (ControllerPlacement.frameHasNoNeighbourSide(frame)) {
                            App.togglePlacedPopup(popup, () => monitorModule.placer().findCoordsForPopupInsideModule(
                                                      popup, monitorModule, visibleCameraControllerButton,
                                                      Qt.AlignBottom | Qt.AlignRight,
                                                      Qt.point(-visibleCameraControllerButton.width, 4)))
                            return
                        }
                        const rule = () => monitorModule.placer().findXYToPlacePopupOutsideOfModule(popup, monitorModule,
                                                                                                    frame)
                        if (popup.visible) {
                            App.togglePlacedPopup(popup, rule)
                            return
                        }
                        popup.aboutToHide.connect(visibleCameraControllerButton, clearDimming)
                        App.togglePlacedPopup(popup, rule)
                        if (frame.tab) {
                            monitorModule.dimmedTab = frame.tab
                            frame.tab.dimAllFramesExcept(frame)
                        }
                    }

                    contentItem: Style.Text {
                        id: visibleCameraControllerButtonText
                        objectName: "visibleCameraControllerButtonText"
                        anchors.fill: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: monitorModule.sidebarButtonFontAwesomePixelSize
                        text: "\uf013"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: visibleCameraControllerPopup.visible
                               || monitorModule.streamControllerLocation !== ImageryViewModuleModel.IN_POPUP
                               ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
                    }
                    background: ModeButtonBackgroundRectangle {
                        selected: visibleCameraControllerPopup.visible
                        rounded: true
                        flat: false
                    }
                }
            }
        }

        // Below the side bar, so that the zoom editor, wider than the bar,
        // draws over the image.
        Rectangle {
            objectName: "monitorImageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "black"
            z: -1

            AlignmentImageView {
                id: imageView
                objectName: "monitorImageView"
                // The relative step of Zoom In and Zoom Out at the zoom in
                // effect.
                property double zoomFactor: actualZoom < 3.0 ? 0.1 : actualZoom < 5.0 ? 0.2 : 0.5
                anchors.fill: parent
                // Written only: the image has no change signal.
                image: !monitorModule.documentModel ? monitorModule.backend.dummyImage
                       : monitorModule.visibleStream ? monitorModule.documentModel.visibleImage
                                                     : monitorModule.documentModel.irImage
            }
        }
    }

    Popup {
        id: visibleCameraControllerPopup
        objectName: "visibleCameraControllerPopup"
        padding: 0
        parent: monitorModule.app && monitorModule.app.Overlay ? monitorModule.app.Overlay.overlay : monitorModule
        modal: false
        dim: false
        closePolicy: monitorModule.controllerPopupClosePolicy()
        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
        background: Rectangle {
            color: "black"
            border.width: 1
            border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
        }

        contentItem: Item {
            Rectangle {
                anchors.fill: parent
                color: "black"
                border.width: 1
                border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
            }
            Label {
                id: visTitleLabel
                objectName: "visTitleLabel"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                height: 38
                text: monitorModule.visibleStream ? qsTr("Visible Camera Controller") : qsTr("Camera Controller")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 16
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                background: Item {
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        height: 1
                        border.width: 0
                        color: ZyloColors.cameraBarBackgroundColor
                    }
                }

                PopupHeaderButton {
                    id: visModularizeControllerButton
                    objectName: "visModularizeControllerButton"
                    anchors.right: visPopOutControllerButton.left
                    glyph: "\uf14c"
                    tip: qsTr("Place in a layout frame")
                    onClicked: {
                        visibleCameraControllerPopup.close()
                        const m = monitorModule.moduleModel
                        monitorModule.backend.beginNewCameraControllerModuleInsertOnAllTabs(m ? m.documentModel : null,
                                                                                          m ? m.stream : 0)
                    }
                }
                PopupHeaderButton {
                    id: visPopOutControllerButton
                    objectName: "visPopOutControllerButton"
                    anchors.right: parent.right
                    glyph: "\uf2d2"
                    tip: qsTr("Pop out to a window")
                    onClicked: {
                        visibleCameraControllerPopup.close()
                        monitorModule.emitShowInWindow()
                    }
                }
            }
            Item {
                id: visibleCameraControllerPopupContainer
                objectName: "visibleCameraControllerPopupContainer"
                anchors.top: visTitleLabel.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 1
                anchors.right: parent.right
            }
        }
    }

    component SidebarGlyphButton: Button {
        id: glyphButton
        property string tip: ""
        property string glyph: ""
        property color glyphColor: ZyloColors.cameraBarForegroundColor
        flat: true
        hoverEnabled: true
        padding: 0
        ToolTip.text: tip
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.timeout: 2000
        contentItem: Style.Text {
            text: glyphButton.glyph
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: monitorModule.sidebarButtonFontAwesomePixelSize
            color: glyphButton.glyphColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    component PopupHeaderButton: Button {
        id: headerButton
        property string glyph: ""
        property string tip: ""
        y: 5
        width: 28
        height: 28
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
        background: Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 3
            color: headerButton.hovered ? "#48484F" : "transparent"
        }
        contentItem: Style.Text {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: headerButton.glyph
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            color: !headerButton.enabled ? "#888888" : headerButton.hovered ? ZyloColors.zyloAccentBlue : "#FAFAFA"
        }
    }
}
