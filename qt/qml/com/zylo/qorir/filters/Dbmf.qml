import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Decision Based Median filter's settings: the outlier threshold (its
// window is always 3x3 here).
ColumnLayout {
    required property DbmfFilterModel filterModel

    RowLayout {
        Label {
            text: qsTr("Threshold")
            Layout.minimumWidth: 96
        }
        NumberField {
            objectName: "thresholdField"
            value: filterModel ? filterModel.threshold : 0
            decimals: 1
            onWritten: value => filterModel.threshold = value
        }
    }
}
