import QtQuick

// A view that asks for a property no module gives it: its creation fails.
Item {
    required property var model
    required property var moduleModel
    required property var backend
    required property var corvixModel
    required property int neverGiven
}
