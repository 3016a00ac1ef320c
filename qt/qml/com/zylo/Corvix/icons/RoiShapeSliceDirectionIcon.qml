import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The shape of a ROI (or the whole image) beside the double arrow of the
// direction in which a thick line profile combines its pixels: a vertical
// arrow left of the shape, or a horizontal arrow under it. Both forms and
// all their shapes always exist; only visibility changes. Shape items are
// chosen by strict equality, so a type the table does not know (a line, a
// cursor, an unknown isotherm kind) shows the arrow alone. The drawn shapes
// stand in holders of their own: under their fill rule they would take the
// layout's size. The multi-line icon has none, so it sizes itself from the
// layout's height. Glyphs and the filled square stay white; `iconColor`
// colours the drawn icons only. Nothing clips: a row may be wider than the
// icon.
Item {
    id: icon

    property int roiType: RoiModel.IMAGE
    property int roiIsoType: RoiModel.ISO_INTERVAL
    property bool sliceDirectionVertical: false
    property color iconColor: "white"

    readonly property bool isImage: roiType === RoiModel.IMAGE
    readonly property bool isRect: roiType === RoiModel.RECT
    readonly property bool isEllipse: roiType === RoiModel.ELLIPSE
    readonly property bool isMultiLine: roiType === RoiModel.MULTI_LINE
    readonly property bool isCircle: roiType === RoiModel.CIRCLE
    readonly property bool isSquare: roiType === RoiModel.SQUARE
    readonly property bool isFreehand: roiType === RoiModel.FREEHAND
    readonly property bool isPolygon: roiType === RoiModel.POLYGON
    readonly property bool isIsoAbove: roiType === RoiModel.ISOTHERM && roiIsoType === RoiModel.ISO_ABOVE
    readonly property bool isIsoBelow: roiType === RoiModel.ISOTHERM && roiIsoType === RoiModel.ISO_BELOW
    readonly property bool isIsoInterval: roiType === RoiModel.ISOTHERM && roiIsoType === RoiModel.ISO_INTERVAL
    readonly property bool isIsoInvertedInterval: roiType === RoiModel.ISOTHERM
                                                  && roiIsoType === RoiModel.ISO_INVERTED_INTERVAL

    width: 36
    height: 36

    // A glyph of the icon font; a glyph wider than its box runs on past it
    // instead of being elided.
    component GlyphText: Text {
        font.family: ZyloFonts.fontAwesome.name
        color: "white"
        padding: 0
        elide: Text.ElideNone
    }
    // A drawn shape's own 26 x 26 cell.
    component Holder: Item {
        implicitWidth: 26
        implicitHeight: 26
    }

    // The vertical form: arrow, then the shape, left to right.
    RowLayout {
        id: verticalLayout
        objectName: "verticalLayout"
        anchors.centerIn: parent
        spacing: 0
        visible: icon.sliceDirectionVertical

        GlyphText {
            objectName: "verticalArrow"
            Layout.preferredWidth: 12
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            text: "\uf07d"
            font.pixelSize: 22
            verticalAlignment: Text.AlignVCenter
        }
        GlyphText {
            objectName: "verticalPicture"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isImage
            text: "\uf03e"
            font.pixelSize: 22
            verticalAlignment: Text.AlignVCenter
        }
        Rectangle {
            objectName: "verticalFilledSquare"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            implicitWidth: 20
            implicitHeight: 20
            visible: icon.isRect
            color: "white"
            border.width: 0
        }
        MultiLineRoiShapeIcon {
            objectName: "verticalMultiLine"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isMultiLine
            sizeMultiplier: 1.3
            iconColor: icon.iconColor
        }
        Holder {
            objectName: "verticalCircleHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: 0
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isCircle
            CircleRoiShapeIcon {
                objectName: "verticalCircle"
                sizeMultiplier: 1.6
                iconColor: icon.iconColor
            }
        }
        Holder {
            objectName: "verticalSquareHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: 0
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isSquare
            SquareRoiShapeIcon {
                objectName: "verticalSquare"
                sizeMultiplier: 1.6
                iconColor: icon.iconColor
            }
        }
        Holder {
            objectName: "verticalFreehandHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: 0
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isFreehand
            FreehandRoiShapeIcon {
                objectName: "verticalFreehand"
                sizeMultiplier: 1.0
                iconColor: icon.iconColor
            }
        }
        Holder {
            objectName: "verticalPolygonHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: 0
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isPolygon
            PolygonRoiShapeIcon {
                objectName: "verticalPolygon"
                sizeMultiplier: 1.2
                iconColor: icon.iconColor
            }
        }
        IsothermsBoundedArrowIcon {
            objectName: "verticalIsoAbove"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isIsoAbove
            showMinimumAndUpArrow: true
            arrowSize: 16
            containingRectWidth: 20
            iconColor: icon.iconColor
        }
        IsothermsBoundedArrowIcon {
            objectName: "verticalIsoBelow"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isIsoBelow
            showMaximumAndDownArrow: true
            arrowSize: 16
            containingRectWidth: 20
            iconColor: icon.iconColor
        }
        IsothermsDoubleBoundedArrowsIcon {
            objectName: "verticalIsoInterval"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isIsoInterval
            arrowSize: 14
            containingRectWidth: 26
            iconColor: icon.iconColor
        }
        IsothermsDoubleBoundedArrowsIcon {
            objectName: "verticalIsoInvertedInterval"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isIsoInvertedInterval
            inverted: true
            invertedArrowSize: 10
            containingRectWidth: 26
            iconColor: icon.iconColor
        }
        GlyphText {
            objectName: "verticalFilledCircle"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isEllipse
            text: "\uf111"
            font.pixelSize: 26
            verticalAlignment: Text.AlignVCenter
        }
    }

    // The horizontal form: the shape, then the arrow, top to bottom. The
    // shapes' negative bottom margins let them reach into the arrow's cell.
    ColumnLayout {
        id: horizontalLayout
        objectName: "horizontalLayout"
        anchors.centerIn: parent
        spacing: 0
        visible: !icon.sliceDirectionVertical

        GlyphText {
            objectName: "horizontalPicture"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 18
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 0
            visible: icon.isImage
            text: "\uf03e"
            font.pixelSize: 22
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            objectName: "horizontalFilledSquare"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 0
            implicitWidth: 20
            implicitHeight: 20
            visible: icon.isRect
            color: "white"
            border.width: 0
        }
        GlyphText {
            objectName: "horizontalFilledCircle"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 0
            visible: icon.isEllipse
            text: "\uf111"
            font.pixelSize: 26
            horizontalAlignment: Text.AlignHCenter
        }
        MultiLineRoiShapeIcon {
            objectName: "horizontalMultiLine"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.margins: 0
            visible: icon.isMultiLine
            sizeMultiplier: 1.3
            iconColor: icon.iconColor
        }
        Holder {
            objectName: "horizontalCircleHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -6
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isCircle
            CircleRoiShapeIcon {
                objectName: "horizontalCircle"
                sizeMultiplier: 1.5
                iconColor: icon.iconColor
            }
        }
        Holder {
            objectName: "horizontalSquareHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -6
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isSquare
            SquareRoiShapeIcon {
                objectName: "horizontalSquare"
                sizeMultiplier: 1.6
                iconColor: icon.iconColor
            }
        }
        Holder {
            objectName: "horizontalFreehandHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -8
            Layout.leftMargin: 1
            Layout.rightMargin: 0
            visible: icon.isFreehand
            FreehandRoiShapeIcon {
                objectName: "horizontalFreehand"
                sizeMultiplier: 1.0
                iconColor: icon.iconColor
            }
        }
        Holder {
            objectName: "horizontalPolygonHolder"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -7
            Layout.leftMargin: 4
            Layout.rightMargin: 0
            visible: icon.isPolygon
            PolygonRoiShapeIcon {
                objectName: "horizontalPolygon"
                sizeMultiplier: 1.2
                iconColor: icon.iconColor
            }
        }
        IsothermsBoundedArrowIcon {
            objectName: "horizontalIsoAbove"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -6
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isIsoAbove
            showMinimumAndUpArrow: true
            arrowSize: 16
            containingRectWidth: 20
            iconColor: icon.iconColor
        }
        IsothermsBoundedArrowIcon {
            objectName: "horizontalIsoBelow"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -6
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isIsoBelow
            showMaximumAndDownArrow: true
            arrowSize: 16
            containingRectWidth: 20
            iconColor: icon.iconColor
        }
        IsothermsDoubleBoundedArrowsIcon {
            objectName: "horizontalIsoInterval"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -6
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isIsoInterval
            arrowSize: 14
            containingRectWidth: 26
            iconColor: icon.iconColor
        }
        IsothermsDoubleBoundedArrowsIcon {
            objectName: "horizontalIsoInvertedInterval"
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 0
            Layout.bottomMargin: -6
            Layout.leftMargin: 0
            Layout.rightMargin: 0
            visible: icon.isIsoInvertedInterval
            inverted: true
            invertedArrowSize: 10
            containingRectWidth: 26
            iconColor: icon.iconColor
        }
        GlyphText {
            objectName: "horizontalArrow"
            Layout.preferredWidth: 22
            Layout.preferredHeight: 11
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 0
            text: "\uf07e"
            font.pixelSize: 22
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
