import QtQuick
import QtQuick.Controls.Basic as Basic

// The application window of the style: the Basic window on the style's
// window background.
Basic.ApplicationWindow {
    color: "#2F2F37"
}
