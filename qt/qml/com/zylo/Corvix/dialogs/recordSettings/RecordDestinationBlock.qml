import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// A block of the record settings dialog's File Handling page, shown once
// for videos and once for snapshots; the page names its controls by the
// kind they serve.
//
// Where the camera writes one kind of file (videos or snapshots): the
// destination choice, the button that picks the custom folder, the actions
// button whose popup copies the folder's path or opens the folder, and
// under them the folder in use, or, while the chosen cloud-sync folder is
// not usable, the client's state (with a link to what the service is while
// the client is not installed). The page decides what each choice writes.
ColumnLayout {
    id: block

    required property var dialog
    // "video" or "snapshot": the start of the controls' object names.
    required property string kind
    required property string headerText
    required property var destinationList
    required property int destinationIndex
    // The choice for which the folder button picks a folder.
    required property int customIndex
    required property bool destinationOk
    required property string directory
    required property string directoryUrl
    // The page's column: the popup is as wide and opens at its left edge.
    required property Item column
    property int separatorBottomMargin: 5

    readonly property alias ellipsisButton: ellipsisButton
    readonly property alias actionsPopup: actionsPopup
    readonly property int comboBoxAndButtonCommonHeight: 32
    readonly property var syncModel: dialog.backend && dialog.backend.appIntegrationModel
                                     ? dialog.backend.appIntegrationModel.lumoraSyncModel : null

    signal destinationActivated(int index)
    signal folderButtonClicked()

    // Placed under the row, flush with the column's left edge, and kept
    // inside the window; a click while it shows (its closing fade included)
    // does nothing, as the press that closed it was that click's.
    function openActions() {
        if (actionsPopup.visible)
            return
        actionsPopup.width = column.width
        App.placePopup(actionsPopup, () => App.findXYToPlacePopupLeftOfButton(
                           actionsPopup, block.column, ellipsisButton,
                           -block.comboBoxAndButtonCommonHeight, -block.comboBoxAndButtonCommonHeight))
        actionsPopup.open()
    }

    Layout.fillWidth: true
    spacing: 5

    Label {
        objectName: block.kind + "DestinationHeader"
        text: block.headerText
        font.pixelSize: block.dialog.headerTextPixelSize
        color: "white"
        bottomPadding: 3
    }

    RowLayout {
        Layout.fillWidth: true

        ComboBox {
            objectName: block.kind + "DestinationComboBox"
            Layout.fillWidth: true
            Layout.preferredHeight: block.comboBoxAndButtonCommonHeight
            model: block.destinationList
            currentIndex: block.destinationIndex
            onActivated: (index) => block.destinationActivated(index)
        }
        Button {
            objectName: block.kind + "DirectoryFolderButton"
            Layout.preferredWidth: 80
            Layout.preferredHeight: block.comboBoxAndButtonCommonHeight
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 20
            text: "\uf115"
            enabled: block.destinationIndex === block.customIndex
            onClicked: block.folderButtonClicked()
        }
        Button {
            id: ellipsisButton
            objectName: block.kind + "DirectoryEllipsisButton"

            function destinationIsOk() {
                return block.destinationOk
            }

            Layout.preferredWidth: block.comboBoxAndButtonCommonHeight
            Layout.preferredHeight: block.comboBoxAndButtonCommonHeight
            implicitWidth: block.comboBoxAndButtonCommonHeight
            padding: 0
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 24
            text: "\uf142"
            enabled: destinationIsOk()
            onClicked: block.openActions()

            background: Rectangle {
                radius: 4
                color: ellipsisButton.pressed || (ellipsisButton.hovered && ellipsisButton.highlighted) ? "#2F2F37"
                       : ellipsisButton.hovered ? "#48484F"
                       : ellipsisButton.highlighted ? "#22222B"
                       : "#3B3B43"

                Rectangle {
                    objectName: block.kind + "DirectoryActionsBar"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 5
                    color: ZyloColors.zyloAccentBlue
                    visible: actionsPopup.opened
                }
            }
        }
        DirectoryActionsPopup {
            id: actionsPopup
            objectName: block.kind + "DirectoryActionsPopup"
            parent: block.dialog.app ? block.dialog.app.Overlay.overlay : null
            backend: block.dialog.backend
            directory: block.directory
            directoryUrl: block.directoryUrl
        }
    }

    Label {
        objectName: block.kind + "DirectoryLabel"
        visible: block.destinationOk
        Layout.fillWidth: true
        Layout.preferredWidth: block.dialog.width
        Layout.preferredHeight: 23
        topPadding: 5
        bottomPadding: 2
        leftPadding: 5
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideMiddle
        font.pixelSize: 13
        color: "white"
        text: block.directory
    }
    Label {
        objectName: block.kind + "DestinationStateLabel"
        visible: !block.destinationOk
        Layout.fillWidth: true
        Layout.preferredWidth: block.dialog.width
        topPadding: 5
        bottomPadding: 2
        leftPadding: 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        font.pixelSize: 14
        color: ZyloColors.zyloAccentOrange
        text: block.syncModel ? block.syncModel.stateAsLongMessageTranslated : ""
    }
    // The link's text is the program's own, escaped; its address only makes
    // it a link and is never opened.
    Label {
        id: setUpLink
        objectName: block.kind + "DestinationSetUpLink"
        visible: !block.destinationOk && !!block.syncModel
                 && block.syncModel.state === LumoraSyncModel.LUMSY_NOT_INSTALLED
        Layout.fillWidth: true
        Layout.preferredWidth: block.dialog.width
        Layout.preferredHeight: 26
        topPadding: 5
        bottomPadding: 2
        leftPadding: 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideMiddle
        font.pixelSize: 14
        color: "white"
        linkColor: ZyloColors.zyloAccentBlue
        textFormat: Text.StyledText
        text: "<a href=\"file:///lumora-sync\">" + App.escapeHtml(block.dialog.whatIsLumoraSyncTxText) + "</a>"
        onLinkActivated: block.dialog.lumoraSyncIntroDialog.open()

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: setUpLink.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        Layout.topMargin: 3
        Layout.bottomMargin: block.separatorBottomMargin
        color: block.dialog.regularLineColor
        border.width: 0
    }
}
