import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// One clickable column header of a sortable list: the column name and,
// while its column is the sort column or the pointer is over it, an arrow
// of the direction (a hover over another column previews ascending). It
// keeps no sort state: its owner sets the two flags and answers `clicked`.
Button {
    id: button

    property bool sortingByThisHeader: false
    property bool sortDirectionIsAscending: true

    // The row covers the whole button; the padding only counts in the
    // implicit size.
    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        RowLayout {
            id: contentRow
            x: -button.leftPadding
            y: -button.topPadding
            width: button.width
            height: button.height
            spacing: 10

            Text {
                id: headerName
                objectName: "headerName"
                text: button.text
                font.pixelSize: button.font.pixelSize
                font.underline: button.hovered
                color: "#FAFAFA"
                leftPadding: 6
            }

            Label {
                id: sortArrow
                objectName: "sortArrow"

                function getText() {
                    if (button.sortingByThisHeader)
                        return button.sortDirectionIsAscending ? "\uf106" : "\uf107"
                    return "\uf106"
                }

                visible: button.sortingByThisHeader || button.hovered
                text: getText()
                font.family: ZyloFonts.fontAwesome.name
                font.bold: true
                font.pixelSize: button.font.pixelSize + 6
                color: "#FAFAFA"
                leftPadding: 8
                rightPadding: 8
                background: Rectangle {
                    objectName: "sortArrowBackground"
                    anchors.fill: parent
                    radius: 3
                    border.width: 0
                    color: button.pressed ? Qt.darker("#48484F", 2.0)
                           : button.hovered ? "#48484F"
                           : "transparent"
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.rightMargin: 10
                color: "transparent"
                border.width: 0
            }
        }
    }

    background: Rectangle {
        border.width: 0
        color: button.pressed ? Qt.darker("#2F2F37", 2.0)
               : button.hovered ? "#2F2F37"
               : "transparent"
    }
}
