import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Window Average filter's settings: the window size, taken when the user
// picks an entry.
RowLayout {
    required property WindowAverageFilterModel filterModel

    Label {
        text: qsTr("Kernel Size")
        Layout.minimumWidth: 96
    }
    KernelSizeBox {
        objectName: "kernelSizeBox"
        kernelSize: filterModel ? filterModel.kernelSize : 3
        onChosen: size => filterModel.kernelSize = size
    }
}
