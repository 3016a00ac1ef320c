import QtQuick

// Fades an item out while its height falls to nothing, both over the same
// time; users act on `finished` (an entry removes its object there). Once
// started it always runs to its end, so a second start changes nothing.
ParallelAnimation {
    id: fadeAndShrinkAnimation

    required property Item target
    property int duration: 150

    alwaysRunToEnd: true

    NumberAnimation {
        target: fadeAndShrinkAnimation.target
        property: "opacity"
        to: 0.0
        duration: fadeAndShrinkAnimation.duration
    }
    NumberAnimation {
        target: fadeAndShrinkAnimation.target
        property: "height"
        to: 0
        duration: fadeAndShrinkAnimation.duration
    }
}
