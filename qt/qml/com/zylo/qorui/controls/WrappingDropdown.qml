import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import com.zylo.qorui

// A drop-down list whose entries and current text wrap instead of being cut.
T.ComboBox {
    id: control

    implicitWidth: 120
    implicitHeight: 40

    leftPadding: 0
    rightPadding: indicator.width + spacing
    font.pixelSize: 13
    opacity: enabled ? 1 : 0.5

    delegate: T.ItemDelegate {
        id: entry
        required property int index
        required property var model
        required property var modelData

        width: control.width
        implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
        padding: 8
        font: control.font
        highlighted: control.highlightedIndex === index

        contentItem: Text {
            text: control.textRole
                  ? (Array.isArray(control.model) ? entry.modelData[control.textRole] : entry.model[control.textRole])
                  : entry.modelData
            color: "#FAFAFA"
            font: control.font
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
        background: Rectangle {
            color: entry.highlighted ? "#48484F" : "transparent"
            Rectangle {
                visible: entry.highlighted
                width: 4
                height: parent.height
                color: "#18AAE2"
            }
        }
    }

    indicator: Text {
        x: control.width - width - control.padding - 5
        y: control.topPadding + (control.availableHeight - height) / 2
        leftPadding: 4
        rightPadding: 4
        text: "\uf0d7"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 24
        color: "#E2E2E1"
        opacity: control.enabled ? 1 : 0.5
    }

    contentItem: Text {
        leftPadding: 8
        rightPadding: 8
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: "#FAFAFA"
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    background: Rectangle {
        color: "#22222B"
    }

    popup: T.Popup {
        id: listPopup

        width: control.width
        padding: 0
        // Kept inside the window.
        topMargin: 0
        bottomMargin: 0
        // Placed each time it opens; while hidden it has no place.
        y: 0
        height: 0

        function place() {
            const window = control.Window.window
            if (!window)
                return
            const top = control.mapToItem(window.contentItem, 0, 0).y
            const above = top - topMargin
            const below = window.height - (top + control.height + bottomMargin)
            const natural = listView.implicitHeight
            if (natural <= below || below > above) {
                y = control.height
                height = Math.max(0, Math.min(natural, below))
            } else {
                height = Math.max(0, Math.min(natural, above))
                y = -height
            }
        }

        onAboutToShow: place()
        onClosed: {
            y = 0
            height = 0
        }

        contentItem: ListView {
            id: listView
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            // The entries are laid out only once the list is shown.
            onImplicitHeightChanged: if (listPopup.visible) listPopup.place()

            ScrollIndicator.vertical: ScrollIndicator { }
        }

        background: Rectangle {
            color: "#2F2F37"
        }
    }
}
