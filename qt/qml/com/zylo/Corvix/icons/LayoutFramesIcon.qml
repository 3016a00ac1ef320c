import QtQuick

// What every layout icon shares: it sits inside its parent by
// `outerMargins` and draws one bordered rectangle per frame, each given
// in halves of the icon ([left, top, right, bottom], 0, 0.5 or 1), split at
// the centre lines with `marginsBetweenRectangles` between neighbours.
Item {
    id: layoutFramesIcon

    property int frameBorderWidth: 1
    property int outerMargins: 8
    property int marginsBetweenRectangles: 1
    property color borderColor: "white"
    property color interiorColor: "gray"
    property var frames: []

    anchors.fill: parent
    anchors.margins: outerMargins

    function edge(fraction, length, start) {
        const half = marginsBetweenRectangles / 2
        const base = fraction * length
        if (fraction <= 0 || fraction >= 1)
            return base
        return start ? base + half : base - half
    }

    Repeater {
        model: layoutFramesIcon.frames
        Rectangle {
            required property var modelData
            x: layoutFramesIcon.edge(modelData[0], layoutFramesIcon.width, true)
            y: layoutFramesIcon.edge(modelData[1], layoutFramesIcon.height, true)
            width: layoutFramesIcon.edge(modelData[2], layoutFramesIcon.width, false) - x
            height: layoutFramesIcon.edge(modelData[3], layoutFramesIcon.height, false) - y
            color: layoutFramesIcon.interiorColor
            border.color: layoutFramesIcon.borderColor
            border.width: layoutFramesIcon.frameBorderWidth
        }
    }
}
