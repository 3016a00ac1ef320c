import QtQuick
import QtQuick as QQ
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import com.zylo.qorui

T.ComboBox {
    id: control

    property bool rounded: true

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    leftPadding: 0
    rightPadding: indicator.width + spacing
    font.pixelSize: 13
    opacity: enabled ? 1 : 0.5

    delegate: T.ItemDelegate {
        id: entry
        required property int index
        required property var model
        required property var modelData

        width: ListView.view.width
        implicitHeight: 32
        padding: 8
        font: control.font
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled

        contentItem: QQ.Text {
            text: control.textRole
                  ? (Array.isArray(control.model) ? entry.modelData[control.textRole] : entry.model[control.textRole])
                  : entry.modelData
            font: entry.font
            color: "#FAFAFA"
            elide: QQ.Text.ElideRight
            textFormat: QQ.Text.PlainText
            verticalAlignment: QQ.Text.AlignVCenter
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

    indicator: QQ.Text {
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

    contentItem: T.TextField {
        leftPadding: 8
        rightPadding: 8
        text: control.editable ? control.editText : control.displayText
        enabled: control.editable
        autoScroll: control.editable
        readOnly: control.down
        inputMethodHints: control.inputMethodHints
        validator: control.validator
        selectByMouse: true
        font: control.font
        color: "#FAFAFA"
        selectionColor: "#1780EC"
        selectedTextColor: "#FAFAFA"
        verticalAlignment: QQ.Text.AlignVCenter

        background: Rectangle {
            visible: control.editable
            color: "#3B3B43"
            border.color: "#22222B"
        }
    }

    background: CornerRectangle {
        implicitWidth: 120
        implicitHeight: 32
        radius: control.rounded ? 4 : 0
        // The corners that meet the open list are square.
        squareTopLeft: listPopup.visible && listPopup.y < 0
        squareTopRight: squareTopLeft
        squareBottomLeft: listPopup.visible && listPopup.y >= 0
        squareBottomRight: squareBottomLeft
        color: control.flat && !control.down && !control.pressed && !control.hovered
               ? "transparent"
               : control.hovered ? "#2F2F37" : "#22222B"
    }

    popup: T.Popup {
        id: listPopup

        width: control.width
        padding: 0
        topMargin: 0
        bottomMargin: 0
        y: 0
        height: 0

        // Below the box when the list fits there or there is more room below
        // than above, else above it; never taller than the room it opens into.
        function place() {
            const window = control.Window.window
            if (!window)
                return
            const top = control.mapToItem(window.contentItem, 0, 0).y
            const above = top - topMargin
            const below = window.height - (top + control.height + bottomMargin)
            const natural = listView.implicitHeight
            if (natural < below || below > above) {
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
            // The entries exist only while the list is shown: a closed box
            // whose list of choices changes (a hidden dialog's, say) makes
            // and lays out no entries for it.
            model: listPopup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            // The entries are laid out only once the list is shown.
            onImplicitHeightChanged: if (listPopup.visible) listPopup.place()

            T.ScrollIndicator.vertical: Basic.ScrollIndicator { }
        }

        background: Rectangle {
            color: "#2F2F37"
        }
    }
}
