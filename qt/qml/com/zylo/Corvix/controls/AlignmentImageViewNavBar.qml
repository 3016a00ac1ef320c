import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The header strip over an alignment image view: its title, the zoom in
// per cent (editable), zoom out, zoom in, fit, the fusion settings (where
// the host shows them) and maximize or restore. The bar writes the view's
// zoom and keeps its maximized state and fusion settings as its own
// properties: a host binds them, and learns of the user's choice through
// their change signals (a choice replaces the host's binding).
Rectangle {
    id: bar

    required property AlignmentImageView imageView
    required property string name
    required property int alignWindowWidth
    required property int maximizedWidth
    required property int topButtonWidth
    required property int topButtonHeight
    required property int iconPixelSize
    property bool imageryAvailable: true
    property bool maximized: false
    property bool showBlixOptions: false
    property int fusionMode: 2
    property double fusionAlpha: 0
    property double fusionBlend: 0
    property alias zoomEditInProgress: alignedZoomEditButton.editInProgress
    property alias zoomEditButtonDesignedShortWidth: alignedZoomEditButton.designedShortWidth

    readonly property int rowWidth: maximized ? maximizedWidth : alignWindowWidth
    readonly property bool fusionButtonShown: showBlixOptions && !zoomEditInProgress

    // The relative step from the scale in use: larger as the picture grows.
    function zoomStep(actual) {
        return actual >= 5.0 ? 0.5 : actual >= 3.0 ? 0.2 : 0.1
    }

    // A step out or in from the scale in use, rounded down to hundredths;
    // the view keeps the zoom within its range.
    function zoomBy(direction) {
        const actual = imageView.actualZoom
        imageView.zoom = Math.floor((actual + direction * zoomStep(actual) * actual) * 100) / 100
    }

    color: "#272727"

    component IconButton: Button {
        Layout.preferredWidth: bar.topButtonWidth
        Layout.preferredHeight: bar.topButtonHeight
        visible: !bar.zoomEditInProgress
        enabled: bar.imageryAvailable
        flat: true
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: bar.iconPixelSize
    }

    RowLayout {
        id: barRowLayout
        objectName: "barRowLayout"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 0
        width: bar.rowWidth
        spacing: 0

        Label {
            id: titleLabel
            objectName: "titleLabel"
            readonly property int notEditingWidth: bar.rowWidth - 6 - 4 * bar.topButtonWidth
                                                   - alignedZoomEditButton.designedShortWidth - 8
                                                   - (bar.fusionButtonShown ? bar.topButtonWidth : 0) - 8 - 3
            readonly property int editInProgressWidth: bar.rowWidth - 6 - alignedZoomEditButton.designedLongWidth - 5
            Layout.preferredWidth: alignedZoomEditButton.editInProgress ? editInProgressWidth : notEditingWidth
            Layout.leftMargin: 6
            text: bar.name
            // A recording's display name: shown as it is.
            textFormat: Text.PlainText
            // The bar of a pane a third of the window wide leaves the title
            // little room beside its buttons: the text gets smaller before
            // it is cut short.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
        }
        Item {
            Layout.fillWidth: true
        }
        BlixZoomPercentageEditButton {
            id: alignedZoomEditButton
            objectName: "alignedZoomEditButton"
            Layout.preferredWidth: editInProgress ? designedLongWidth + 10 : designedShortWidth
            Layout.preferredHeight: designedHeight
            Layout.rightMargin: 0
            visible: bar.imageryAvailable
            alignmentImageView: bar.imageView
        }
        Item {
            objectName: "zoomEditPlaceholder"
            Layout.preferredWidth: alignedZoomEditButton.designedShortWidth
            Layout.preferredHeight: alignedZoomEditButton.designedHeight
            visible: !bar.imageryAvailable
        }
        IconButton {
            id: minusButton
            objectName: "minusButton"
            Layout.leftMargin: 8
            text: "\uf068"
            onClicked: bar.zoomBy(-1)
        }
        IconButton {
            objectName: "plusButton"
            text: "\uf067"
            onClicked: bar.zoomBy(1)
        }
        IconButton {
            objectName: "fitButton"
            text: "\uf0b2"
            onClicked: bar.imageView.zoom = 0
        }
        IconButton {
            id: fusionModePopupButton
            objectName: "fusionModePopupButton"
            visible: bar.fusionButtonShown
            checked: fusionModePopup.visible
            font.pixelSize: bar.iconPixelSize + 1
            text: "\uf1de"
            // Never closes the popup: a press on it while shown is a press
            // outside, which closes it.
            onClicked: {
                if (fusionModePopup.visible)
                    return
                App.placePopup(fusionModePopup, () => Qt.point(bar.width - fusionModePopup.width, bar.height))
                fusionModePopup.open()
            }
        }
        IconButton {
            id: maximizeRestoreButton
            objectName: "maximizeRestoreButton"
            Layout.leftMargin: 8
            Layout.rightMargin: 3
            text: bar.maximized ? "\uf2d2" : "\uf2d0"
            onClicked: bar.maximized = !bar.maximized
        }
    }

    Popup {
        id: fusionModePopup
        objectName: "fusionModePopup"
        modal: false

        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

        contentItem: RowLayout {
            Label {
                Layout.rightMargin: 10
                font.pixelSize: 14
                text: "QUVO/Fusion:"
            }
            ComboBox {
                objectName: "fusionModeComboBox"
                Layout.preferredWidth: 150
                //: A fusion mode of the alignment preview.
                model: [qsTr("Blend"), "QUVO", qsTr("Visible")]
                currentIndex: bar.fusionMode
                onActivated: (index) => bar.fusionMode = index
            }
            Slider {
                objectName: "blendSlider"
                from: 0
                to: 1
                value: bar.fusionBlend
                visible: bar.fusionMode !== 1
                enabled: bar.fusionMode === 0
                onMoved: bar.fusionBlend = value
            }
            Slider {
                objectName: "quvoSlider"
                from: 0
                to: 6
                value: bar.fusionAlpha
                visible: bar.fusionMode === 1
                onMoved: bar.fusionAlpha = value
            }
        }
    }
}
