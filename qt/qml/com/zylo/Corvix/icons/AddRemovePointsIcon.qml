import QtQuick
import QtQuick.Layouts
import com.zylo.qorui

// The add/remove points action: an open polyline with its first corner
// marked, above the row "+ / -". Centred in its host, which sizes it.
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
            const w = addRemovePointsIcon.iconWidth
            const h = addRemovePointsIcon.iconHeight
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

            // The marked vertex: a black disc in a ring of the icon's colour.
            ctx.beginPath()
            ctx.lineWidth = 2
            ctx.strokeStyle = addRemovePointsIcon.iconColor
            ctx.fillStyle = "black"
            ctx.arc(xThirdway, yThirdway, 3, 0, 2 * Math.PI)
            ctx.fill()
            ctx.stroke()
        }
    }

    RowLayout {
        objectName: "glyphRow"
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
            objectName: "plusGlyph"
            text: "\uf067"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 13
            color: addRemovePointsIcon.iconColor
            Layout.topMargin: 3
            Layout.margins: 0
            padding: 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            objectName: "slashGlyph"
            text: "/"
            font.bold: true
            font.pixelSize: 16
            color: addRemovePointsIcon.iconColor
            Layout.margins: 0
            padding: 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            objectName: "minusGlyph"
            text: "\uf068"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 13
            color: addRemovePointsIcon.iconColor
            Layout.topMargin: 3
            Layout.margins: 0
            padding: 0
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
