import QtQuick

// Top and bottom halves.
LayoutFramesIcon {
    frames: [[0, 0, 1, 0.5], [0, 0.5, 1, 1]]
}
