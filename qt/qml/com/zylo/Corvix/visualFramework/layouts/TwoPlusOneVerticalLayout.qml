import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 4: frames 0 and 1 stacked in the left column, frame 2 down the
// right. Only frame 2 splits, above or below (the tab then becomes the
// quadrant layout); its width is what the column leaves.
FrameLayout {
    id: twoPlusOneVerticalLayout

    layoutKind: 4
    orientation: Qt.Horizontal
    handle: SplitViewLeftRightHandle {}
    panes: ({ pair: frames1and2SplitView, f0: frame1, f1: frame2, f2: frame3 })
    frameSlots: [frame1, frame2, frame3]
    handleDragInProgress: resizing || frames1and2SplitView.resizing

    SplitView {
        id: frames1and2SplitView
        orientation: Qt.Vertical
        handle: SplitViewUpDownHandle {}
        SplitView.minimumWidth: App.minimumFrameWidth
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredWidth: twoPlusOneVerticalLayout.width / 2 - 2
        SplitView.preferredHeight: twoPlusOneVerticalLayout.height

        LayoutFrame {
            id: frame1
            layout: twoPlusOneVerticalLayout
            frameIndex: 0
            topLeft: true
            SplitView.minimumHeight: App.minimumFrameHeight
            SplitView.preferredWidth: frames1and2SplitView.width
            SplitView.preferredHeight: frames1and2SplitView.height / 2 - 2
        }
        LayoutFrame {
            id: frame2
            layout: twoPlusOneVerticalLayout
            frameIndex: 1
            SplitView.minimumHeight: App.minimumFrameHeight
            SplitView.preferredWidth: frames1and2SplitView.width
            SplitView.preferredHeight: frames1and2SplitView.height / 2 - 2
        }
    }
    LayoutFrame {
        id: frame3
        layout: twoPlusOneVerticalLayout
        frameIndex: 2
        canSplitVertically: true
        topRight: true
        SplitView.minimumWidth: App.minimumFrameWidth
        SplitView.preferredWidth: twoPlusOneVerticalLayout.width / 2 - 2
        SplitView.fillHeight: true
    }
}
