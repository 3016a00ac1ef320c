import QtQuick
import com.zylo.qorui

// A layout change: an arrow on the left (the side the empty frame merges
// or collapses towards) and the layout the tab will have on the right.
Rectangle {
    id: icon

    property string mergeDirection: ""
    property int destinationLayoutType: 0
    property int frameBorderWidth: 2
    property int marginsBetweenRectangles: 2
    property int interiorWidth: 160
    property int interiorHeight: 80
    property int padding: 5

    // The frames of each layout type, as fractions of the picture.
    readonly property var layoutFrames: [
        [[0, 0, 1, 1]],
        [[0, 0, 0.5, 0.5], [0.5, 0, 0.5, 0.5], [0, 0.5, 1, 0.5]],
        [[0, 0, 0.5, 0.5], [0.5, 0, 0.5, 0.5], [0, 0.5, 0.5, 0.5], [0.5, 0.5, 0.5, 0.5]],
        [[0, 0, 0.5, 1], [0.5, 0, 0.5, 0.5], [0.5, 0.5, 0.5, 0.5]],
        [[0, 0, 0.5, 0.5], [0, 0.5, 0.5, 0.5], [0.5, 0, 0.5, 1]],
        [[0, 0, 1, 0.5], [0, 0.5, 0.5, 0.5], [0.5, 0.5, 0.5, 0.5]],
        [[0, 0, 1, 0.5], [0, 0.5, 1, 0.5]],
        [[0, 0, 0.5, 1], [0.5, 0, 0.5, 1]]
    ]
    readonly property var arrows: ({ "up": "\uf062", "down": "\uf063", "left": "\uf060", "right": "\uf061" })

    function framesOfDestination() {
        for (let type = 0; type < layoutFrames.length; ++type) {
            if (destinationLayoutType === type)
                return layoutFrames[type]
        }
        return []
    }

    function arrowGlyph() {
        return arrows.hasOwnProperty(mergeDirection) ? arrows[mergeDirection] : ""
    }

    implicitWidth: interiorWidth + 2 * padding
    implicitHeight: interiorHeight + 2 * padding
    color: ZyloColors.cameraBarBackgroundColor
    border.width: 1
    border.color: "white"

    Text {
        objectName: "arrow"
        x: icon.padding
        y: icon.padding
        width: 50
        height: icon.interiorHeight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: icon.arrowGlyph()
        textFormat: Text.PlainText
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 30
        color: "white"
    }

    Item {
        id: picture
        objectName: "layoutPicture"
        x: icon.padding + 55
        y: icon.padding + 5
        width: icon.interiorWidth - 60
        height: icon.interiorHeight - 10
        Repeater {
            model: icon.framesOfDestination()
            Rectangle {
                required property var modelData
                x: modelData[0] * picture.width + icon.marginsBetweenRectangles / 2
                y: modelData[1] * picture.height + icon.marginsBetweenRectangles / 2
                width: modelData[2] * picture.width - icon.marginsBetweenRectangles
                height: modelData[3] * picture.height - icon.marginsBetweenRectangles
                color: "transparent"
                border.width: icon.frameBorderWidth
                border.color: "white"
            }
        }
    }
}
