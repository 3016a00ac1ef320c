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

    // The frame view placed here, or null.
    property Item frameView: null

    Component.onCompleted: {
        const pool = layout.framePool
        frameView = pool ? pool.place(layoutFrame) : null
    }
}
