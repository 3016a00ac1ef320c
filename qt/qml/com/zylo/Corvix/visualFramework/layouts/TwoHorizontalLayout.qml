import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 6: frame 0 above frame 1, both across the tab. The lower frame
// takes the remaining height.
FrameLayout {
    id: twoHorizontalLayout

    layoutKind: 6
    orientation: Qt.Vertical
    handle: SplitViewUpDownHandle {}
    panes: ({ f0: frame1, f1: frame2 })
    frameSlots: [frame1, frame2]

    LayoutFrame {
        id: frame1
        layout: twoHorizontalLayout
        frameIndex: 0
        canSplitHorizontally: true
        topLeft: true
        topRight: true
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: twoHorizontalLayout.height / 2
    }
    LayoutFrame {
        id: frame2
        layout: twoHorizontalLayout
        frameIndex: 1
        canSplitHorizontally: true
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: twoHorizontalLayout.height / 2
    }
}
