import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Max - Frame Interval filter's settings: the window of frames, taken
// when the user picks an entry.
ColumnLayout {
    required property MaxFrameIntervalFilterModel filterModel

    RowLayout {
        Label {
            text: qsTr("Depth")
            Layout.minimumWidth: 96
        }
        DepthBox {
            objectName: "depthBox"
            depth: filterModel ? filterModel.depth : 4
            onChosen: depth => filterModel.depth = depth
        }
    }
    ResetButton {
        objectName: "resetButton"
        filterModel: parent.filterModel
    }
}
