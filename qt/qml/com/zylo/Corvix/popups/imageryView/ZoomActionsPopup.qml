import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The zoom of one image view: a percentage field that zooms the view at
// once as the user types (whole numbers from 10 to 1000), steps in and out
// that grow with the zoom, zoom to fit, accept and cancel. It edits the
// document's zoom and reads back the zoom in effect from the view. Enter,
// fit, accept and cancel keep where they leave the zoom; any other close
// (Escape, a press outside, the opener) puts back `originalZoom`, the zoom
// the opener took before it filled the field.
Popup {
    id: popup

    required property Backend backend
    required property var documentModel
    // Held for the opener; the popup uses none of its members.
    required property var imageryViewModuleModel
    required property var roiImageView

    property alias zoomTextFieldText: zoomTextField.text
    property int buttonHeight: 28
    property int editPercentageFieldWidth: 101
    property int firstRowButtonWidth: 50
    property int zoomFitButtonWidth: 54
    property int secondRowButtonWidth: 74
    property int iconPixelSize: 20
    property int buttonSpacingBothRows: 4
    property int widthBump: 5
    property int heightBump: 5
    property real originalZoom: 1.0
    property bool keepZoomOnClose: false

    // Whether the field holds a zoom the popup writes: one to four ASCII
    // digits (the validator) from 10 to 1000. Qt's integer validator would
    // also take "+", group separators and leading zeros.
    readonly property bool inputAcceptable: acceptableText(zoomTextField.text)
    // The zoom in effect, or NaN when there is none to step from (no
    // picture).
    readonly property real actualZoom: {
        const zoom = roiImageView ? Number(roiImageView.actualZoom) : NaN
        return isFinite(zoom) && zoom > 0 ? zoom : NaN
    }

    function acceptableText(text) {
        if (!/^[0-9]{1,4}$/.test(text) || (text.length > 1 && text[0] === "0"))
            return false
        const value = parseInt(text, 10)
        return value >= 10 && value <= 1000
    }

    // The step of the zoom buttons at the zoom in effect.
    function zoomFactor() {
        const zoom = actualZoom
        if (zoom < 3.0)
            return 0.1
        if (zoom < 5.0)
            return 0.2
        return 0.5
    }

    // The zoom in effect as the field shows it; empty without one.
    function percentText() {
        const zoom = actualZoom
        return isFinite(zoom) ? String(Math.round(zoom * 100)) : ""
    }

    function writeZoom(zoom) {
        if (documentModel)
            documentModel.imageViewZoom = zoom
    }

    // Steps count in whole tenths, the step chosen from the zoom before the
    // click; the view follows the document at once, so the field reads the
    // zoom the step gave. The document keeps what the step wrote: near the
    // top a step writes past 10, the view shows 10 and the field 1000, and
    // that text is not written back over the step's zoom.
    function stepZoom(up) {
        const zoom = actualZoom
        if (!isFinite(zoom))
            return
        const tenths = Math.floor(zoom * 10)
        const step = Math.floor(zoomFactor() * 10)
        if (up) {
            writeZoom((tenths + step) / 10)
        } else {
            // A zoom of 0 would switch the view to fit.
            const candidate = (tenths - step) / 10
            if (candidate >= 0.1)
                writeZoom(candidate)
        }
        zoomTextField.showingStep = true
        zoomTextField.text = percentText()
        zoomTextField.showingStep = false
    }

    function closeKeeping(zoom) {
        if (zoom !== undefined)
            writeZoom(zoom)
        keepZoomOnClose = true
        close()
    }

    width: widthBump + editPercentageFieldWidth + 2 * firstRowButtonWidth + 2 * firstRowLayout.spacing
           + mainColumnLayout.horizontalMargins
    height: heightBump + 2 * buttonHeight + mainColumnLayout.verticalMargins + 2 * mainColumnLayout.spacing
            + separatorRectangle.Layout.preferredHeight
    padding: 0
    modal: false
    // Opened, it takes the keys, which go to the field.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        objectName: "zoomPopupBackground"
        color: "black"
        border.width: 1
        border.color: ZyloColors.cameraBarBackgroundColor
        radius: 4
    }

    onAboutToShow: {
        backend.fileDropAreaVisible = false
        keepZoomOnClose = false
        zoomTextField.focus = true
        zoomTextField.forceActiveFocus()
    }
    onAboutToHide: {
        backend.fileDropAreaVisible = true
        if (!keepZoomOnClose)
            writeZoom(originalZoom)
    }

    component GlyphButton: Button {
        id: glyphButton
        property string glyph: ""
        property color glyphColor: ZyloColors.cameraBarForegroundColor
        property string tip: ""
        // The field keeps the keys.
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        ToolTip.text: tip
        ToolTip.visible: tip !== "" && hovered
        ToolTip.delay: 500
        ToolTip.timeout: 2000
        contentItem: Text {
            objectName: glyphButton.objectName + "Glyph"
            text: glyphButton.glyph
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: popup.iconPixelSize
            color: glyphButton.glyphColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    ColumnLayout {
        id: mainColumnLayout
        objectName: "zoomMainColumnLayout"
        readonly property int horizontalMargins: anchors.leftMargin + anchors.rightMargin
        readonly property int verticalMargins: anchors.topMargin + anchors.bottomMargin
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: 1
        anchors.leftMargin: 2
        anchors.rightMargin: 2
        spacing: 1

        RowLayout {
            id: firstRowLayout
            Layout.preferredWidth: popup.width
            spacing: popup.buttonSpacingBothRows

            TextField {
                id: zoomTextField
                objectName: "zoomTextField"
                focus: true
                Layout.preferredWidth: popup.editPercentageFieldWidth
                Layout.preferredHeight: popup.buttonHeight
                Layout.leftMargin: 1
                Layout.topMargin: 1
                Layout.bottomMargin: 1
                validator: RegularExpressionValidator { regularExpression: /[0-9]{1,4}/ }
                inputMethodHints: Qt.ImhDigitsOnly
                color: "#FFFFFF"
                font.pixelSize: 16
                horizontalAlignment: TextInput.AlignHCenter
                selectByMouse: true
                selectionColor: "#000080"
                background: Rectangle {
                    objectName: "zoomTextFieldBackground"
                    color: "#000000"
                    radius: 4
                    border.width: 1
                    border.color: popup.inputAcceptable ? "#FFFFFF" : "red"
                    Label {
                        anchors.right: parent.right
                        anchors.rightMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        text: "%"
                        color: "white"
                        font.pixelSize: 16
                    }
                }
                // True while a step shows the zoom it has just written.
                property bool showingStep: false
                // Every other change of the text zooms at once, whoever made
                // it.
                onTextChanged: {
                    if (!showingStep && popup.acceptableText(text))
                        popup.writeZoom(parseInt(text, 10) / 100)
                }
                Keys.onReturnPressed: event => popup.enterPressed(event)
                Keys.onEnterPressed: event => popup.enterPressed(event)
            }

            GlyphButton {
                id: zoomInButton
                objectName: "zoomInButton"
                Layout.preferredWidth: popup.firstRowButtonWidth
                Layout.preferredHeight: popup.buttonHeight
                topPadding: 2
                glyph: "\uf067"
                //: Tooltip of a button that zooms into the image
                tip: qsTr("Zoom In")
                enabled: isFinite(popup.actualZoom) && popup.actualZoom < 10
                onClicked: popup.stepZoom(true)
            }

            GlyphButton {
                id: zoomOutButton
                objectName: "zoomOutButton"
                Layout.preferredWidth: popup.firstRowButtonWidth
                Layout.preferredHeight: popup.buttonHeight
                topPadding: 2
                glyph: "\uf068"
                //: Tooltip of a button that zooms out of the image
                tip: qsTr("Zoom Out")
                enabled: isFinite(popup.actualZoom) && popup.actualZoom > 0.1
                onClicked: popup.stepZoom(false)
            }
        }

        Rectangle {
            id: separatorRectangle
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            border.width: 0
            color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4)
        }

        RowLayout {
            Layout.preferredWidth: popup.width
            spacing: popup.buttonSpacingBothRows

            GlyphButton {
                id: zoomFitButton
                objectName: "zoomFitButton"
                Layout.preferredWidth: popup.zoomFitButtonWidth
                Layout.preferredHeight: popup.buttonHeight
                Layout.leftMargin: 1
                Layout.topMargin: 1
                Layout.bottomMargin: 1
                glyph: "\uf0b2"
                //: Tooltip of a button that fits the image to the module
                tip: qsTr("Zoom to Fit")
                onClicked: popup.closeKeeping(0)
            }

            GlyphButton {
                id: setZoomButton
                objectName: "setZoomButton"
                Layout.preferredWidth: popup.secondRowButtonWidth
                Layout.preferredHeight: popup.buttonHeight
                topPadding: 0
                bottomPadding: 0
                glyph: "\uf00c"
                glyphColor: ZyloColors.corvixAccentGreen
                enabled: popup.inputAcceptable
                onClicked: {
                    if (popup.inputAcceptable)
                        popup.closeKeeping(parseInt(zoomTextField.text, 10) / 100)
                }
            }

            GlyphButton {
                id: cancelZoomButton
                objectName: "cancelZoomButton"
                Layout.preferredWidth: popup.secondRowButtonWidth
                Layout.preferredHeight: popup.buttonHeight
                topPadding: 0
                bottomPadding: 0
                glyph: "\uf00d"
                glyphColor: ZyloColors.corvixAccentRed
                onClicked: popup.closeKeeping(popup.originalZoom)
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }

    // Enter and Return keep the typed zoom, which the text already wrote;
    // refused input lets the key through to the field.
    function enterPressed(event) {
        if (!inputAcceptable) {
            event.accepted = false
            return
        }
        keepZoomOnClose = true
        close()
        event.accepted = true
    }
}
