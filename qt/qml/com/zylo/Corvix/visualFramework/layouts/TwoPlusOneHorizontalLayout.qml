import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 1: frames 0 and 1 side by side in the top row, frame 2 across
// the bottom. Only frame 2 splits, to its left or right (the tab then becomes
// the quadrant layout). Widths are restored once the layout has a height.
FrameLayout {
    id: twoPlusOneHorizontalLayout

    layoutKind: 1
    orientation: Qt.Vertical
    handle: SplitViewUpDownHandle {}
    panes: ({ pair: frames1and2SplitView, f0: frame1, f1: frame2, f2: frame3 })
    frameSlots: [frame1, frame2, frame3]
    handleDragInProgress: resizing || frames1and2SplitView.resizing

    SplitView {
        id: frames1and2SplitView
        orientation: Qt.Horizontal
        handle: SplitViewLeftRightHandle {}
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: twoPlusOneHorizontalLayout.height / 2
        SplitView.fillWidth: true

        LayoutFrame {
            id: frame1
            layout: twoPlusOneHorizontalLayout
            frameIndex: 0
            topLeft: true
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames1and2SplitView.width / 2
            SplitView.preferredHeight: frames1and2SplitView.height
        }
        LayoutFrame {
            id: frame2
            layout: twoPlusOneHorizontalLayout
            frameIndex: 1
            topRight: true
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames1and2SplitView.width / 2
            SplitView.preferredHeight: frames1and2SplitView.height
        }
    }
    LayoutFrame {
        id: frame3
        layout: twoPlusOneHorizontalLayout
        frameIndex: 2
        canSplitHorizontally: true
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: twoPlusOneHorizontalLayout.height / 2
        SplitView.fillWidth: true
    }
}
