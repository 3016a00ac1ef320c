import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Min - Frame Interval filter's settings: the window of frames, taken on
// every change of the current entry.
ColumnLayout {
    required property MinFrameIntervalFilterModel filterModel

    RowLayout {
        Label {
            text: qsTr("Depth")
            Layout.minimumWidth: 96
        }
        DepthBox {
            objectName: "depthBox"
            depth: filterModel ? filterModel.depth : 4
            onShown: depth => {
                if (filterModel)
                    filterModel.depth = depth
            }
        }
    }
    ResetButton {
        objectName: "resetButton"
        filterModel: parent.filterModel
    }
}
