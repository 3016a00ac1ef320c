import QtQuick
import com.zylo.qorir
import com.zylo.qorui

// An ROI's colour swatch and the glyph of its shape, side by side.
Row {
    id: roiColorShapeIcon

    property int roiType: RoiModel.IMAGE
    property int roiIsoType: RoiModel.ISO_INTERVAL
    property color roiColor: "white"
    property color iconColor: "white"
    property color outlineAndBorderColor: "white"
    property color backgroundColor: "black"

    // The shape glyph of an ROI type; the isotherm's arrows follow its kind;
    // a type that matches none has no glyph.
    function shapeGlyph(type, isoType) {
        switch (type) {
        case RoiModel.IMAGE: return "\uf03e"
        case RoiModel.RECT: return "\uf096"
        case RoiModel.SQUARE: return "\uf0c8"
        case RoiModel.ELLIPSE: return "\uf10c"
        case RoiModel.CIRCLE: return "\uf111"
        case RoiModel.LINE: return "\uf068"
        case RoiModel.MULTI_LINE: return "\uf201"
        case RoiModel.CURSOR: return "\uf05b"
        case RoiModel.MEASUREMENT_CURSOR: return "\uf245"
        case RoiModel.CROSSHAIR: return "\uf067"
        case RoiModel.FREEHAND: return "\uf040"
        case RoiModel.POLYGON: return "\uf005"
        case RoiModel.ISOTHERM:
            switch (isoType) {
            case RoiModel.ISO_ABOVE: return "\uf062"
            case RoiModel.ISO_BELOW: return "\uf063"
            case RoiModel.ISO_INTERVAL: return "\uf07d"
            case RoiModel.ISO_INVERTED_INTERVAL: return "\uf066"
            }
            return ""
        }
        return ""
    }

    width: 48
    height: 30
    spacing: 0

    Rectangle {
        objectName: "roiColorSwatch"
        width: 18
        height: 30
        color: roiColorShapeIcon.backgroundColor
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 18
            color: roiColorShapeIcon.roiColor
            border.width: 1
            border.color: roiColorShapeIcon.outlineAndBorderColor
        }
    }
    Rectangle {
        objectName: "roiShapeBox"
        width: 30
        height: 30
        color: roiColorShapeIcon.backgroundColor
        border.width: 1
        border.color: roiColorShapeIcon.outlineAndBorderColor
        Text {
            objectName: "roiShapeGlyph"
            anchors.centerIn: parent
            text: roiColorShapeIcon.shapeGlyph(roiColorShapeIcon.roiType, roiColorShapeIcon.roiIsoType)
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 18
            color: roiColorShapeIcon.iconColor
        }
    }
}
