import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The header of a file-name section of the record settings: a rounded bar
// with the caret strip, the title with its warning and error icons, the
// next file name and its length in characters (both shown open or shut), a
// refresh button at the right while an open section can be refreshed, and
// a busy indicator under the bar while the section loads. The owner keeps
// the states and the texts. Unlike the plain section header, an open bar
// without the refresh button reaches the right end.
Item {
    id: control

    property int buttonHeight: 74
    property bool sectionExpanded: false
    property alias sectionTitle: sectionText.text
    property alias sectionLoading: sectionBusyIndicator.running
    property alias showWarningIcon: warningIconLabel.visible
    property alias showErrorIcon: errorIconLabel.visible
    property bool sectionCanBeRefreshed: false
    property string nextFilename: ""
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
        anchors.rightMargin: control.sectionExpanded && control.sectionCanBeRefreshed ? 5 : 0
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
                width: 34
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

            ColumnLayout {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: sectionCaretSwitch.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                spacing: 0

                Item {
                    Layout.fillHeight: true
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 0
                    Layout.bottomMargin: 5
                    Layout.rightMargin: 12

                    Label {
                        id: sectionText
                        objectName: "sectionText"
                        padding: 0
                        Layout.alignment: Qt.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        color: "white"
                        font.pixelSize: 15
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Label {
                        id: warningIconLabel
                        objectName: "warningIconLabel"
                        visible: false
                        padding: 0
                        Layout.alignment: Qt.AlignVCenter
                        color: "yellow"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 24
                        text: "\uf071"
                    }
                    Label {
                        id: errorIconLabel
                        objectName: "errorIconLabel"
                        visible: false
                        padding: 0
                        Layout.alignment: Qt.AlignVCenter
                        color: ZyloColors.zyloAccentRed
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 24
                        text: "\uf06a"
                    }
                }
                Label {
                    objectName: "nextFilenameLabel"
                    Layout.preferredWidth: 480
                    padding: 0
                    color: "white"
                    font.pixelSize: 13
                    wrapMode: Text.WrapAnywhere
                    elide: Text.ElideNone
                    text: qsTr("Next: %1").arg(control.nextFilename)
                }
                Label {
                    objectName: "nextFilenameLengthLabel"
                    Layout.preferredWidth: 480
                    Layout.rightMargin: 4
                    padding: 0
                    color: "white"
                    font.pixelSize: 12
                    horizontalAlignment: Text.AlignRight
                    text: qsTr("%1 characters").arg(control.nextFilename.length)
                }
                Item {
                    Layout.fillHeight: true
                }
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
