import QtQuick

// A dialog or popup of a view, made the first time it is asked for
// (make()) and kept from then on: most views never open most of theirs,
// and making them all with the view held the interface up while it was
// placed. `item` stays null until then, so bindings that show whether it is
// open read `shown`.
Loader {
    readonly property bool shown: item !== null && item.visible

    active: false

    function make() {
        active = true
        return item
    }
}
