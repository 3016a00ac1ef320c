import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The four arrangements of a window's two bars, the top toolbar and the
// thumbnail bar. A row writes the header flag, then the footer flag, then
// closes; the rows do not mark the arrangement in force (the button that
// opens the popup shows it). A press outside closes it, Escape does not.
Popup {
    id: configPopup

    required property WindowModel windowModel

    closePolicy: Popup.CloseOnPressOutside
    modal: false

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 175 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 175 }
    }

    function choose(header, footer) {
        windowModel.windowHeader = header
        windowModel.windowFooter = footer
        close()
    }

    component ArrangementButton: Button {
        id: arrangementButton
        property bool showsHeader
        property bool showsFooter
        property string label
        Layout.preferredHeight: 40
        Layout.minimumWidth: 170
        Layout.fillWidth: true
        background: Rectangle {
            radius: 4
            color: arrangementButton.hovered ? ZyloColors.zyloSecondaryCoolGray : "transparent"
        }
        contentItem: RowLayout {
            WindowHeaderAndFooterIcon {
                iconColor: "white"
                highlightHeader: arrangementButton.showsHeader
                highlightFooter: arrangementButton.showsFooter
            }
            Text {
                Layout.fillWidth: true
                text: arrangementButton.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 14
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
            }
        }
        onClicked: configPopup.choose(showsHeader, showsFooter)
    }

    contentItem: ColumnLayout {
        ArrangementButton {
            id: bothHeaderAndFooterButton
            objectName: "bothHeaderAndFooterButton"
            showsHeader: true
            showsFooter: true
            label: qsTr("Show Both Bars")
        }
        ArrangementButton {
            id: onlyHeaderButton
            objectName: "onlyHeaderButton"
            showsHeader: true
            showsFooter: false
            label: qsTr("Show Top Toolbar Only")
        }
        ArrangementButton {
            id: onlyFooterButton
            objectName: "onlyFooterButton"
            showsHeader: false
            showsFooter: true
            label: qsTr("Show Thumbnail Bar Only")
        }
        ArrangementButton {
            id: noHeaderOrFooterButton
            objectName: "noHeaderOrFooterButton"
            showsHeader: false
            showsFooter: false
            label: qsTr("Hide Both Bars")
        }
    }
}
