import QtQuick
import com.zylo.ZyloStyle
import com.zylo.qorui

// Splitting the frame into a left and a right half: a ring around a dark
// field holding the two halves; the marked half, where the module goes, is
// bright and carries its glyph, the other is a shade darker and empty. The
// left half ends on the centre line, the right one starts a pixel past it.
Item {
    id: icon

    property string moduleKindIcon: ""
    property bool showModuleKindIconOnLeft: false
    property bool showModuleKindIconOnRight: false
    property color fgColor: "white"
    property color bgColor: "black"

    // Exactly one half is marked once the user's values are in: the left
    // unless only the right was asked for. Later changes are drawn as set.
    Component.onCompleted: {
        if (!showModuleKindIconOnLeft && !showModuleKindIconOnRight)
            showModuleKindIconOnLeft = true
        if (showModuleKindIconOnLeft && showModuleKindIconOnRight)
            showModuleKindIconOnRight = false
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
        anchors.bottom: icon.bottom
        anchors.bottomMargin: 7
        anchors.left: icon.left
        anchors.leftMargin: 7
        anchors.right: icon.horizontalCenter
        anchors.rightMargin: 0
        color: icon.showModuleKindIconOnLeft ? icon.fgColor : Qt.darker(icon.fgColor, 1.3)
        border.width: 1
        border.color: icon.bgColor

        Text {
            objectName: "firstGlyph"
            anchors.centerIn: parent
            visible: icon.showModuleKindIconOnLeft
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 22
            // Sits the glyph a pixel below the half's centre.
            topPadding: 2
            text: icon.moduleKindIcon
            color: icon.bgColor
        }
    }

    Rectangle {
        objectName: "secondHalf"
        anchors.top: icon.top
        anchors.topMargin: 7
        anchors.bottom: icon.bottom
        anchors.bottomMargin: 7
        anchors.left: icon.horizontalCenter
        anchors.leftMargin: 1
        anchors.right: icon.right
        anchors.rightMargin: 7
        color: icon.showModuleKindIconOnRight ? icon.fgColor : Qt.darker(icon.fgColor, 1.3)
        border.width: 1
        border.color: icon.bgColor

        Text {
            objectName: "secondGlyph"
            anchors.centerIn: parent
            visible: icon.showModuleKindIconOnRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 22
            // Sits the glyph a pixel below the half's centre.
            topPadding: 2
            text: icon.moduleKindIcon
            color: icon.bgColor
        }
    }
}
