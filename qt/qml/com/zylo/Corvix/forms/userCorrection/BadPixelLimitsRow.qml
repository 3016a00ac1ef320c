import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix

// A low and a high limit of one bad-pixel option, between the arrows that
// stand for them: up over a bar for the low one, down under a bar for the
// high one. The fields take input only while the option's switch is on,
// and the arrows are white while it is on and gray while it is off, even
// where the row itself follows something else (the camera's own flag on
// the setup page): the switch says what the user chose.
RowLayout {
    id: row

    // The option's switch: its indicator sets the row's indent.
    required property Item optionSwitch
    property var validator: null
    property string lowFieldName: ""
    property string highFieldName: ""
    // What the fields show until the user types (bound on the setup page,
    // set on each opening in the recompute dialog).
    property string lowText: ""
    property string highText: ""
    readonly property alias lowField: lowField
    readonly property alias highField: highField
    readonly property color iconColor: optionSwitch.checked ? "white" : "gray"

    signal lowEditingFinished()
    signal highEditingFinished()

    Layout.topMargin: 0
    Layout.leftMargin: optionSwitch.indicator ? optionSwitch.indicator.implicitWidth : 0

    IsothermsBoundedArrowIcon {
        objectName: "lowLimitIcon"
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        showMinimumAndUpArrow: true
        iconColor: row.iconColor
    }
    TextField {
        id: lowField
        objectName: row.lowFieldName
        Layout.preferredWidth: 100
        Layout.alignment: Qt.AlignVCenter
        enabled: row.optionSwitch.checked
        validator: row.validator
        text: row.lowText
        onEditingFinished: row.lowEditingFinished()
    }
    TextField {
        id: highField
        objectName: row.highFieldName
        Layout.preferredWidth: 100
        Layout.leftMargin: 12
        Layout.alignment: Qt.AlignVCenter
        enabled: row.optionSwitch.checked
        validator: row.validator
        text: row.highText
        onEditingFinished: row.highEditingFinished()
    }
    IsothermsBoundedArrowIcon {
        objectName: "highLimitIcon"
        Layout.preferredWidth: 32
        Layout.preferredHeight: 32
        showMaximumAndDownArrow: true
        iconColor: row.iconColor
    }
}
