import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 2: frames 0 and 1 in the top row, 2 and 3 in the bottom row.
// Each row keeps its own split; the rows' heights follow the left frame of
// each. No frame offers a split.
FrameLayout {
    id: twoByTwoQuadrantLayout

    layoutKind: 2
    orientation: Qt.Vertical
    handle: SplitViewUpDownHandle {}
    panes: ({ row0: frames1and2SplitView, row1: frames3and4SplitView, f0: frame1, f1: frame2, f2: frame3, f3: frame4 })
    frameSlots: [frame1, frame2, frame3, frame4]
    handleDragInProgress: resizing || frames1and2SplitView.resizing || frames3and4SplitView.resizing

    SplitView {
        id: frames1and2SplitView
        orientation: Qt.Horizontal
        handle: SplitViewLeftRightHandle {}
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: twoByTwoQuadrantLayout.height / 2

        LayoutFrame {
            id: frame1
            layout: twoByTwoQuadrantLayout
            frameIndex: 0
            topLeft: true
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames1and2SplitView.width / 2
        }
        LayoutFrame {
            id: frame2
            layout: twoByTwoQuadrantLayout
            frameIndex: 1
            topRight: true
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames1and2SplitView.width / 2
        }
    }
    SplitView {
        id: frames3and4SplitView
        orientation: Qt.Horizontal
        handle: SplitViewLeftRightHandle {}
        SplitView.minimumHeight: App.minimumFrameHeight
        SplitView.preferredHeight: twoByTwoQuadrantLayout.height / 2

        LayoutFrame {
            id: frame3
            layout: twoByTwoQuadrantLayout
            frameIndex: 2
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames3and4SplitView.width / 2
        }
        LayoutFrame {
            id: frame4
            layout: twoByTwoQuadrantLayout
            frameIndex: 3
            SplitView.minimumWidth: App.minimumFrameWidth
            SplitView.preferredWidth: frames3and4SplitView.width / 2
        }
    }
}
