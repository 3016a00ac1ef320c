import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The header of a collapsible section in a column: a rounded bar with the
// caret square and the title, a refresh button at the right while an open
// section can be refreshed, and a busy indicator under the bar while the
// section loads. The owner keeps the states: it flips sectionExpanded on
// clicked and reloads on refreshSection. While open, the bar keeps 5
// pixels from the right end (or from the refresh button).
Item {
    id: control

    property int buttonHeight: 36
    property bool sectionExpanded: false
    property alias sectionTitle: sectionText.text
    property alias sectionLoading: sectionBusyIndicator.running
    property bool sectionCanBeRefreshed: false
    property color outlineColor: "#555555"
    property color bkCollapsedColor: "transparent"
    property color bkExpandedColor: "#222222"
    property color bkHoveredColor: "#333333"

    signal clicked()
    signal refreshSection()

    Layout.fillWidth: true
    Layout.preferredHeight: sectionLoading ? 2 * buttonHeight + 5 : buttonHeight

    Button {
        id: sectionSwitchableHeaderButton
        objectName: "sectionSwitchableHeaderButton"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: control.sectionExpanded && control.sectionCanBeRefreshed ? refreshButton.left : parent.right
        anchors.rightMargin: control.sectionExpanded ? 5 : 0
        height: control.buttonHeight
        onClicked: control.clicked()

        background: Rectangle {
            id: headerBackground
            objectName: "headerBackground"

            function getColor() {
                if (sectionSwitchableHeaderButton.hovered)
                    return control.bkHoveredColor
                return control.sectionExpanded ? control.bkExpandedColor : control.bkCollapsedColor
            }

            clip: true
            radius: 6
            color: getColor()
            border.width: 1
            border.color: sectionSwitchableHeaderButton.hovered ? "white" : control.outlineColor

            Rectangle {
                id: sectionCaretSwitch
                objectName: "sectionCaretSwitch"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                width: control.buttonHeight
                radius: 6
                color: sectionSwitchableHeaderButton.hovered ? ZyloColors.zyloAccentBlue : "black"
                border.width: 1
                border.color: sectionSwitchableHeaderButton.hovered ? "white" : control.outlineColor

                Label {
                    objectName: "sectionCaretGlyph"
                    anchors.centerIn: parent
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 22
                    color: "white"
                    text: control.sectionExpanded ? "\uf0d7" : "\uf0da"
                }
            }
            Label {
                id: sectionText
                objectName: "sectionText"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: sectionCaretSwitch.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                color: "white"
            }
        }
    }

    SectionHeaderRefreshButton {
        id: refreshButton
        objectName: "refreshButton"
        anchors.top: parent.top
        anchors.right: parent.right
        size: control.buttonHeight
        outlineColor: control.outlineColor
        visible: control.sectionExpanded && control.sectionCanBeRefreshed
        toolTipText: qsTr("Refresh Section")
        onClicked: control.refreshSection()
    }

    BusyIndicator {
        id: sectionBusyIndicator
        objectName: "sectionBusyIndicator"
        anchors.top: sectionSwitchableHeaderButton.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        width: control.buttonHeight
        height: control.buttonHeight
        padding: 0
        running: false
        visible: running
    }
}
