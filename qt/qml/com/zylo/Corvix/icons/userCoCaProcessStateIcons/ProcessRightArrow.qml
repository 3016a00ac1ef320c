import QtQuick

// The arrow between two steps of a wizard's progress row, green once the
// step it leads from is done.
Rectangle {
    id: rightArrow

    property int designedWidth: 80
    property int designedHeight: 100
    property int textHeight: 60
    property int iconHeight: 35
    property int highlightBarHeight: 5
    property bool toDo: true
    property bool done: false

    width: designedWidth
    height: designedHeight
    color: "transparent"
    border.width: 0

    onVisibleChanged: arrow.requestPaint()
    onDesignedWidthChanged: arrow.requestPaint()
    onDesignedHeightChanged: arrow.requestPaint()

    Canvas {
        id: arrow
        objectName: "arrow"

        readonly property int headSize: 15
        readonly property color arrowColor: rightArrow.done ? "green" : "white"

        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: rightArrow.width
        height: rightArrow.iconHeight

        onArrowColorChanged: requestPaint()
        onWidthChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            ctx.fillStyle = arrowColor
            ctx.beginPath()
            ctx.moveTo(width - headSize, 0)
            ctx.lineTo(width, 9)
            ctx.lineTo(width, 10)
            ctx.lineTo(width - headSize, 18)
            ctx.closePath()
            ctx.fill()
            ctx.beginPath()
            ctx.moveTo(0, 7)
            ctx.lineTo(0, 12)
            ctx.lineTo(width - 5, 12)
            ctx.lineTo(width - 5, 7)
            ctx.closePath()
            ctx.fill()
        }
    }
}
