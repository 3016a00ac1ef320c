import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Frame Average filter's settings: how many frames are averaged.
RowLayout {
    required property FrameAverageFilterModel filterModel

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
