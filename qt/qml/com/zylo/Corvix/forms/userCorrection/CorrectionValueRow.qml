import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle

// A label and the field of one value, kept at the row's left: the label
// wraps at its greatest width and stays centred beside the field.
RowLayout {
    id: row

    property string label: ""
    property int labelMaximumWidth: 0
    property int fontPixelSize: 15
    property string fieldName: ""
    property var validator: null
    // What the field shows until the user types.
    property string fieldText: ""
    readonly property alias field: field

    signal editingFinished()

    Text {
        objectName: row.fieldName + "Label"
        Layout.maximumWidth: row.labelMaximumWidth
        Layout.alignment: Qt.AlignVCenter
        font.pixelSize: row.fontPixelSize
        color: "white"
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        text: row.label
    }
    TextField {
        id: field
        objectName: row.fieldName
        Layout.preferredWidth: 100
        Layout.leftMargin: 8
        Layout.alignment: Qt.AlignVCenter
        validator: row.validator
        text: row.fieldText
        onEditingFinished: row.editingFinished()
    }
    Item {
        Layout.fillWidth: true
    }
}
