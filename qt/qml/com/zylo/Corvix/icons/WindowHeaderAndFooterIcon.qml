import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// A window with its top and bottom bars, three glyphs of the custom icon
// font over each other. A bar shows while its highlight is truthy or the
// icon is hovered; with neither highlight given (undefined, strictly) both
// bars are drawn in the accent colour, else a truthy highlight is accented
// only while the other one is given. The properties are untyped: whatever a
// user passes is judged by its truth. (The file imports no module of its
// own: importing com.zylo.Corvix from inside it upset this Qt's collector.)
Item {
    id: icon

    property var iconHovered: false
    property var highlightHeader: undefined
    property var highlightFooter: undefined
    property var iconSize: 26
    property var iconColor: ZyloColors.cameraBarForegroundColor
    property var iconHoveredColor: "#ffffff"

    implicitWidth: 38
    implicitHeight: 32

    Text {
        objectName: "windowOutlineGlyph"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        font.family: ZyloFonts.zyloCustom.name
        font.pixelSize: icon.iconSize
        text: "\uff44"
        color: icon.iconHovered ? icon.iconHoveredColor : icon.iconColor
    }
    Text {
        objectName: "headerGlyph"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        font.family: ZyloFonts.zyloCustom.name
        font.pixelSize: icon.iconSize
        text: "\uff43"
        visible: !!icon.highlightHeader || !!icon.iconHovered
        color: (icon.highlightHeader === undefined && icon.highlightFooter === undefined)
               || (!!icon.highlightHeader && icon.highlightFooter !== undefined) ? ZyloColors.zyloAccentBlue
                                                                                : icon.iconColor
    }
    Text {
        objectName: "footerGlyph"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        font.family: ZyloFonts.zyloCustom.name
        font.pixelSize: icon.iconSize
        text: "\uff42"
        visible: !!icon.highlightFooter || !!icon.iconHovered
        color: (icon.highlightHeader === undefined && icon.highlightFooter === undefined)
               || (!!icon.highlightFooter && icon.highlightHeader !== undefined) ? ZyloColors.zyloAccentBlue
                                                                                : icon.iconColor
    }
}
