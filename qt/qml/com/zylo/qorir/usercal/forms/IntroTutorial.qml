import QtQuick
import QtQuick.Controls
import com.zylo.qorir

// The tutorial of the first tab: what the tutorial panel is.
Item {
    id: introTutorial

    property int designedWidth: 240
    property int designedHeight: 400
    property UserCalibrationModel ucModel: null

    width: designedWidth
    height: designedHeight

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            width: introTutorial.width - 10
            spacing: 14
            Text {
                width: parent.width
                text: qsTr("Tutorial Panel")
                font.bold: true
                font.pixelSize: 18
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("This panel gives guidance on the tab chosen on the left.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "hideHint"
                width: parent.width
                visible: !introTutorial.ucModel || !introTutorial.ucModel.document
                text: qsTr("The panel can be hidden from the menu.")
                font.pixelSize: 15
                color: "white"
                wrapMode: Text.Wrap
            }
        }
    }
}
