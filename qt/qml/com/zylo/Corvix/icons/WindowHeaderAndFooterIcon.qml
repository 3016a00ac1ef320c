import QtQuick
import com.zylo.qorui

// A window outline with its top and bottom bars, drawn in the custom icon
// font. A bar shows while its highlight is on or the icon is hovered; with
// neither highlight given both bars are drawn in the accent colour, else a
// bar whose own highlight is on is.
Item {
    id: windowHeaderAndFooterIcon

    property int iconSize: 26
    property bool iconHovered: false
    property color iconColor: ZyloColors.cameraBarForegroundColor
    property color iconHoveredColor: "#ffffff"
    property var highlightHeader: undefined
    property var highlightFooter: undefined

    readonly property bool noHighlightGiven: highlightHeader === undefined && highlightFooter === undefined
    readonly property color headerColor: noHighlightGiven || (highlightHeader === true && highlightFooter !== undefined)
                                         ? ZyloColors.zyloAccentBlue : iconColor
    readonly property color footerColor: noHighlightGiven || (highlightFooter === true && highlightHeader !== undefined)
                                         ? ZyloColors.zyloAccentBlue : iconColor

    implicitWidth: 38
    implicitHeight: 32

    component Glyph: Text {
        anchors.centerIn: parent
        font.family: ZyloFonts.zyloCustom.name
        font.pixelSize: windowHeaderAndFooterIcon.iconSize
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Glyph {
        objectName: "windowOutlineGlyph"
        text: "\uff44"
        color: windowHeaderAndFooterIcon.iconHovered ? windowHeaderAndFooterIcon.iconHoveredColor
                                                     : windowHeaderAndFooterIcon.iconColor
    }
    Glyph {
        objectName: "headerGlyph"
        text: "\uff43"
        visible: windowHeaderAndFooterIcon.highlightHeader === true || windowHeaderAndFooterIcon.iconHovered
        color: windowHeaderAndFooterIcon.headerColor
    }
    Glyph {
        objectName: "footerGlyph"
        text: "\uff42"
        visible: windowHeaderAndFooterIcon.highlightFooter === true || windowHeaderAndFooterIcon.iconHovered
        color: windowHeaderAndFooterIcon.footerColor
    }
}
