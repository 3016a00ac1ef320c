import QtQuick
import com.zylo.qorui

// Several image files: a file with a picture over a plain file behind it,
// parted by a cut-out in the button's face colour, and an ellipsis below.
Item {
    id: multipleImagesIcon

    property bool hovered: false
    readonly property color faceColor: hovered ? "#48484F" : "#3B3B43"

    width: 46
    height: 40

    Text {
        objectName: "backFileGlyph"
        x: 17
        y: 7
        text: "\uf15b"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: "white"
    }
    Rectangle {
        objectName: "cutOut"
        x: 13
        y: 4
        width: 19
        height: 24
        radius: 3
        color: multipleImagesIcon.faceColor
    }
    Text {
        objectName: "frontFileGlyph"
        x: 14
        y: 3
        text: "\uf1c5"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 22
        color: "white"
    }
    Text {
        objectName: "ellipsisGlyph"
        x: 20
        y: 13
        text: "\uf141"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 19
        color: multipleImagesIcon.faceColor
    }
}
