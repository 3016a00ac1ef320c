import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Gaussian filter's settings: window size and sigma, one row each. The
// panels keep one layout level: Qt 6.4 frees a nested layout's parent while
// an edited field that loses its focus at the panel's end still tells it of
// its new width.
GridLayout {
    required property GaussianFilterModel filterModel

    columns: 2

    Label {
        text: qsTr("Kernel Size")
        Layout.minimumWidth: 96
    }
    KernelSizeBox {
        objectName: "kernelSizeBox"
        kernelSize: filterModel ? filterModel.kernelSize : 3
        onChosen: size => filterModel.kernelSize = size
    }
    Label {
        text: qsTr("Sigma")
        Layout.minimumWidth: 96
    }
    NumberField {
        objectName: "sigmaField"
        value: filterModel ? filterModel.sigma : 0
        validator: DoubleValidator {
            bottom: -20.0
            top: 20.0
            decimals: 2
        }
        onWritten: value => filterModel.sigma = value
    }
}
