import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// Several files: a file glyph before another one behind it, parted by a
// backing in the camera bar's colour, and an ellipsis on the back file.
Item {
    id: multipleFilesIcon

    width: 50
    height: 50

    Label {
        id: backFile
        objectName: "backFileGlyph"
        z: 1
        x: frontFile.x + frontFile.width / 2 + 2
        y: frontFile.y + frontFile.height / 2 - 2
        padding: 0
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 34
        color: "white"
        text: "\uf15b"
    }
    Rectangle {
        objectName: "frontFileBacking"
        z: 2
        x: frontFile.x
        y: frontFile.y
        width: frontFile.width + 2
        height: frontFile.height + 2
        radius: 3
        color: ZyloColors.cameraBarBackgroundColor
    }
    Label {
        id: frontFile
        objectName: "frontFileGlyph"
        z: 3
        x: 0
        y: 0
        padding: 0
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 34
        color: "white"
        text: "\uf15b"
    }
    Label {
        objectName: "ellipsisGlyph"
        z: 2
        height: 24
        padding: 0
        x: backFile.x + (backFile.width - width) / 2
        y: backFile.y + backFile.height + 5 - height
        verticalAlignment: Text.AlignBottom
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        color: "black"
        text: "\uf141"
    }
}
