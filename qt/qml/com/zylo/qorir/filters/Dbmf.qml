import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Decision Based Median filter's settings: the outlier threshold (its
// window is always 3x3 here), in one row.
GridLayout {
    required property DbmfFilterModel filterModel

    columns: 2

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
