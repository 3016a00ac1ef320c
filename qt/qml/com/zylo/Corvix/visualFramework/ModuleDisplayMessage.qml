import QtQuick
import com.zylo.qorui

// The timed message overlay of an analysis module: the module is dimmed and
// the text shown near its top-right corner for `interval` ms (4 s unless the
// host sets another) between 400 ms fades; `complete` follows each cycle
// once, except one ended by hideImmediately(). Hosts bind `message` to their
// model's text, call start() when it changes and clear the text on
// `complete`.
TimedMessageOverlay {
    id: displayMessageRectangle

    interval: 4000

    // Starts a cycle. During one it fades in again with the current text
    // (nothing while it fades in already); a running hold goes on.
    function start() {
        beginCycle()
    }

    function resetSettings() {
        interval = 4000
        popupBackgroundColor = ZyloColors.zyloAccentBlue
    }
}
