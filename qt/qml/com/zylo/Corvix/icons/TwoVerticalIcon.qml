import QtQuick

// Left and right halves.
LayoutFramesIcon {
    frames: [[0, 0, 0.5, 1], [0.5, 0, 1, 1]]
}
