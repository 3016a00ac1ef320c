import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The High Sensitivity Mode filter's settings: the frames behind the mean
// and the share of it that is subtracted, both taken on every change, and
// the "Reset" button below.
GridLayout {
    id: panel

    required property HighSensitivityModeFilterModel filterModel

    columns: 2

    Label {
        text: qsTr("Time")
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
    Label {
        text: qsTr("Scale Factor")
        Layout.minimumWidth: 96
    }
    Slider {
        objectName: "scaleFactorSlider"
        Layout.fillWidth: true
        from: 0.5
        to: 1.0
        value: panel.filterModel ? panel.filterModel.scaleFactor : 1.0
        onValueChanged: {
            if (panel.filterModel)
                panel.filterModel.scaleFactor = value
        }
    }
    ResetButton {
        objectName: "resetButton"
        Layout.columnSpan: 2
        filterModel: panel.filterModel
    }
}
