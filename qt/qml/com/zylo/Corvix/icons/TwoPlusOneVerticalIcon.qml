import QtQuick

// Two stacked in the left half, one in the right half.
LayoutFramesIcon {
    frames: [[0, 0, 0.5, 0.5], [0, 0.5, 0.5, 1], [0.5, 0, 1, 1]]
}
