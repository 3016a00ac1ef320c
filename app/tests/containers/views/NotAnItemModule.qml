import QtQml

// A view file whose root is no visual item.
QtObject {
    required property var model
    required property var moduleModel
    required property var backend
    required property var corvixModel
}
