import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Reference Frame Subtraction filter's settings: the grab of the
// reference (in the chain) or whether to grab it as soon as the filter is
// added (in the add-filter dialog), and the method.
GridLayout {
    id: panel

    required property ReferenceFrameSubtractionFilterModel filterModel

    columns: 2

    Button {
        objectName: "grabButton"
        text: qsTr("Grab Reference")
        Layout.columnSpan: 2
        Layout.preferredHeight: 40
        visible: panel.filterModel ? !panel.filterModel.isDetached : false
        onClicked: panel.filterModel.grabReference()
    }
    Switch {
        objectName: "grabSwitch"
        text: qsTr("Grab Reference Immediately")
        Layout.columnSpan: 2
        Layout.preferredHeight: 40
        visible: panel.filterModel ? panel.filterModel.isDetached : false
        checked: panel.filterModel ? panel.filterModel.grabInitialReference : true
        onToggled: panel.filterModel.grabInitialReference = checked
    }
    Label {
        text: qsTr("Method")
        Layout.minimumWidth: 96
    }
    MethodBox {
        objectName: "methodBox"
        isAbsolute: panel.filterModel ? panel.filterModel.isAbsolute : false
        onChosen: absolute => panel.filterModel.isAbsolute = absolute
    }
}
