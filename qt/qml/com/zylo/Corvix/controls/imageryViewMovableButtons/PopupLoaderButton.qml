import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.ZyloStyle
import QtQuick.Templates as T

// A bar button that opens one popup of its module, made by the popup's
// loader the first time the button opens it (or in a turn after the view);
// until then `popup` is null and `popupShown` false.
Button {
    required property FirstUseLoader popupLoader
    readonly property T.Popup popup: popupLoader.item
    readonly property bool popupShown: popupLoader.shown
}
