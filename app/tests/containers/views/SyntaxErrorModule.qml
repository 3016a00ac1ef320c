import QtQuick

// A view file that does not compile.
Item {
    required property var model
    width: (
}
