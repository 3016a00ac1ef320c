import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir

// The Sliding Subtraction filter's settings: how many frames back the
// subtracted frame lies, and the method.
GridLayout {
    required property SlidingSubtractionFilterModel filterModel

    columns: 2

    Label {
        text: qsTr("Delay")
        Layout.minimumWidth: 96
    }
    ComboBox {
        objectName: "delayBox"
        Layout.fillWidth: true
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"]
        currentIndex: filterModel ? filterModel.delay - 1 : 0
        onActivated: index => filterModel.delay = index + 1
    }
    Label {
        text: qsTr("Method")
        Layout.minimumWidth: 96
    }
    MethodBox {
        objectName: "methodBox"
        isAbsolute: filterModel ? filterModel.isAbsolute : false
        onChosen: absolute => filterModel.isAbsolute = absolute
    }
}
