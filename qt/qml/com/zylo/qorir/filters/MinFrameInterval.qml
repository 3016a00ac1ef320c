import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Min - Frame Interval filter's settings: the window of frames, taken on
// every change of the current entry, and the "Reset" button below.
GridLayout {
    id: panel

    required property MinFrameIntervalFilterModel filterModel

    columns: 2

    Label {
        text: qsTr("Depth")
        Layout.minimumWidth: 96
    }
    DepthBox {
        objectName: "depthBox"
        depth: panel.filterModel ? panel.filterModel.depth : 4
        onShown: depth => {
            if (panel.filterModel)
                panel.filterModel.depth = depth
        }
    }
    ResetButton {
        objectName: "resetButton"
        Layout.columnSpan: 2
        filterModel: panel.filterModel
    }
}
