import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Median filter's settings: the window size, taken on every change of
// the current entry.
RowLayout {
    required property MedianFilterModel filterModel

    Label {
        text: qsTr("Kernel Size")
        Layout.minimumWidth: 96
    }
    KernelSizeBox {
        objectName: "kernelSizeBox"
        kernelSize: filterModel ? filterModel.kernelSize : 3
        onShown: size => {
            if (filterModel)
                filterModel.kernelSize = size
        }
    }
}
