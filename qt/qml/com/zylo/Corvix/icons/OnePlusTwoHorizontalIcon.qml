import QtQuick

// One across the top half, two side by side in the bottom half.
LayoutFramesIcon {
    frames: [[0, 0, 1, 0.5], [0, 0.5, 0.5, 1], [0.5, 0.5, 1, 1]]
}
