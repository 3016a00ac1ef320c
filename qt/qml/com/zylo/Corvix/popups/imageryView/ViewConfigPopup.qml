import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// What an image view shows: minimap, side histogram, level-and-span
// histogram with its colour bar, playback controls. A switch that is on
// while its feature has no room in the module carries a warning sign.
Popup {
    id: viewConfigPopup

    required property Backend backend
    required property var documentModel
    required property var viewConfigModel
    required property bool minimapIsHidden
    required property bool levelAndSpanHistogramIsHidden
    // The help page its help button opens.
    property var helpDialog: null

    width: 400
    height: 500
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    onAboutToShow: backend.fileDropAreaVisible = false
    onAboutToHide: backend.fileDropAreaVisible = true

    component Option: RowLayout {
        id: option
        property string name: ""
        property string label: ""
        property bool hidden: false
        CheckBox {
            objectName: option.name
            text: option.label
            checked: viewConfigPopup.viewConfigModel ? viewConfigPopup.viewConfigModel[option.name] : false
            onToggled: {
                if (viewConfigPopup.viewConfigModel)
                    viewConfigPopup.viewConfigModel[option.name] = checked
            }
        }
        Text {
            objectName: option.name + "Hidden"
            visible: option.hidden && viewConfigPopup.viewConfigModel !== null && viewConfigPopup.viewConfigModel[option.name]
            text: "\uf071"
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 16
            color: ZyloColors.zyloAccentOrange
            HoverHandler { id: warningHover }
            ToolTip.visible: warningHover.hovered
            ToolTip.text: qsTr("This feature has been hidden since there is no room to display it inside of the module.")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        Option { name: "minimapVisible"; label: qsTr("Minimap"); hidden: viewConfigPopup.minimapIsHidden }
        Option { name: "sidebarHistogramVisible"; label: qsTr("Colour bar histogram") }
        Option { name: "levelAndSpanHistogramVisible"; label: qsTr("Level and span histogram")
                 hidden: viewConfigPopup.levelAndSpanHistogramIsHidden }
        Option { name: "levelAndSpanColorBarVisible"; label: qsTr("Level and span colour bar") }
        Option { name: "filePlayerControlsVisible"; label: qsTr("Playback controls") }
        RowLayout {
            objectName: "rotationRowLayout"
            spacing: 0
            Label {
                text: qsTr("Rotation:")
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                Layout.rightMargin: 8
            }
            RotationRadioButton { objectName: "rotation0Button"; degrees: 0; documentModel: viewConfigPopup.documentModel }
            RotationRadioButton { objectName: "rotation90Button"; degrees: 90; documentModel: viewConfigPopup.documentModel }
            RotationRadioButton { objectName: "rotation180Button"; degrees: 180; documentModel: viewConfigPopup.documentModel }
            RotationRadioButton { objectName: "rotation270Button"; degrees: 270; documentModel: viewConfigPopup.documentModel }
        }
        Item { Layout.fillHeight: true }
    }
}
