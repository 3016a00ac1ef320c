import QtQuick

// One in the left half, two stacked in the right half.
LayoutFramesIcon {
    frames: [[0, 0, 0.5, 1], [0.5, 0, 1, 0.5], [0.5, 0.5, 1, 1]]
}
