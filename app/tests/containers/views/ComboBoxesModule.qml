import QtQuick
import QtQuick.Controls

// A module view of many combo boxes: one whose creation is cut short must
// not be torn down half-made.
Item {
    required property var model
    required property var moduleModel
    required property var backend
    required property var corvixModel

    Column {
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
        ComboBox { model: ["a", "b", "c"] }
    }
}
