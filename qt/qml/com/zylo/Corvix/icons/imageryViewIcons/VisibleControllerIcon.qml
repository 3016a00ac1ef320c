import QtQuick

// The visible camera's controller mark: the infrared one with "VIS".
InfraredControllerIcon {
    cameraLabel: "VIS"
}
