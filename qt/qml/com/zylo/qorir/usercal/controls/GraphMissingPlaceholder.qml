import QtQuick
import com.zylo.qorui

// Where a graph would be: a crossed-out frame with a message; the frame
// turns to the error colour when the message is an error.
Item {
    id: placeholder

    property string text
    property color outlineColor: ZyloColors.zyloSecondaryCoolGray
    property color errorOutlineColor: ZyloColors.zyloAccentOrange
    property bool error: false
    property int designedWidth: 560
    property int designedHeight: 220

    readonly property color currentColor: error ? errorOutlineColor : outlineColor

    width: designedWidth
    height: designedHeight

    Canvas {
        id: cross
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = placeholder.currentColor
            ctx.lineWidth = 1
            ctx.strokeRect(0.5, 0.5, width - 1, height - 1)
            ctx.beginPath()
            ctx.moveTo(0, 0)
            ctx.lineTo(width, height)
            ctx.moveTo(width, 0)
            ctx.lineTo(0, height)
            ctx.stroke()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        Connections {
            target: placeholder
            function onCurrentColorChanged() { cross.requestPaint() }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: message.implicitWidth + 24
        height: message.implicitHeight + 16
        color: "black"
        border.color: placeholder.currentColor
        radius: 4
        Text {
            id: message
            objectName: "placeholderText"
            anchors.centerIn: parent
            text: placeholder.text
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: placeholder.error ? placeholder.errorOutlineColor : "white"
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
