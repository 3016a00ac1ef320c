import QtQuick

// Two side by side in the top half, one across the bottom half.
LayoutFramesIcon {
    frames: [[0, 0, 0.5, 0.5], [0.5, 0, 1, 0.5], [0, 0.5, 1, 1]]
}
