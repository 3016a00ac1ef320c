import QtQuick
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorui

// A whole-text link of the alignment wizard that opens one of its advice
// dialogs. The text is escaped into the anchor; the target is a fixed
// placeholder that nothing reads, and nothing is ever opened outside.
Label {
    id: adviceLink

    property string linkText: ""
    property var dialog: null

    elide: Text.ElideNone
    wrapMode: Text.WordWrap
    color: "white"
    linkColor: ZyloColors.zyloAccentBlue
    textFormat: Text.StyledText
    text: "<a href=\"#advice\">" + App.escapeHtml(linkText) + "</a>"
    onLinkActivated: () => {
        if (adviceLink.dialog)
            adviceLink.dialog.open()
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
