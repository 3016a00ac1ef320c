import QtQuick
import QtQuick.Templates as T

T.ApplicationWindow {
    color: "#2F2F37"
}
