import QtQuick
import QtQuick.Controls
import com.zylo.Corvix

// Layout type 0: frame 0 alone fills the tab. It may split both ways and
// carries both corner flags; it shows no handle and neither reads nor writes
// the frame's fractions.
SplitView {
    id: singleFrameLayout

    required property Tab tabModel
    required property Backend backend
    required property WindowModel windowModel
    required property EditModuleNameDialog editModuleNameDialog
    required property TabLayoutTransitionCurtain layoutTransitionItem
    // The tab's frame views, which the pane shows (see LayoutFrame.qml); null
    // for a layout made on its own.
    property var framePool: null

    orientation: Qt.Vertical

    LayoutFrame {
        id: frame1
        layout: singleFrameLayout
        frameIndex: 0
        canSplitHorizontally: true
        canSplitVertically: true
        topLeft: true
        topRight: true
        SplitView.fillHeight: true
    }
}
