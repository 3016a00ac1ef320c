import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The tile of one ROI: a swatch of its colour and a box with the icon of its
// shape (of its isotherm type for an isotherm). One glyph item per shape and
// isotherm type; at most one is visible, none for a code that matches none.
RowLayout {
    id: roiColorShapeIcon

    property int roiType: RoiModel.IMAGE
    property int roiIsoType: RoiModel.ISO_INTERVAL
    property color roiColor: "white"
    property color iconColor: "white"
    property color outlineAndBorderColor: "white"
    property color backgroundColor: "black"
    property int swatchWidth: 18
    property int iconWidth: 30

    function isType(type) {
        return roiType === type
    }
    function isIsotherm(isoType) {
        return roiType === RoiModel.ISOTHERM && roiIsoType === isoType
    }

    width: swatchWidth + iconWidth
    height: 30
    spacing: 0

    Rectangle {
        objectName: "roiColorSwatch"
        Layout.preferredWidth: 18
        Layout.preferredHeight: 30
        color: roiColorShapeIcon.outlineAndBorderColor
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 1
            anchors.rightMargin: 0
            anchors.topMargin: 1
            anchors.bottomMargin: 1
            color: roiColorShapeIcon.backgroundColor
            Rectangle {
                objectName: "roiColorFill"
                anchors.fill: parent
                anchors.margins: 1
                color: roiColorShapeIcon.roiColor
            }
        }
    }
    Rectangle {
        id: roiShapeBox
        objectName: "roiShapeBox"
        Layout.preferredWidth: 30
        Layout.preferredHeight: 30
        color: roiColorShapeIcon.backgroundColor
        border.width: 1
        border.color: roiColorShapeIcon.outlineAndBorderColor

        Text {
            objectName: "imageGlyph"
            anchors.centerIn: parent
            visible: roiColorShapeIcon.isType(RoiModel.IMAGE)
            text: "\uf03e"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 22
            color: roiColorShapeIcon.iconColor
        }
        RectangleRoiShapeIcon {
            objectName: "rectGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.RECT)
            sizeMultiplier: 1.5
            iconColor: roiColorShapeIcon.iconColor
        }
        EllipseRoiShapeIcon {
            objectName: "ellipseGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.ELLIPSE)
            sizeMultiplier: 1.3
            iconColor: roiColorShapeIcon.iconColor
        }
        LineRoiShapeIcon {
            objectName: "lineGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.LINE)
            sizeMultiplier: 1.3
            iconColor: roiColorShapeIcon.iconColor
        }
        CursorRoiShapeIcon {
            objectName: "cursorGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.CURSOR)
            sizeMultiplier: 1.0
            iconColor: roiColorShapeIcon.iconColor
        }
        MeasurementCursorRoiShapeIcon {
            objectName: "measurementCursorGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.MEASUREMENT_CURSOR)
            sizeMultiplier: 1.5
            iconColor: roiColorShapeIcon.iconColor
        }
        MultiLineRoiShapeIcon {
            objectName: "multiLineGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.MULTI_LINE)
            sizeMultiplier: 1.3
            iconColor: roiColorShapeIcon.iconColor
        }
        CircleRoiShapeIcon {
            objectName: "circleGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.CIRCLE)
            sizeMultiplier: 1.3
            iconColor: roiColorShapeIcon.iconColor
        }
        SquareRoiShapeIcon {
            objectName: "squareGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.SQUARE)
            sizeMultiplier: 1.4
            iconColor: roiColorShapeIcon.iconColor
        }
        CrosshairRoiShapeIcon {
            objectName: "crosshairGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.CROSSHAIR)
            sizeMultiplier: 1.6
            clip: true
            iconColor: roiColorShapeIcon.iconColor
        }
        FreehandRoiShapeIcon {
            objectName: "freehandGlyph"
            visible: roiColorShapeIcon.isType(RoiModel.FREEHAND)
            iconColor: roiColorShapeIcon.iconColor
        }
        PolygonRoiShapeIcon {
            objectName: "polygonGlyph"
            anchors.fill: undefined
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 2
            visible: roiColorShapeIcon.isType(RoiModel.POLYGON)
            sizeMultiplier: 1.2
            nudge: true
            iconColor: roiColorShapeIcon.iconColor
        }
        IsothermsBoundedArrowIcon {
            objectName: "isoAboveGlyph"
            width: 30
            height: 30
            visible: roiColorShapeIcon.isIsotherm(RoiModel.ISO_ABOVE)
            showMinimumAndUpArrow: true
            containingRectWidth: 24
            iconColor: roiColorShapeIcon.iconColor
        }
        IsothermsBoundedArrowIcon {
            objectName: "isoBelowGlyph"
            width: 30
            height: 30
            visible: roiColorShapeIcon.isIsotherm(RoiModel.ISO_BELOW)
            showMaximumAndDownArrow: true
            containingRectWidth: 24
            iconColor: roiColorShapeIcon.iconColor
        }
        IsothermsDoubleBoundedArrowsIcon {
            objectName: "isoIntervalGlyph"
            width: 30
            height: 30
            visible: roiColorShapeIcon.isIsotherm(RoiModel.ISO_INTERVAL)
            iconColor: roiColorShapeIcon.iconColor
        }
        IsothermsDoubleBoundedArrowsIcon {
            objectName: "isoInvertedIntervalGlyph"
            width: 30
            height: 30
            visible: roiColorShapeIcon.isIsotherm(RoiModel.ISO_INVERTED_INTERVAL)
            inverted: true
            iconColor: roiColorShapeIcon.iconColor
        }
    }
}
