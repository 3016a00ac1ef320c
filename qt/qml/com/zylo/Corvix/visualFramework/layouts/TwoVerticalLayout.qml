import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 7: frames 0 and 1 side by side. Heights are ignored; every save
// writes a height fraction of 1. The right frame takes the remaining width.
FrameLayout {
    id: twoVerticalLayout

    layoutKind: 7
    orientation: Qt.Horizontal
    handle: SplitViewLeftRightHandle {}
    panes: ({ f0: frame1, f1: frame2 })
    frameSlots: [frame1, frame2]

    LayoutFrame {
        id: frame1
        layout: twoVerticalLayout
        frameIndex: 0
        canSplitVertically: true
        topLeft: true
        SplitView.minimumWidth: App.minimumFrameWidth
        SplitView.preferredWidth: twoVerticalLayout.width / 2
    }
    LayoutFrame {
        id: frame2
        layout: twoVerticalLayout
        frameIndex: 1
        canSplitVertically: true
        topRight: true
        SplitView.minimumWidth: App.minimumFrameWidth
        SplitView.preferredWidth: twoVerticalLayout.width / 2
    }
}
