import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The High Sensitivity Mode filter's settings: the frames behind the mean
// and the share of it that is subtracted, both taken on every change.
ColumnLayout {
    required property HighSensitivityModeFilterModel filterModel

    RowLayout {
        Label {
            text: qsTr("Time")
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
    RowLayout {
        Label {
            text: qsTr("Scale Factor")
            Layout.minimumWidth: 96
        }
        Slider {
            objectName: "scaleFactorSlider"
            Layout.fillWidth: true
            from: 0.5
            to: 1.0
            value: filterModel ? filterModel.scaleFactor : 1.0
            onValueChanged: {
                if (filterModel)
                    filterModel.scaleFactor = value
            }
        }
    }
    ResetButton {
        objectName: "resetButton"
        filterModel: parent.filterModel
    }
}
