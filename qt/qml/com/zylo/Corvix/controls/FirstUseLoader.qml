import QtQuick
import com.zylo.Corvix

// A dialog or popup of a view, made the first time it is asked for
// (make()) and kept from then on: most views never open most of theirs,
// and making them all with the view held the interface up while it was
// placed. `item` stays null until then, so bindings that show whether it is
// open read `shown`.
Loader {
    id: firstUseLoader

    readonly property bool shown: item !== null && item.visible
    // The made part held as a script value of this loader's engine. When
    // another engine that reached the part (a test's) lets go of its own
    // handle, this Qt drops this engine's weak handle to the part as well;
    // this value keeps one here, and with it the part's properties and
    // functions.
    property var made: null
    // Made in a later turn of the event loop when nothing asked for it
    // before: for parts that most sessions open, so that the first opening
    // is quick, while the view that holds them is made (and shown) without
    // waiting for them. The parts of all views wait in one queue and are
    // made one after another (App.makeWhenIdle). A timer's turn, not a queued
    // call: queued calls run in the same pass as the event that made the
    // view, before the window's own timers and its render, and the
    // interface would wait for both.
    property bool makeWhenIdle: false

    active: false
    onLoaded: made = item

    Component.onCompleted: {
        if (makeWhenIdle && !active)
            App.makeWhenIdle(firstUseLoader)
    }

    function make() {
        active = true
        return item
    }
}
