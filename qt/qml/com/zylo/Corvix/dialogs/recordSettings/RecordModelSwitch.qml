import QtQuick
import QtQuick.Controls

// A switch of the record settings dialog checked as the settings say: a
// toggle the settings do not take (there are none) leaves it as they are.
Switch {
    property bool checkedByModel: false
    signal chosen()
    checked: checkedByModel
    onToggled: {
        chosen()
        checked = Qt.binding(() => checkedByModel)
    }
}
