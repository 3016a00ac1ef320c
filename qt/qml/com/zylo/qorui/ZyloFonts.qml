pragma Singleton
import QtQuick

// The icon fonts of the views; a view sets a loader's `name` as its font
// family and picks glyphs by code point.
QtObject {
    // Font Awesome 4.7.
    readonly property FontLoader fontAwesome: FontLoader { source: "qrc:/fonts/fontawesome-webfont.ttf" }
    // Material Icons.
    readonly property FontLoader materialIcons: FontLoader { source: "qrc:/fonts/MaterialIcons-Regular.ttf" }
    // The application's own icons, family "ZyloCustom", from U+FEC9 up.
    readonly property FontLoader zyloCustom: FontLoader { source: "qrc:/fonts/zylo-custom.ttf" }
}
