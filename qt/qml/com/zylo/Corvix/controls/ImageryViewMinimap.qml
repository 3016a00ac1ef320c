import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// A thumbnail of the whole picture of an image view with the part the view
// shows framed; pressing or dragging in it, while the view is zoomed, pans
// the view so that the frame is centred on the pointer.
Item {
    id: minimap

    required property Backend backend
    required property var document
    required property var roiImageView

    implicitWidth: 60
    implicitHeight: 60

    // The picture's rectangle inside the minimap, fitted and centred.
    // The shown picture's size, its sides swapped while it is turned by a
    // quarter.
    readonly property size shownImageSize: roiImageView ? roiImageView.imageSize : Qt.size(0, 0)
    readonly property bool turned: roiImageView ? Math.abs(roiImageView.angle) % 180 === 90 : false
    readonly property size pictureSize: turned ? Qt.size(shownImageSize.height, shownImageSize.width) : shownImageSize
    readonly property real pictureScale: pictureSize.width > 0 && pictureSize.height > 0
                                  ? Math.min(width / pictureSize.width, height / pictureSize.height) : 0
    readonly property real pictureX: (width - pictureSize.width * pictureScale) / 2
    readonly property real pictureY: (height - pictureSize.height * pictureScale) / 2
    readonly property real viewZoom: roiImageView && roiImageView.actualZoom > 0 ? roiImageView.actualZoom : 0
    readonly property bool zoomed: roiImageView ? roiImageView.zoom !== 0 : false

    // The root object's empty picture, kept for the teardown.
    property var emptyPicture
    Component.onCompleted: {
        if (backend)
            emptyPicture = backend.dummyImage
    }

    ImageView {
        id: thumbnail
        anchors.fill: parent
        image: minimap.document ? minimap.document.image
                               : minimap.backend ? minimap.backend.dummyImage : minimap.emptyPicture
        preserveAspectRatio: minimap.roiImageView ? minimap.roiImageView.preserveAspectRatio : true
        hFlip: minimap.roiImageView ? minimap.roiImageView.hFlip : false
        vFlip: minimap.roiImageView ? minimap.roiImageView.vFlip : false
        angle: minimap.roiImageView ? minimap.roiImageView.angle : 0
    }

    Rectangle {
        id: shownPart
        objectName: "minimapFrame"
        color: "transparent"
        border.width: 1
        border.color: "#36B051"
        x: minimap.viewZoom > 0 ? minimap.pictureX + minimap.roiImageView.pan.x / minimap.viewZoom * minimap.pictureScale : 0
        y: minimap.viewZoom > 0 ? minimap.pictureY + minimap.roiImageView.pan.y / minimap.viewZoom * minimap.pictureScale : 0
        width: minimap.viewZoom > 0 ? minimap.roiImageView.width / minimap.viewZoom * minimap.pictureScale : 0
        height: minimap.viewZoom > 0 ? minimap.roiImageView.height / minimap.viewZoom * minimap.pictureScale : 0
        visible: minimap.zoomed && (width < minimap.pictureSize.width * minimap.pictureScale
                                    || height < minimap.pictureSize.height * minimap.pictureScale)
    }

    MouseArea {
        anchors.fill: parent
        function centreOn(point) {
            if (!minimap.zoomed || minimap.pictureScale <= 0 || minimap.viewZoom <= 0)
                return
            const view = minimap.roiImageView
            const x = (point.x - minimap.pictureX) / minimap.pictureScale * minimap.viewZoom - view.width / 2
            const y = (point.y - minimap.pictureY) / minimap.pictureScale * minimap.viewZoom - view.height / 2
            // x first, then y, as two writes.
            view.pan = Qt.point(x, view.pan.y)
            view.pan = Qt.point(view.pan.x, y)
        }
        onPressed: (mouse) => {
            minimap.forceActiveFocus()
            centreOn(Qt.point(mouse.x, mouse.y))
        }
        onPositionChanged: (mouse) => {
            if (pressed)
                centreOn(Qt.point(mouse.x, mouse.y))
        }
    }
}
