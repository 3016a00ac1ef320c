import QtQuick

// A dialog or popup of a view, made the first time it is asked for
// (make()) and kept from then on: most views never open most of theirs,
// and making them all with the view held the interface up while it was
// placed. `item` stays null until then, so bindings that show whether it is
// open read `shown`.
Loader {
    readonly property bool shown: item !== null && item.visible
    // The made part held as a script value of this loader's engine: that
    // gives it its script wrapper here the moment it is made. A part first
    // reached from another engine (a test's) otherwise had its wrapper there
    // only, and this engine's collector then took its properties and
    // functions while it lived on.
    property var made: null

    active: false
    onLoaded: made = item

    function make() {
        active = true
        return item
    }
}
