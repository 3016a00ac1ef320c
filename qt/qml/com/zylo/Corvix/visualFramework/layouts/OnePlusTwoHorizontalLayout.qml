import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 5: frame 0 across the top, frames 1 and 2 side by side in the
// bottom row. Only frame 0 splits, to its left or right (the tab then becomes
// the quadrant layout); it carries both corner flags.
FrameLayout {
    id: onePlusTwoHorizontalLayout

    layoutKind: 5
    orientation: Qt.Vertical
    handle: SplitViewUpDownHandle {}
    panes: ({ f0: frame1, pair: frames2and3SplitView, f1: frame2, f2: frame3 })
    frameSlots: [frame1, frame2, frame3]
    handleDragInProgress: resizing || frames2and3SplitView.resizing

    LayoutFrame {
        id: frame1
        layout: onePlusTwoHorizontalLayout
        frameIndex: 0
        canSplitHorizontally: true
        topLeft: true
        topRight: true
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: onePlusTwoHorizontalLayout.height / 2
        SplitView.fillWidth: true
    }
    SplitView {
        id: frames2and3SplitView
        orientation: Qt.Horizontal
        handle: SplitViewLeftRightHandle {}
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: onePlusTwoHorizontalLayout.height / 2
        SplitView.fillWidth: true

        LayoutFrame {
            id: frame2
            layout: onePlusTwoHorizontalLayout
            frameIndex: 1
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames2and3SplitView.width / 2
            SplitView.preferredHeight: frames2and3SplitView.height
        }
        LayoutFrame {
            id: frame3
            layout: onePlusTwoHorizontalLayout
            frameIndex: 2
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames2and3SplitView.width / 2
            SplitView.preferredHeight: frames2and3SplitView.height
        }
    }
}
