import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The window sizes of the spatial filters: "3x3" for 3, "5x5" for any other.
// `chosen` tells the size of the entry the user picked, `shown` the size of
// the current entry whenever it changes.
ComboBox {
    id: box

    required property int kernelSize
    signal chosen(int size)
    signal shown(int size)

    Layout.fillWidth: true
    model: ["3x3", "5x5"]
    currentIndex: kernelSize === 3 ? 0 : 1
    onActivated: index => box.chosen(index === 0 ? 3 : 5)
    onCurrentIndexChanged: {
        if (currentIndex >= 0)
            box.shown(currentIndex === 0 ? 3 : 5)
    }
}
