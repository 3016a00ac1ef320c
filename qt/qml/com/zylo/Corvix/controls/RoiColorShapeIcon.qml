import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The tile of one ROI: a swatch of its colour and a box with the icon of its
// shape (of its isotherm type for an isotherm). Only the icon of the current
// shape exists, made in the box when the shape changes; none for a code that
// matches none. Lists hold hundreds of tiles, and each drawn icon is a canvas.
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

    // The icon shown in the box, or null, and the component it came from.
    property Item glyph: null
    property Component glyphShown: null

    readonly property Component glyphComponent: {
        switch (roiType) {
        case RoiModel.IMAGE: return imageGlyphComponent
        case RoiModel.RECT: return rectGlyphComponent
        case RoiModel.ELLIPSE: return ellipseGlyphComponent
        case RoiModel.LINE: return lineGlyphComponent
        case RoiModel.CURSOR: return cursorGlyphComponent
        case RoiModel.MEASUREMENT_CURSOR: return measurementCursorGlyphComponent
        case RoiModel.MULTI_LINE: return multiLineGlyphComponent
        case RoiModel.CIRCLE: return circleGlyphComponent
        case RoiModel.SQUARE: return squareGlyphComponent
        case RoiModel.CROSSHAIR: return crosshairGlyphComponent
        case RoiModel.FREEHAND: return freehandGlyphComponent
        case RoiModel.POLYGON: return polygonGlyphComponent
        case RoiModel.ISOTHERM:
            switch (roiIsoType) {
            case RoiModel.ISO_ABOVE: return isoAboveGlyphComponent
            case RoiModel.ISO_BELOW: return isoBelowGlyphComponent
            case RoiModel.ISO_INTERVAL: return isoIntervalGlyphComponent
            case RoiModel.ISO_INVERTED_INTERVAL: return isoInvertedIntervalGlyphComponent
            }
            return null
        }
        return null
    }

    function showGlyph() {
        if (glyph && glyphShown === glyphComponent)
            return
        if (glyph) {
            // Hidden at once: destroy() takes effect later.
            glyph.visible = false
            glyph.destroy()
        }
        glyphShown = glyphComponent
        glyph = glyphComponent ? glyphComponent.createObject(roiShapeBox) : null
    }

    onGlyphComponentChanged: showGlyph()
    Component.onCompleted: showGlyph()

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

        Component {
            id: imageGlyphComponent
            Text {
                objectName: "imageGlyph"
                anchors.centerIn: parent
                text: "\uf03e"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 22
                color: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: rectGlyphComponent
            RectangleRoiShapeIcon {
                objectName: "rectGlyph"
                sizeMultiplier: 1.5
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: ellipseGlyphComponent
            EllipseRoiShapeIcon {
                objectName: "ellipseGlyph"
                sizeMultiplier: 1.3
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: lineGlyphComponent
            LineRoiShapeIcon {
                objectName: "lineGlyph"
                sizeMultiplier: 1.3
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: cursorGlyphComponent
            CursorRoiShapeIcon {
                objectName: "cursorGlyph"
                sizeMultiplier: 1.0
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: measurementCursorGlyphComponent
            MeasurementCursorRoiShapeIcon {
                objectName: "measurementCursorGlyph"
                sizeMultiplier: 1.5
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: multiLineGlyphComponent
            MultiLineRoiShapeIcon {
                objectName: "multiLineGlyph"
                anchors.fill: parent
                sizeMultiplier: 1.3
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: circleGlyphComponent
            CircleRoiShapeIcon {
                objectName: "circleGlyph"
                sizeMultiplier: 1.3
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: squareGlyphComponent
            SquareRoiShapeIcon {
                objectName: "squareGlyph"
                sizeMultiplier: 1.4
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: crosshairGlyphComponent
            CrosshairRoiShapeIcon {
                objectName: "crosshairGlyph"
                sizeMultiplier: 1.6
                clip: true
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: freehandGlyphComponent
            FreehandRoiShapeIcon {
                objectName: "freehandGlyph"
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: polygonGlyphComponent
            PolygonRoiShapeIcon {
                objectName: "polygonGlyph"
                anchors.fill: undefined
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 2
                sizeMultiplier: 1.2
                nudge: true
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: isoAboveGlyphComponent
            IsothermsBoundedArrowIcon {
                objectName: "isoAboveGlyph"
                width: 30
                height: 30
                showMinimumAndUpArrow: true
                containingRectWidth: 24
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: isoBelowGlyphComponent
            IsothermsBoundedArrowIcon {
                objectName: "isoBelowGlyph"
                width: 30
                height: 30
                showMaximumAndDownArrow: true
                containingRectWidth: 24
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: isoIntervalGlyphComponent
            IsothermsDoubleBoundedArrowsIcon {
                objectName: "isoIntervalGlyph"
                width: 30
                height: 30
                iconColor: roiColorShapeIcon.iconColor
            }
        }
        Component {
            id: isoInvertedIntervalGlyphComponent
            IsothermsDoubleBoundedArrowsIcon {
                objectName: "isoInvertedIntervalGlyph"
                width: 30
                height: 30
                inverted: true
                iconColor: roiColorShapeIcon.iconColor
            }
        }
    }
}
