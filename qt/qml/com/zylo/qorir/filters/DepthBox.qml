import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Depths of 2 to 16 frames. `chosen` tells the depth of the entry the user
// picked, `shown` the depth of the current entry whenever it changes.
ComboBox {
    id: box

    required property int depth
    signal chosen(int depth)
    signal shown(int depth)

    Layout.fillWidth: true
    model: ["2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"]
    currentIndex: depth - 2
    onActivated: index => box.chosen(index + 2)
    onCurrentIndexChanged: {
        if (currentIndex >= 0 && currentIndex < count)
            box.shown(currentIndex + 2)
    }
}
