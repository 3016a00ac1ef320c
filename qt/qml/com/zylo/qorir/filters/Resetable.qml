import QtQuick
import QtQuick.Controls
import com.zylo.qorir

// The settings of the continuous extremes: only the "Reset" button.
ResetButton {
    objectName: "resetButton"
}
