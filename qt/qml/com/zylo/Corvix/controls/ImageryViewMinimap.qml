import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// A thumbnail of the whole picture of an image view, mirrored and turned as
// the view shows it, with the part the view shows framed. Pressing or
// dragging in it, while the view is zoomed, pans the view so that the frame
// is centred on the pointer.
Item {
    id: minimap

    required property Backend backend
    required property var document
    required property var roiImageView

    width: 60
    height: 60

    // The view's zoom in effect (Z), its picture's size as shown (S: sides
    // swapped by a quarter turn), its pan (P) and its size (V); the
    // picture's rectangle in the thumbnail (D).
    readonly property real viewZoom: roiImageView ? roiImageView.actualZoom : 0
    // Read again on a turn and on a new picture size: the view reports a
    // change of this size only with a change of its real size.
    readonly property size shownSize: roiImageView ? (roiImageView.angle, roiImageView.imageSize,
                                                      roiImageView.adjustedImageSize) : Qt.size(0, 0)
    readonly property point viewPan: roiImageView ? roiImageView.pan : Qt.point(0, 0)
    readonly property rect shownRect: minimapView.displayRect
    // Without a picture, a rectangle to draw it in or a zoom there is
    // nothing to frame and no pan to work out (it would be NaN).
    readonly property bool measurable: viewZoom > 0 && shownSize.width > 0 && shownSize.height > 0
                                       && shownRect.width > 0 && shownRect.height > 0

    // The root object's empty picture, kept for the teardown.
    property var emptyPicture
    Component.onCompleted: {
        if (backend)
            emptyPicture = backend.dummyImage
    }

    ImageView {
        id: minimapView
        objectName: "minimapView"
        anchors.fill: parent
        image: minimap.document ? minimap.document.image
                               : minimap.backend ? minimap.backend.dummyImage : minimap.emptyPicture
        preserveAspectRatio: minimap.roiImageView ? minimap.roiImageView.preserveAspectRatio : true
        hFlip: minimap.roiImageView ? minimap.roiImageView.hFlip : false
        vFlip: minimap.roiImageView ? minimap.roiImageView.vFlip : false
        angle: minimap.roiImageView ? minimap.roiImageView.angle : 0
    }

    Rectangle {
        id: minimapIndicator
        objectName: "minimapFrame"
        color: "transparent"
        border.width: 1
        border.color: "#36B051"
        x: minimap.measurable ? minimap.viewPan.x / (minimap.shownSize.width * minimap.viewZoom) * minimap.shownRect.width
                                + minimap.shownRect.x : 0
        y: minimap.measurable ? minimap.viewPan.y / (minimap.shownSize.height * minimap.viewZoom) * minimap.shownRect.height
                                + minimap.shownRect.y : 0
        width: minimap.measurable ? minimap.roiImageView.width / (minimap.shownSize.width * minimap.viewZoom)
                                    * minimap.shownRect.width : 0
        height: minimap.measurable ? minimap.roiImageView.height / (minimap.shownSize.height * minimap.viewZoom)
                                     * minimap.shownRect.height : 0
        visible: minimap.measurable && minimap.roiImageView.zoom !== 0.0 && width < minimap.width && height < minimap.height
    }

    MouseArea {
        id: minimapMouseArea
        objectName: "minimapMouseArea"
        anchors.fill: parent
        function centreOn(mouse) {
            const view = minimap.roiImageView
            if (view && view.zoom !== 0.0 && minimap.measurable) {
                const d = minimap.shownRect
                const s = minimap.shownSize
                const z = minimap.viewZoom
                // x first, then y, each a whole change of the view's pan.
                view.pan = Qt.point(((mouse.x - d.x) - minimapIndicator.width / 2) / d.width * (s.width * z), view.pan.y)
                view.pan = Qt.point(view.pan.x, ((mouse.y - d.y) - minimapIndicator.height / 2) / d.height * (s.height * z))
            }
            forceActiveFocus()
        }
        onPressed: (mouse) => centreOn(mouse)
        onPositionChanged: (mouse) => centreOn(mouse)
    }
}
