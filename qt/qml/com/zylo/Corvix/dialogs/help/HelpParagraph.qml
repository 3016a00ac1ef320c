import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A paragraph of a help dialog: wrapped at word boundaries, never elided.
// `frame` is the HelpDialogFrame whose widths and text size it takes.
Label {
    required property var frame

    Layout.preferredWidth: frame.labelWidth
    font.pixelSize: frame.textPixelSize
    wrapMode: Text.WordWrap
    elide: Text.ElideNone
    textFormat: Text.PlainText
}
