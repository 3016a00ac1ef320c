import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Offset filter's settings: the value added to every pixel.
RowLayout {
    required property OffsetFilterModel filterModel

    Label {
        text: qsTr("Offset")
        Layout.minimumWidth: 96
    }
    NumberField {
        objectName: "offsetField"
        value: filterModel ? filterModel.offset : 0
        onWritten: value => filterModel.offset = value
    }
}
