import QtQuick
import QtQuick.Controls
import com.zylo.qorui

// The clickable header of a collapsible section of a help dialog: a caret
// that points down while the section is open, and the section's title.
Item {
    id: root

    signal clicked()

    property int designedWidth: width
    property int buttonHeight: 50
    property int caretAreaWidth: 30
    property bool sectionExpanded: false
    property alias sectionTitle: title.text
    property color outlineColor: "#555555"
    // For users of the header; its own background stays transparent.
    property color bkCollapsedColor: "transparent"
    property color bkExpandedColor: "#222222"
    property color bkHoveredColor: "#333333"

    implicitHeight: buttonHeight

    Button {
        id: button

        readonly property color foreground: hovered ? ZyloColors.zyloAccentBlue : "white"

        x: 0
        y: 0
        width: root.designedWidth
        height: root.buttonHeight
        hoverEnabled: true

        onClicked: {
            root.sectionExpanded = !root.sectionExpanded
            root.clicked()
        }

        background: Rectangle {
            color: "transparent"
            radius: 6
            clip: true
            border.width: 0

            Item {
                id: caretArea
                width: root.caretAreaWidth
                height: parent.height

                Text {
                    anchors.centerIn: parent
                    text: root.sectionExpanded ? "\uf0d7" : "\uf0da"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 22
                    color: button.foreground
                }
            }

            Text {
                id: title
                x: root.caretAreaWidth
                width: root.designedWidth - root.caretAreaWidth
                height: root.buttonHeight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 15
                font.bold: true
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                color: button.foreground
            }
        }

        contentItem: Item { }
    }
}
