import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Max - Frame Interval filter's settings: the window of frames, taken
// when the user picks an entry, and the "Reset" button below.
GridLayout {
    id: panel

    required property MaxFrameIntervalFilterModel filterModel

    columns: 2

    Label {
        text: qsTr("Depth")
        Layout.minimumWidth: 96
    }
    DepthBox {
        objectName: "depthBox"
        depth: panel.filterModel ? panel.filterModel.depth : 4
        onChosen: depth => panel.filterModel.depth = depth
    }
    ResetButton {
        objectName: "resetButton"
        Layout.columnSpan: 2
        filterModel: panel.filterModel
    }
}
