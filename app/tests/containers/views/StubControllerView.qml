import QtQuick

// Stands in for a camera's controller view.
Item {
    property int stream: -1
    implicitWidth: 120
    implicitHeight: 40
}
