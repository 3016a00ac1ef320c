import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Every ROI shape the image views draw, a column per shape family, with two
// tools beside them: show or hide all ROIs, and the editing of the points of
// polygons and multi-segment lines. A shape sets the drawing mode of every
// image view and becomes its family's remembered shape; the area under the
// buttons names and explains the button under the pointer. The host places
// it and opens or closes it.
Popup {
    id: popup

    required property Backend backend
    property int buttonColumnWidth: 30
    property int buttonRowHeight: 40

    // Null-safe reads: the root object may go before the popup does.
    readonly property int documentCount: backend ? backend.corvixModel.documents.size : 0
    readonly property int safeRoiMode: backend ? backend.roiMode : -1
    readonly property bool safeShowAllRois: backend ? backend.showAllRois : true

    // What every shape button and the points tool end with.
    function commonRoiSelectionActions() {
        backend.showAllRois = true
        popup.close()
    }

    // A shape chosen: the mode, then its family's remembered shape, the
    // same value M both times.
    function chooseShape(mode, family) {
        backend.roiMode = mode
        const families = backend.roiFamilySelectorsModel
        switch (family) {
        case RoiFamilySelectorsModel.ROI_CURSOR_FAMILY: families.cursorFamilySelectedRoiType = mode; break
        case RoiFamilySelectorsModel.ROI_LINE_FAMILY: families.lineFamilySelectedRoiType = mode; break
        case RoiFamilySelectorsModel.ROI_ROUND_FAMILY: families.roundFamilySelectedRoiType = mode; break
        case RoiFamilySelectorsModel.ROI_POLYGON_FAMILY: families.polygonFamilySelectedRoiType = mode; break
        }
        commonRoiSelectionActions()
    }

    // The buttons in the order their names and descriptions are looked up.
    readonly property var describedButtons: [spotButton, lineButton, ellipseButton, rectangleButton,
        measurementCursorButton, multiLineButton, circleButton, squareButton, crosshairsButton, freehandButton,
        polygonButton, showHideRoisButton, addRemovePointsButton]

    function hoveredButton() {
        for (const button of describedButtons) {
            if (button.hovered)
                return button
        }
        return null
    }

    width: 230
    height: 360
    padding: 0

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    component ShapeButton: Button {
        id: shapeButton
        property int mode: 0
        property int family: 0
        property string shapeName
        property string description
        Layout.preferredWidth: popup.buttonColumnWidth
        Layout.preferredHeight: popup.buttonRowHeight
        padding: 0
        focusPolicy: Qt.NoFocus
        background: ModeButtonBackgroundRectangle {}
        onClicked: popup.chooseShape(mode, family)
    }

    Item {
        anchors.fill: parent
        anchors.margins: 0

        GridLayout {
            id: shapeButtonsGridLayout
            objectName: "shapeButtonsGridLayout"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 0
            columns: 4
            rows: 3
            rowSpacing: 0
            columnSpacing: 0
            width: popup.buttonColumnWidth * 4
            height: popup.buttonRowHeight * 3

            ShapeButton {
                id: spotButton
                objectName: "spotButton"
                mode: RoiImageView.ADD_CURSOR
                family: RoiFamilySelectorsModel.ROI_CURSOR_FAMILY
                //: Name of the spot ROI shape, shown when the user hovers its button in the ROI shapes popup
                shapeName: qsTr("Cursor")
                //: Description of the cursor ROI shape in the ROI shapes popup
                description: qsTr("1 pixel measurement.")
                contentItem: CursorRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: lineButton
                objectName: "lineButton"
                mode: RoiImageView.ADD_LINE
                family: RoiFamilySelectorsModel.ROI_LINE_FAMILY
                //: Name of the line ROI shape, shown when the user hovers its button in the ROI shapes popup
                shapeName: qsTr("Line")
                //: Description of the line ROI shape in the ROI shapes popup
                description: qsTr("Single line segment, 1 pixel wide.")
                contentItem: LineRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: ellipseButton
                objectName: "ellipseButton"
                mode: RoiImageView.ADD_ELLIPSE
                family: RoiFamilySelectorsModel.ROI_ROUND_FAMILY
                //: Name of the ellipse ROI shape, shown when the user hovers its button in the ROI shapes popup
                shapeName: qsTr("Ellipse")
                //: Description of the ellipse and rectangle ROI shapes in the ROI shapes popup
                description: qsTr("Height and width are independent.")
                contentItem: EllipseRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: rectangleButton
                objectName: "rectangleButton"
                mode: RoiImageView.ADD_RECT
                family: RoiFamilySelectorsModel.ROI_POLYGON_FAMILY
                //: Name of the rectangle ROI shape, shown when the user hovers its button in the ROI shapes popup
                shapeName: qsTr("Rectangle")
                //: Description of the ellipse and rectangle ROI shapes in the ROI shapes popup
                description: qsTr("Height and width are independent.")
                contentItem: RectangleRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: measurementCursorButton
                objectName: "measurementCursorButton"
                mode: RoiImageView.ADD_MEASUREMENT_CURSOR
                family: RoiFamilySelectorsModel.ROI_CURSOR_FAMILY
                //: Name of the 3x3 pixel cursor ROI shape in the ROI shapes popup
                shapeName: qsTr("Measurement Cursor")
                //: Description of the measurement cursor ROI shape in the ROI shapes popup
                description: qsTr("3x3 pixels in a square.")
                contentItem: MeasurementCursorRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: multiLineButton
                objectName: "multiLineButton"
                mode: RoiImageView.ADD_MULTI_LINE
                family: RoiFamilySelectorsModel.ROI_LINE_FAMILY
                //: Name of the multi-segment line ROI shape in the ROI shapes popup
                shapeName: qsTr("Multi-segment Line")
                //: Description of the multi-segment line ROI shape in the ROI shapes popup
                description: qsTr("Multiple line segments, 1 pixel wide. Left click to create new segments, right click to finish.")
                contentItem: MultiLineRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: circleButton
                objectName: "circleButton"
                mode: RoiImageView.ADD_CIRCLE
                family: RoiFamilySelectorsModel.ROI_ROUND_FAMILY
                //: Name of the circle ROI shape, shown when the user hovers its button in the ROI shapes popup
                shapeName: qsTr("Circle")
                //: Description of the circle and square ROI shapes in the ROI shapes popup
                description: qsTr("Height and width stay equal during resizing.")
                contentItem: CircleRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: squareButton
                objectName: "squareButton"
                mode: RoiImageView.ADD_SQUARE
                family: RoiFamilySelectorsModel.ROI_POLYGON_FAMILY
                //: Name of the square ROI shape, shown when the user hovers its button in the ROI shapes popup
                shapeName: qsTr("Square")
                //: Description of the circle and square ROI shapes in the ROI shapes popup
                description: qsTr("Height and width stay equal during resizing.")
                contentItem: SquareRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: crosshairsButton
                objectName: "crosshairsButton"
                mode: RoiImageView.ADD_CROSSHAIR
                family: RoiFamilySelectorsModel.ROI_CURSOR_FAMILY
                //: Name of the crosshairs ROI shape in the ROI shapes popup
                shapeName: qsTr("Crosshairs Cursor")
                //: Description of the crosshairs ROI shape in the ROI shapes popup
                description: qsTr("1 pixel measurement. Shown as the intersection of two lines across the entire view.")
                contentItem: CrosshairRoiShapeIcon { iconColor: "white" }
            }
            Button {
                id: nothingHereButton
                objectName: "nothingHereButton"
                Layout.preferredWidth: popup.buttonColumnWidth
                Layout.preferredHeight: popup.buttonRowHeight
                enabled: false
                padding: 0
                background: ModeButtonBackgroundRectangle {}
                contentItem: Rectangle { color: "transparent" }
            }
            ShapeButton {
                id: freehandButton
                objectName: "freehandButton"
                mode: RoiImageView.ADD_FREEHAND
                family: RoiFamilySelectorsModel.ROI_ROUND_FAMILY
                //: Name of the freehand ROI shape in the ROI shapes popup
                shapeName: qsTr("Freehand")
                //: Description of the freehand ROI shape in the ROI shapes popup
                description: qsTr("Hand drawn shape. Left click, hold, and drag to draw. Release to finish.")
                contentItem: FreehandRoiShapeIcon { iconColor: "white" }
            }
            ShapeButton {
                id: polygonButton
                objectName: "polygonButton"
                mode: RoiImageView.ADD_POLYGON
                family: RoiFamilySelectorsModel.ROI_POLYGON_FAMILY
                //: Name of the polygon ROI shape in the ROI shapes popup
                shapeName: qsTr("Polygon")
                //: Description of the polygon ROI shape in the ROI shapes popup
                description: qsTr("Custom polygon. Left click and drag to add first vertex. Right click to finish.")
                contentItem: PolygonRoiShapeIcon { iconColor: "white" }
            }
        }

        Rectangle {
            id: horizontalBorderRectangle
            anchors.top: shapeButtonsGridLayout.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: ZyloColors.cameraBarBackgroundColor
        }
        Rectangle {
            id: verticalBorderRectangle
            anchors.left: shapeButtonsGridLayout.right
            anchors.top: parent.top
            anchors.bottom: horizontalBorderRectangle.top
            width: 1
            color: ZyloColors.cameraBarBackgroundColor
        }

        Button {
            id: showHideRoisButton
            objectName: "showHideRoisButton"
            //: Name of the tool in the ROI shapes popup that shows or hides the ROIs of every image
            readonly property string shapeName: qsTr("Show/Hide All ROIs")
            //: Description of the show/hide all ROIs tool in the ROI shapes popup
            readonly property string description: qsTr("Toggle the visibility of all ROIs. Forced on when the user is adding a new ROI.")
            function getEnabled() {
                return popup.safeRoiMode === RoiImageView.EDIT && popup.documentCount > 0
            }
            anchors.top: parent.top
            anchors.bottom: shapeButtonsGridLayout.verticalCenter
            anchors.left: verticalBorderRectangle.right
            anchors.right: parent.right
            enabled: getEnabled()
            padding: 0
            focusPolicy: Qt.NoFocus
            onClicked: popup.backend.showAllRois = !popup.backend.showAllRois
            contentItem: RoiButtonText {
                objectName: "showHideRoisGlyph"
                fontAwesomeUnicode: popup.safeShowAllRois ? "\uf06e" : "\uf070"
                font.pixelSize: 30
                color: popup.safeShowAllRois ? "white" : ZyloColors.zyloAccentOrange
            }
            background: ModeButtonBackgroundRectangle {
                objectName: "showHideRoisBackground"
                color: showHideRoisButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.8) : "transparent"
                selectedIndicatorColor: ZyloColors.zyloAccentOrange
                selected: !popup.safeShowAllRois
            }
        }

        Button {
            id: addRemovePointsButton
            objectName: "addRemovePointsButton"
            //: Name of the tool in the ROI shapes popup that edits the vertices of polygons and multi-segment lines
            readonly property string shapeName: qsTr("Add/Remove Points")
            //: Description of the add/remove points tool in the ROI shapes popup
            readonly property string description: qsTr("For Polygon and Multi-segment Line. Toggle the editing of points. To add a point, click on the shape and drag. To remove a point, click on it.")
            function getEnabled() {
                return popup.documentCount > 0
            }
            anchors.top: showHideRoisButton.bottom
            anchors.bottom: horizontalBorderRectangle.top
            anchors.left: verticalBorderRectangle.right
            anchors.right: parent.right
            enabled: getEnabled()
            padding: 0
            focusPolicy: Qt.NoFocus
            onClicked: {
                popup.backend.roiMode = popup.backend.roiMode === RoiImageView.ADD_REMOVE_POINT
                        ? RoiImageView.EDIT : RoiImageView.ADD_REMOVE_POINT
                popup.commonRoiSelectionActions()
            }
            contentItem: AddRemovePointsIcon {
                objectName: "addRemovePointsIcon"
                iconColor: popup.safeRoiMode === RoiImageView.ADD_REMOVE_POINT ? ZyloColors.zyloAccentGreen : "white"
            }
            background: ModeButtonBackgroundRectangle {
                objectName: "addRemovePointsBackground"
                selectedIndicatorColor: ZyloColors.zyloAccentGreen
                selected: popup.safeRoiMode === RoiImageView.ADD_REMOVE_POINT
            }
        }

        Rectangle {
            id: descriptionRectangle
            objectName: "descriptionRectangle"
            anchors.top: horizontalBorderRectangle.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            width: popup.width
            color: "transparent"

            Label {
                objectName: "hoverHintLabel"
                anchors.top: parent.top
                anchors.topMargin: 10
                anchors.horizontalCenter: parent.horizontalCenter
                width: popup.width - 20
                font.pixelSize: 14
                font.italic: true
                wrapMode: QQ.Text.WordWrap
                horizontalAlignment: QQ.Text.AlignHCenter
                color: ZyloColors.cameraBarForegroundColor
                //: Hint in the ROI shapes popup while the pointer is over no button
                text: qsTr("Hover over an ROI shape for a description")
                visible: roiShapeNameLabel.text === ""
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 5

                Label {
                    id: roiShapeNameLabel
                    objectName: "roiShapeNameLabel"
                    function getText() {
                        const button = popup.hoveredButton()
                        return button ? button.shapeName : ""
                    }
                    Layout.preferredWidth: popup.width - 10
                    font.pixelSize: 16
                    color: "white"
                    wrapMode: QQ.Text.WordWrap
                    padding: 8
                    text: getText()
                }
                Label {
                    id: roiShapeDescriptionLabel
                    objectName: "roiShapeDescriptionLabel"
                    function getText() {
                        const button = popup.hoveredButton()
                        return button ? button.description : ""
                    }
                    Layout.preferredWidth: popup.width - 10
                    Layout.fillHeight: true
                    font.pixelSize: 13
                    fontSizeMode: QQ.Text.Fit
                    color: "white"
                    wrapMode: QQ.Text.WordWrap
                    topPadding: 0
                    bottomPadding: 8
                    leftPadding: 8
                    rightPadding: 12
                    text: getText()
                }
            }
        }
    }
}
