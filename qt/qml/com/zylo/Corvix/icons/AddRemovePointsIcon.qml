import QtQuick
import QtQuick.Layouts
import com.zylo.qorui

// The add/remove points tool: an open polyline with one vertex marked,
// above "+ / -". It takes its size from its host (a button's content area).
Item {
    id: addRemovePointsIcon

    property color iconColor: "white"
    property int iconHeight: 40
    property int iconWidth: iconHeight

    anchors.centerIn: parent
    anchors.margins: 0

    onIconColorChanged: iconCanvas.requestPaint()

    Canvas {
        id: iconCanvas
        objectName: "iconCanvas"
        anchors.centerIn: parent
        width: addRemovePointsIcon.iconWidth
        height: addRemovePointsIcon.iconHeight
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width
            const h = height
            const xThirdway = w / 3
            const yThirdway = h / 3
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = addRemovePointsIcon.iconColor
            ctx.moveTo(0, h - yThirdway)
            ctx.lineTo(xThirdway, yThirdway)
            ctx.lineTo(2 * xThirdway, yThirdway)
            ctx.lineTo(w, h - yThirdway)
            ctx.stroke()
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = addRemovePointsIcon.iconColor
            ctx.fillStyle = "black"
            ctx.arc(xThirdway, yThirdway, 3, 0, 2 * Math.PI, false)
            ctx.fill()
            ctx.stroke()
        }
    }

    RowLayout {
        anchors.bottom: iconCanvas.bottom
        anchors.bottomMargin: 2
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            color: "transparent"
            border.width: 0
        }
        Text {
            Layout.topMargin: 3
            Layout.margins: 0
            padding: 0
            text: "\uf067"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 13
            color: addRemovePointsIcon.iconColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            Layout.margins: 0
            padding: 0
            text: "/"
            font.bold: true
            font.pixelSize: 16
            color: addRemovePointsIcon.iconColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            Layout.topMargin: 3
            Layout.margins: 0
            padding: 0
            text: "\uf068"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 13
            color: addRemovePointsIcon.iconColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Rectangle {
            Layout.fillWidth: true
            color: "transparent"
            border.width: 0
        }
    }
}
