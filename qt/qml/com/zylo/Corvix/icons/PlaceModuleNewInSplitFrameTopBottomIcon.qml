import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// Splitting the frame into a top and a bottom half: a ring around a dark
// field holding the two halves, two pixels apart about the centre line; the
// marked half, where the module goes, is bright and carries its glyph, the
// other is a shade darker and empty.
Item {
    id: icon

    property string moduleKindIcon: ""
    property bool showModuleKindIconOnTop: false
    property bool showModuleKindIconOnBottom: false
    property color fgColor: "white"
    property color bgColor: "black"

    // Exactly one half is marked once the user's values are in: the top
    // unless only the bottom was asked for. Later changes are drawn as set.
    Component.onCompleted: {
        if (!showModuleKindIconOnTop && !showModuleKindIconOnBottom)
            showModuleKindIconOnTop = true
        if (showModuleKindIconOnTop && showModuleKindIconOnBottom)
            showModuleKindIconOnBottom = false
    }

    Rectangle {
        objectName: "outline"
        anchors.fill: parent
        anchors.margins: 6
        color: icon.fgColor
        border.width: 0

        Rectangle {
            objectName: "field"
            anchors.fill: parent
            anchors.margins: 1
            color: icon.bgColor
            border.width: 1
            border.color: icon.bgColor
        }
    }

    Rectangle {
        objectName: "firstHalf"
        anchors.top: icon.top
        anchors.topMargin: 7
        anchors.bottom: icon.verticalCenter
        anchors.bottomMargin: 1
        anchors.left: icon.left
        anchors.leftMargin: 7
        anchors.right: icon.right
        anchors.rightMargin: 7
        color: icon.showModuleKindIconOnTop ? icon.fgColor : Qt.darker(icon.fgColor, 1.3)
        border.width: 1
        border.color: icon.bgColor

        Text {
            objectName: "firstGlyph"
            anchors.centerIn: parent
            visible: icon.showModuleKindIconOnTop
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 18
            text: icon.moduleKindIcon
            color: icon.bgColor
        }
    }

    Rectangle {
        objectName: "secondHalf"
        anchors.top: icon.verticalCenter
        anchors.topMargin: 1
        anchors.bottom: icon.bottom
        anchors.bottomMargin: 7
        anchors.left: icon.left
        anchors.leftMargin: 7
        anchors.right: icon.right
        anchors.rightMargin: 7
        color: icon.showModuleKindIconOnBottom ? icon.fgColor : Qt.darker(icon.fgColor, 1.3)
        border.width: 1
        border.color: icon.bgColor

        Text {
            objectName: "secondGlyph"
            anchors.centerIn: parent
            visible: icon.showModuleKindIconOnBottom
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 18
            text: icon.moduleKindIcon
            color: icon.bgColor
        }
    }
}
