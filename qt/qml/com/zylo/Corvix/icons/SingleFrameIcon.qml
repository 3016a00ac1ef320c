import QtQuick

// One frame filling the icon.
LayoutFramesIcon {
    frames: [[0, 0, 1, 1]]
}
