import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// One family button of the ROI mode toolbar: it shows the icon of the shape
// its family remembers and, clicked, draws that shape in every image view.
// The icon follows `selectedRoiType` (the host binds it to the family's
// model property); the tooltip and the mark read the model property itself.
Button {
    id: button

    required property Backend backend
    property int roiFamilyEnum: RoiFamilySelectorsModel.ROI_CURSOR_FAMILY
    property int selectedRoiType: 0
    property color defaultIconColor: ZyloColors.cameraBarForegroundColor

    // The icon file of each shape, relative to this folder, and its tooltip.
    function iconSourceOf(mode) {
        switch (mode) {
        case RoiImageView.ADD_CURSOR: return "../icons/roiShapes/CursorRoiShapeIcon.qml"
        case RoiImageView.ADD_MEASUREMENT_CURSOR: return "../icons/roiShapes/MeasurementCursorRoiShapeIcon.qml"
        case RoiImageView.ADD_CROSSHAIR: return "../icons/roiShapes/CrosshairRoiShapeIcon.qml"
        case RoiImageView.ADD_LINE: return "../icons/roiShapes/LineRoiShapeIcon.qml"
        case RoiImageView.ADD_MULTI_LINE: return "../icons/roiShapes/MultiLineRoiShapeIcon.qml"
        case RoiImageView.ADD_ELLIPSE: return "../icons/roiShapes/EllipseRoiShapeIcon.qml"
        case RoiImageView.ADD_CIRCLE: return "../icons/roiShapes/CircleRoiShapeIcon.qml"
        case RoiImageView.ADD_FREEHAND: return "../icons/roiShapes/FreehandRoiShapeIcon.qml"
        case RoiImageView.ADD_RECT: return "../icons/roiShapes/RectangleRoiShapeIcon.qml"
        case RoiImageView.ADD_SQUARE: return "../icons/roiShapes/SquareRoiShapeIcon.qml"
        case RoiImageView.ADD_POLYGON: return "../icons/roiShapes/PolygonRoiShapeIcon.qml"
        }
        return ""
    }

    // The family's remembered shape as the model holds it; -1 for no family.
    function familyShape() {
        const families = backend ? backend.roiFamilySelectorsModel : null
        if (!families)
            return -1
        switch (roiFamilyEnum) {
        case RoiFamilySelectorsModel.ROI_CURSOR_FAMILY: return families.cursorFamilySelectedRoiType
        case RoiFamilySelectorsModel.ROI_LINE_FAMILY: return families.lineFamilySelectedRoiType
        case RoiFamilySelectorsModel.ROI_ROUND_FAMILY: return families.roundFamilySelectedRoiType
        case RoiFamilySelectorsModel.ROI_POLYGON_FAMILY: return families.polygonFamilySelectedRoiType
        }
        return -1
    }

    // The tooltip of the family's shape; empty for a shape of another
    // family or no family.
    function getToolTipText() {
        const shape = familyShape()
        switch (roiFamilyEnum) {
        case RoiFamilySelectorsModel.ROI_CURSOR_FAMILY:
            if (shape === RoiImageView.ADD_CURSOR)
                //: Tooltip for the target/cursor icon at top of app. Choose the mode that allows the user to draw a cursor (spot, single pixel) ROI inside of the image window
                return qsTr("Draw Cursor ROI (1 pixel)")
            if (shape === RoiImageView.ADD_MEASUREMENT_CURSOR)
                //: Tooltip for the target/cursor icon at top of app. Choose the mode that allows the user to draw a larger cursor (3x3 pixels) ROI inside of the image window
                return qsTr("Draw Measurement Cursor ROI (3x3 pixels)")
            if (shape === RoiImageView.ADD_CROSSHAIR)
                //: Tooltip for the target/cursor icon at top of app. Choose the mode that allows the user to draw a crosshairs shape over a 1 pixel ROI inside of the image window
                return qsTr("Draw Crosshairs ROI")
            break
        case RoiFamilySelectorsModel.ROI_LINE_FAMILY:
            if (shape === RoiImageView.ADD_LINE)
                //: Tooltip for line icon at top of app. Choose the mode that allows the user to draw a line ROI inside of the image window
                return qsTr("Draw Line ROI")
            if (shape === RoiImageView.ADD_MULTI_LINE)
                //: Tooltip for line icon at top of app. Choose the mode that allows the user to draw a multi-segmented line ROI inside of the image window
                return qsTr("Draw Multi-segment Line ROI")
            break
        case RoiFamilySelectorsModel.ROI_ROUND_FAMILY:
            if (shape === RoiImageView.ADD_ELLIPSE)
                //: Tooltip for circle icon at top of app. Choose the mode that allows the user to draw an ellipse ROI inside of the image window
                return qsTr("Draw Ellipse ROI")
            if (shape === RoiImageView.ADD_CIRCLE)
                //: Tooltip for circle icon at top of app. Choose the mode that allows the user to draw a circle ROI inside of the image window
                return qsTr("Draw Circle ROI")
            if (shape === RoiImageView.ADD_FREEHAND)
                //: Tooltip for circle icon at top of app. Choose the mode that allows the user to draw a freehand or custom shaped ROI inside of the image window
                return qsTr("Draw Freehand ROI")
            break
        case RoiFamilySelectorsModel.ROI_POLYGON_FAMILY:
            if (shape === RoiImageView.ADD_RECT)
                //: Tooltip for square icon at top of app. Choose the mode that allows the user to draw a rectangle ROI inside of the image window
                return qsTr("Draw Rectangle ROI")
            if (shape === RoiImageView.ADD_SQUARE)
                //: Tooltip for square icon at top of app. Choose the mode that allows the user to draw a square ROI inside of the image window
                return qsTr("Draw Square ROI")
            if (shape === RoiImageView.ADD_POLYGON)
                //: Tooltip for square icon at top of app. Choose the mode that allows the user to draw a custom polygon ROI inside of the image window
                return qsTr("Draw Polygon ROI")
            break
        }
        return ""
    }

    padding: 0
    focusPolicy: Qt.NoFocus

    onSelectedRoiTypeChanged: iconLoader.source = iconSourceOf(selectedRoiType)

    onClicked: {
        if (!backend)
            return
        backend.showAllRois = true
        const shape = familyShape()
        if (shape >= 0)
            backend.roiMode = shape
    }

    ToolTip.text: getToolTipText()
    ToolTip.visible: hovered
    ToolTip.delay: 500

    background: ModeButtonBackgroundRectangle {
        id: rectangleButtonBackgroundRectangle
        objectName: "rectangleButtonBackgroundRectangle"

        function getSelected() {
            const shape = button.familyShape()
            return shape >= 0 && button.backend !== null && button.backend.roiMode === shape
        }

        selected: getSelected()
    }

    contentItem: Loader {
        id: iconLoader
        objectName: "iconLoader"
        onLoaded: item.iconColor = button.defaultIconColor
    }
}
