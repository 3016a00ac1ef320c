import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 3: frame 0 down the left, frames 1 and 2 stacked in the right
// column. Only frame 0 splits, above or below (the tab then becomes the
// quadrant layout); its width is what the column leaves.
FrameLayout {
    id: onePlusTwoVerticalLayout

    layoutKind: 3
    orientation: Qt.Horizontal
    handle: SplitViewLeftRightHandle {}
    panes: ({ f0: frame1, pair: frames2and3SplitView, f1: frame2, f2: frame3 })
    frameSlots: [frame1, frame2, frame3]
    handleDragInProgress: resizing || frames2and3SplitView.resizing

    LayoutFrame {
        id: frame1
        layout: onePlusTwoVerticalLayout
        frameIndex: 0
        canSplitVertically: true
        topLeft: true
        SplitView.minimumWidth: App.minimumFrameWidth
        SplitView.preferredWidth: onePlusTwoVerticalLayout.width / 2 - 2
        SplitView.preferredHeight: onePlusTwoVerticalLayout.height
    }
    SplitView {
        id: frames2and3SplitView
        orientation: Qt.Vertical
        handle: SplitViewUpDownHandle {}
        SplitView.minimumWidth: App.minimumFrameWidth
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredWidth: onePlusTwoVerticalLayout.width / 2
        SplitView.preferredHeight: onePlusTwoVerticalLayout.height

        LayoutFrame {
            id: frame2
            layout: onePlusTwoVerticalLayout
            frameIndex: 1
            topRight: true
            SplitView.minimumHeight: App.minimumFrameHeight
            SplitView.preferredWidth: frames2and3SplitView.width
            SplitView.preferredHeight: frames2and3SplitView.height / 2 - 2
        }
        LayoutFrame {
            id: frame3
            layout: onePlusTwoVerticalLayout
            frameIndex: 2
            SplitView.minimumHeight: App.minimumFrameHeight
            SplitView.preferredWidth: frames2and3SplitView.width
            SplitView.preferredHeight: frames2and3SplitView.height / 2 - 2
        }
    }
}
