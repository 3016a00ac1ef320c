import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The alignment wizard's point pairs: the infrared and the visible image
// side by side, each with its points (or, matching features, its mask
// rectangle), and the aligned preview beside them. A finished drag or a
// nudge writes the image's points to the alignment model, which computes
// the alignment again; the preview follows the model's aligned image.
// Manufacturing mode adds the parameter row; the display options below the
// images are the fusion settings' preferences.
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend
    required property var whatToConsiderInfoDialog
    required property int windowHeight
    required property int originalPaletteIndex
    required property int grayscalePaletteIndex

    readonly property AlignmentModel alignment: documentModel ? documentModel.alignment : null
    // The preferences, each read once here: a read goes to the store.
    readonly property var blixSettings: backend ? backend.appSettingsModel.blixSettingsModel : null
    readonly property bool showAlignedPreview: blixSettings ? blixSettings.showAlignedPreview : false
    readonly property bool showAlignmentPoints: blixSettings ? blixSettings.showAlignmentPoints : false
    readonly property bool useColorBlindSafePoints: blixSettings ? blixSettings.useColorBlindSafePoints : false
    readonly property bool extendCrosshairs: blixSettings ? blixSettings.extendCrosshairs : false
    readonly property int crosshairThickness: blixSettings ? blixSettings.crosshairThickness : 1

    readonly property int method: alignment ? alignment.method : AlignmentModel.ALIGN_POINTS
    readonly property bool pointsEditable: method === AlignmentModel.ALIGN_POINTS && showPointsSwitch.checked
    readonly property bool anyMaximized: irNavBar.maximized || visNavBar.maximized || alignedNavBar.maximized

    property alias irAlignWindowMaximized: irNavBar.maximized
    property alias visAlignWindowMaximized: visNavBar.maximized
    property alias alignedAlignWindowMaximized: alignedNavBar.maximized
    property int windowHeaderHeight: 32
    property int topButtonWidth: 26
    property int topButtonHeight: 26
    property int textPixelSize: 14
    property int iconPixelSize: 20
    property int alignWindowWidth: showAlignedPreviewSwitch.checked ? width / 3 - 11 : width / 2 - 11
    property int maximizedAlignWindowWidth: width - 22
    //: The link that opens the advice on placing points.
    property string whatToConsiderTxText: qsTr("What to consider while placing points")

    // A text of a numeric field as a number, by the language's rules (see
    // the method page): the model takes what it gives.
    function fieldNumber(text) {
        return Number(text)
    }

    function formatted(name, digits) {
        return alignment ? Number(alignment[name]).toFixed(digits) : ""
    }

    function zoomStep(view) {
        return view.actualZoom >= 5.0 ? 0.5 : view.actualZoom >= 3.0 ? 0.2 : 0.1
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        RowLayout {
            objectName: "imageRow"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                id: irAlignWindow
                objectName: "irAlignWindow"
                color: "#111111"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !visNavBar.maximized && !alignedNavBar.maximized

                AlignmentImageViewNavBar {
                    id: irNavBar
                    objectName: "irNavBar"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    implicitWidth: maximized ? item.maximizedAlignWindowWidth : item.alignWindowWidth
                    implicitHeight: item.windowHeaderHeight
                    imageView: irImageView
                    name: item.alignment ? item.alignment.irDisplayName : ""
                    alignWindowWidth: item.alignWindowWidth
                    maximizedWidth: item.maximizedAlignWindowWidth
                    topButtonWidth: item.topButtonWidth
                    topButtonHeight: item.topButtonHeight
                    iconPixelSize: item.iconPixelSize
                    showBlixOptions: false
                }
                AlignmentImageView {
                    id: irImageView
                    objectName: "irImageView"
                    property double zoomFactor: item.zoomStep(irImageView)
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    anchors.topMargin: 36
                    anchors.bottomMargin: 4
                    image: item.documentModel ? item.documentModel.irImage : item.backend.dummyImage
                    points: item.alignment ? item.alignment.irPoints : []
                    maskRoi: item.alignment ? item.alignment.irMaskRoi : Qt.rect(0, 0, 0, 0)
                    interactive: item.pointsEditable
                    maskRoiEnabled: item.method === AlignmentModel.ALIGN_FEATURES
                    showPoints: item.showAlignmentPoints
                    showCrosshairsThroughPoints: item.extendCrosshairs
                    crosshairThickness: item.crosshairThickness
                    useColorBlindSafeCrosshairs: item.useColorBlindSafePoints
                    onPointsChanged: if (item.alignment) item.alignment.irPoints = points
                    onMaskRoiChanged: if (item.alignment) item.alignment.irMaskRoi = maskRoi
                    onZoomChanged: if (irNavBar.zoomEditInProgress) irNavBar.zoomEditInProgress = false
                }
            }

            Rectangle {
                id: visAlignWindow
                objectName: "visAlignWindow"
                color: "#111111"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !irNavBar.maximized && !alignedNavBar.maximized

                AlignmentImageViewNavBar {
                    id: visNavBar
                    objectName: "visNavBar"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    implicitWidth: maximized ? item.maximizedAlignWindowWidth : item.alignWindowWidth
                    implicitHeight: item.windowHeaderHeight
                    imageView: visibleImageView
                    name: item.alignment ? item.alignment.visDisplayName : ""
                    alignWindowWidth: item.alignWindowWidth
                    maximizedWidth: item.maximizedAlignWindowWidth
                    topButtonWidth: item.topButtonWidth
                    topButtonHeight: item.topButtonHeight
                    iconPixelSize: item.iconPixelSize
                    showBlixOptions: false
                }
                AlignmentImageView {
                    id: visibleImageView
                    objectName: "visibleImageView"
                    property double zoomFactor: item.zoomStep(visibleImageView)
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    anchors.topMargin: 36
                    anchors.bottomMargin: 4
                    image: item.documentModel ? item.documentModel.visibleImage : item.backend.dummyImage
                    points: item.alignment ? item.alignment.visiblePoints : []
                    maskRoi: item.alignment ? item.alignment.visMaskRoi : Qt.rect(0, 0, 0, 0)
                    interactive: item.pointsEditable
                    maskRoiEnabled: item.method === AlignmentModel.ALIGN_FEATURES
                    showPoints: item.showAlignmentPoints
                    showCrosshairsThroughPoints: item.extendCrosshairs
                    crosshairThickness: item.crosshairThickness
                    useColorBlindSafeCrosshairs: item.useColorBlindSafePoints
                    onPointsChanged: if (item.alignment) item.alignment.visiblePoints = points
                    onMaskRoiChanged: if (item.alignment) item.alignment.visMaskRoi = maskRoi
                    onZoomChanged: if (visNavBar.zoomEditInProgress) visNavBar.zoomEditInProgress = false
                }
            }

            Rectangle {
                id: alignedAlignWindow
                objectName: "alignedAlignWindow"
                color: "#111111"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !irNavBar.maximized && !visNavBar.maximized && item.showAlignedPreview

                AlignmentImageViewNavBar {
                    id: alignedNavBar
                    objectName: "alignedNavBar"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    implicitWidth: maximized ? item.maximizedAlignWindowWidth : item.alignWindowWidth
                    implicitHeight: item.windowHeaderHeight
                    imageView: alignedImageView
                    //: A display title.
                    name: qsTr("Aligned Data")
                    alignWindowWidth: item.alignWindowWidth
                    maximizedWidth: item.maximizedAlignWindowWidth
                    topButtonWidth: item.topButtonWidth
                    topButtonHeight: item.topButtonHeight
                    iconPixelSize: item.iconPixelSize
                    showBlixOptions: true
                    fusionMode: item.alignment ? item.alignment.fusionMode : 2
                    fusionBlend: item.alignment ? item.alignment.fusionBlend : 0
                    fusionAlpha: item.alignment ? item.alignment.fusionAlpha : 0
                    // The user's choice in the bar replaces its binding: the
                    // model takes it, and the bar follows the model again.
                    onFusionModeChanged: {
                        if (!item.alignment)
                            return
                        item.alignment.fusionMode = fusionMode
                        fusionMode = Qt.binding(() => item.alignment ? item.alignment.fusionMode : 2)
                    }
                    onFusionBlendChanged: {
                        if (!item.alignment)
                            return
                        item.alignment.fusionBlend = fusionBlend
                        fusionBlend = Qt.binding(() => item.alignment ? item.alignment.fusionBlend : 0)
                    }
                    onFusionAlphaChanged: {
                        if (!item.alignment)
                            return
                        item.alignment.fusionAlpha = fusionAlpha
                        fusionAlpha = Qt.binding(() => item.alignment ? item.alignment.fusionAlpha : 0)
                    }
                }
                AlignmentImageView {
                    id: alignedImageView
                    objectName: "alignedImageView"
                    property double zoomFactor: item.zoomStep(alignedImageView)
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    anchors.topMargin: 36
                    anchors.bottomMargin: 4
                    image: item.alignment ? item.alignment.alignedImage : item.backend.dummyImage
                    interactive: false
                    onZoomChanged: if (alignedNavBar.zoomEditInProgress) alignedNavBar.zoomEditInProgress = false
                }
            }
        }

        RowLayout {
            id: paramsRowLayout
            objectName: "paramsRowLayout"
            visible: !item.anyMaximized && item.alignment !== null && item.alignment.mfgMode

            Label {
                objectName: "targetDistanceLabel"
                //: The distance from the camera to the target, in metres.
                text: qsTr("Target Distance (m):")
            }
            TextField {
                objectName: "targetDistanceTextField"
                Layout.preferredWidth: 76
                text: item.formatted("targetDistance", 3)
                onEditingFinished: if (item.alignment) item.alignment.targetDistance = item.fieldNumber(text)
            }
            Button {
                id: paramsPopupButton
                objectName: "paramsPopupButton"
                //: Short for parameters.
                text: qsTr("Params")
                checkable: false
                checked: paramsPopup.visible
                onClicked: paramsPopup.visible ? paramsPopup.close() : paramsPopup.open()
            }
            Label {
                Layout.leftMargin: 20
                text: qsTr("Algorithm & Threshold:")
            }
            ComboBox {
                objectName: "featureAlgorithmComboBox"
                model: ["SIFT", "BRISK", "ORB"]
                currentIndex: item.alignment ? item.alignment.featureAlgorithm : 0
                onActivated: (index) => { if (item.alignment) item.alignment.featureAlgorithm = index }
            }
            TextField {
                objectName: "featureThresholdTextField"
                text: item.alignment ? Number(item.alignment.featureThreshold).toFixed(2) : "0.00"
                onEditingFinished: if (item.alignment) item.alignment.featureThreshold = item.fieldNumber(text)
            }
            Button {
                objectName: "calculateButton"
                Layout.leftMargin: 20
                text: qsTr("Calculate")
                onClicked: item.alignment.calculateAlignment()
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 10
            }
        }

        RowLayout {
            Layout.fillHeight: false

            Switch {
                id: showAlignedPreviewSwitch
                objectName: "showAlignedPreviewSwitch"
                visible: !item.anyMaximized
                Layout.rightMargin: 8
                text: qsTr("Show aligned preview image")
                checked: item.showAlignedPreview
                onToggled: item.blixSettings.showAlignedPreview = checked
            }
            Switch {
                objectName: "showGrayscalePaletteSwitch"
                visible: !item.anyMaximized
                Layout.leftMargin: 20
                Layout.rightMargin: 8
                text: qsTr("Use IR Grayscale Palette")
                checked: item.documentModel !== null && item.documentModel.paletteIndex === item.grayscalePaletteIndex
                onToggled: item.documentModel.paletteIndex = checked ? item.grayscalePaletteIndex : item.originalPaletteIndex
            }
        }

        RowLayout {
            Layout.rightMargin: 8

            Switch {
                id: showPointsSwitch
                objectName: "showPointsSwitch"
                text: qsTr("Show alignment points")
                checked: item.showAlignmentPoints
                onToggled: item.blixSettings.showAlignmentPoints = checked
            }
        }

        RowLayout {
            Switch {
                objectName: "useColorBlindSafeCrosshairsSwitch"
                Layout.leftMargin: 22
                enabled: showPointsSwitch.checked
                //: Colours that people with colour blindness tell apart more easily.
                text: qsTr("Color Blind Safe")
                checked: item.useColorBlindSafePoints
                onToggled: item.blixSettings.useColorBlindSafePoints = checked
            }
            Switch {
                id: showCrosshairsThroughPointsSwitch
                objectName: "showCrosshairsThroughPointsSwitch"
                Layout.leftMargin: 22
                enabled: showPointsSwitch.checked
                text: qsTr("Extend crosshairs")
                checked: item.extendCrosshairs
                onToggled: item.blixSettings.extendCrosshairs = checked
            }
            Label {
                objectName: "crosshairThicknessLabel"
                Layout.leftMargin: 22
                enabled: showPointsSwitch.checked && showCrosshairsThroughPointsSwitch.checked
                font.pixelSize: showCrosshairsThroughPointsSwitch.font.pixelSize
                //: The thickness of the crosshair lines.
                text: qsTr("Thickness (%1 px)").arg(item.crosshairThickness)
            }
            Slider {
                objectName: "crosshairThicknessSlider"
                Layout.preferredWidth: 170
                enabled: showPointsSwitch.checked && showCrosshairsThroughPointsSwitch.checked
                from: 1
                to: 10
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: item.crosshairThickness
                onMoved: item.blixSettings.crosshairThickness = Math.round(value)
            }
            Item {
                Layout.fillWidth: true
            }
        }

        AdviceLinkLabel {
            objectName: "whatToConsiderLink"
            Layout.topMargin: 6
            Layout.rightMargin: 10
            visible: !item.anyMaximized
            font.pixelSize: item.textPixelSize
            linkText: item.whatToConsiderTxText
            dialog: item.whatToConsiderInfoDialog
        }
    }

    Popup {
        id: paramsPopup
        objectName: "paramsPopup"
        x: paramsPopupButton.x + 7
        y: paramsRowLayout.y - height + 5

        enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
        exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

        GridLayout {
            columns: 2

            Repeater {
                id: popupRows
                model: [
                    { label: qsTr("IR Pixel Pitch (um):"), property: "irPixelPitch", digits: 1 },
                    { label: qsTr("IR Focal Length (mm):"), property: "irFocalLength", digits: 1 },
                    { label: qsTr("Vis Pixel Pitch (um):"), property: "visPixelPitch", digits: 1 },
                    { label: qsTr("Vis Focal Length (mm):"), property: "visFocalLength", digits: 1 },
                    { label: qsTr("Mount Offset X (mm):"), property: "mountOffsetX", digits: 3 },
                    { label: qsTr("Mount Offset Y (mm):"), property: "mountOffsetY", digits: 3 },
                    { label: qsTr("Mount Offset Z (mm):"), property: "mountOffsetZ", digits: 3 }
                ]
                delegate: Label {
                    required property var modelData
                    required property int index
                    Layout.row: index
                    Layout.column: 0
                    text: modelData.label
                }
            }
            Repeater {
                model: popupRows.model
                delegate: TextField {
                    required property var modelData
                    required property int index
                    objectName: modelData.property + "PopupField"
                    Layout.row: index
                    Layout.column: 1
                    Layout.preferredWidth: 76
                    text: item.formatted(modelData.property, modelData.digits)
                    onEditingFinished: {
                        if (item.alignment)
                            item.alignment[modelData.property] = item.fieldNumber(text)
                    }
                }
            }
            Button {
                objectName: "updateButton"
                Layout.row: 7
                Layout.columnSpan: 2
                Layout.fillWidth: true
                text: qsTr("Update")
                onClicked: item.alignment.calculateAlignmentGeometric()
            }
            Button {
                objectName: "calculateMountButton"
                Layout.row: 8
                Layout.columnSpan: 2
                Layout.fillWidth: true
                text: qsTr("Calculate Mount")
                onClicked: item.alignment.calculateMountOffset()
            }
        }
    }
}
