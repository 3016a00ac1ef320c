import QtQuick
import com.zylo.Corvix

// A pane of a layout for frame `frameIndex` of the layout's tab, with what
// the frame may do in this place (split, carry the corner buttons). It shows
// the tab's frame view of that index, which the layout's frame-view pool
// keeps across layout changes: a frame that stays keeps its view, and with
// it the module views shown in it. A layout without a pool (one made on its
// own) shows empty panes.
Item {
    id: layoutFrame

    required property Item layout
    required property int frameIndex
    property bool canSplitVertically: false
    property bool canSplitHorizontally: false
    property bool topLeft: false
    property bool topRight: false

    // The frame view placed here, or null. A view moved here keeps the size
    // it had until the split views give this pane its first size: panes
    // they have not laid out yet have no height or width, and a view at no
    // size would lay its content out for nothing, and again at the pane's
    // size.
    property Item frameView: null

    function fillOnceLaidOut() {
        if (frameView && frameView.parent === layoutFrame && width > 0 && height > 0)
            frameView.anchors.fill = layoutFrame
    }

    onWidthChanged: fillOnceLaidOut()
    onHeightChanged: fillOnceLaidOut()
    Component.onCompleted: {
        const pool = layout.framePool
        frameView = pool ? pool.place(layoutFrame) : null
        fillOnceLaidOut()
    }
}
