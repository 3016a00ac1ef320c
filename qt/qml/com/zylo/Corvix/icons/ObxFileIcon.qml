import QtQuick
import com.zylo.qorui

// A file outline marked with the container's letters.
Item {
    width: 46
    height: 40

    Text {
        objectName: "fileOutlineGlyph"
        anchors.centerIn: parent
        text: "\uf016"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        color: "white"
    }
    Text {
        objectName: "obxLetters"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 9
        text: "OBX"
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: 9
        color: "white"
    }
}
