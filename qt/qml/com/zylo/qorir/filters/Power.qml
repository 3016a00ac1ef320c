import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Power filter's settings: the exponent, -5 to 5 without 0 and 1.
RowLayout {
    required property PowerFilterModel filterModel

    Label {
        text: qsTr("Exponent")
        Layout.minimumWidth: 96
    }
    ComboBox {
        objectName: "exponentBox"
        Layout.fillWidth: true
        model: ["-5", "-4", "-3", "-2", "-1", "2", "3", "4", "5"]
        currentIndex: !filterModel ? -1 : filterModel.exponent < 0 ? filterModel.exponent + 5 : filterModel.exponent + 3
        onActivated: index => filterModel.exponent = index < 5 ? index - 5 : index - 3
    }
}
