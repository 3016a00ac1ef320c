import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Gain filter's settings: the factor every pixel is multiplied by.
RowLayout {
    required property GainFilterModel filterModel

    Label {
        text: qsTr("Gain")
        Layout.minimumWidth: 96
    }
    NumberField {
        objectName: "gainField"
        value: filterModel ? filterModel.gain : 0
        onWritten: value => filterModel.gain = value
    }
}
