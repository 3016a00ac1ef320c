import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui
import "RowGroups.js" as RowGroups

// The Hotkeys panel: every hotkey of the settings model's list in three
// sections by where it acts (the whole application, every image view at
// once, the active frame), the key of an editable one changed through the
// dialog's hotkey editor, all reset to their factory keys, and the printable
// cheat sheet. The panel holds nothing: each section makes a row for every
// entry of the list and shows those of its context, so a row's index is the
// entry's index in the whole list; the rows are made anew whenever the model
// rebuilds the list (a reset, the dialog's Cancel).
AppSettingsPanel {
    id: hotkeysSettingsScrollView
    objectName: "hotkeysSettingsScrollView"
    fullEditionIndex: 5
    playerEditionIndex: 4
    topMargin: 12
    clipRows: true

    readonly property AppSettingsModel model: dialog.model
    readonly property bool isPlayer: dialog.isPlayer
    readonly property int sectionLabelWidth: secondColumnWidth - 24
    readonly property int actionColumnWidth: secondColumnWidth / 2
    readonly property int editButtonColumnWidth: 32
    readonly property int keysColumnWidth: secondColumnWidth / 2 - 2 * 5 - 10 - editButtonColumnWidth - 10
    readonly property int sectionSeparationHeight: 24
    readonly property int sectionRectangleSeparatorHeight: 3
    // The section-title size the dialog's panels share.
    readonly property int sectionTitlePixelSize: 17
    readonly property int lineItemOuterHeight: 48
    readonly property int lineItemInnerHeight: 38
    // The three sections' rows, in section order.
    readonly property var sectionRepeaters: [appWideRepeater, allContextRepeater, frameRepeater]

    // A button of the header row whose text shrinks to fit it.
    component HeaderButton: Button {
        id: headerButton
        Layout.preferredWidth: hotkeysSettingsScrollView.secondColumnWidth / 2 - 5 - 12
        leftPadding: 10
        rightPadding: 10
        contentItem: Text {
            text: headerButton.text
            font: headerButton.font
            color: headerButton.highlighted ? "#5AABFF" : "#FAFAFA"
            fontSizeMode: Text.Fit
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
        }
    }

    // A section's title and the bar under it.
    component SectionTitle: ColumnLayout {
        property int context: 0
        property int titleTopMargin: hotkeysSettingsScrollView.sectionSeparationHeight
        spacing: 5
        Layout.topMargin: titleTopMargin
        Label {
            Layout.preferredWidth: hotkeysSettingsScrollView.sectionLabelWidth
            font.pixelSize: hotkeysSettingsScrollView.sectionTitlePixelSize
            wrapMode: Text.WordWrap
            text: hotkeysSettingsScrollView.model ? hotkeysSettingsScrollView.model.convertHotkeyContextToHumanReadable(context)
                                                   : ""
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: hotkeysSettingsScrollView.sectionRectangleSeparatorHeight
            color: "#444444"
        }
    }

    // One entry's row; shown in the section of its context.
    component HotkeyRow: Item {
        id: row
        required property HotkeyModel modelData
        required property int index
        property int context: 0
        property string editButtonName: ""
        property int editButtonHeight: -1
        readonly property bool shown: modelData.context === context
                                      && (context !== HotkeyModel.HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES
                                          || !hotkeysSettingsScrollView.isPlayer)
                                      && (context !== HotkeyModel.HOTKEY_CONTEXT_ACTIVE_FRAME
                                          || !hotkeysSettingsScrollView.isPlayer || modelData.availableToPlayer)

        visible: shown
        Layout.preferredWidth: hotkeysSettingsScrollView.secondColumnWidth - 10 - 10
        Layout.preferredHeight: shown ? hotkeysSettingsScrollView.lineItemOuterHeight : 0

        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: hotkeysSettingsScrollView.lineItemInnerHeight

            Label {
                objectName: "hotkeyActionLabel"
                Layout.preferredWidth: hotkeysSettingsScrollView.actionColumnWidth
                text: row.modelData.actionName
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
            Label {
                objectName: "hotkeyKeysLabel"
                Layout.preferredWidth: hotkeysSettingsScrollView.keysColumnWidth
                text: row.modelData.keycodeHumanReadable
                textFormat: Text.PlainText
                color: row.modelData.hasBeenModified ? ZyloColors.zyloAccentBlue : "white"
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
            Button {
                id: editButton
                objectName: row.editButtonName
                visible: row.modelData.editable
                Layout.preferredWidth: hotkeysSettingsScrollView.editButtonColumnWidth
                Layout.preferredHeight: row.editButtonHeight >= 0 ? row.editButtonHeight : implicitHeight
                text: "\uf14b"
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 28
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Edit Hotkey")
                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: 3
                    color: editButton.hovered ? "#555555" : "#22222b"
                }
                onClicked: {
                    const dialog = hotkeysSettingsScrollView.dialog
                    if (!dialog.model)
                        return
                    dialog.model.prepHotkeyEditor(row.index)
                    dialog.hotkeyEditorDialog.open()
                }
            }
            Rectangle {
                visible: !row.modelData.editable
                Layout.preferredWidth: editButton.Layout.preferredWidth
                Layout.preferredHeight: editButton.Layout.preferredHeight
                color: "transparent"
                border.color: "transparent"
                border.width: 0
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: "#444444"
        }
    }

    RowLayout {
        Layout.topMargin: 0
        HeaderButton {
            id: resetToDefaultHotkeysButton
            objectName: "resetToDefaultHotkeysButton"
            text: qsTr("Reset Hotkeys To Defaults")
            ConfirmationDialogParams {
                id: resetHotkeysParams
                title: qsTr("Confirm")
                text: qsTr("Reset all hotkeys to their defaults? This cannot be undone by canceling out of the Application Settings dialog. ")
                confirmButtonText: qsTr("Reset")
                denyButtonText: qsTr("Don't Reset")
            }
            onClicked: {
                const dialog = hotkeysSettingsScrollView.dialog
                if (!dialog.appWindow || !dialog.model)
                    return
                const model = dialog.model
                dialog.appWindow.showConfirmationDialog(resetHotkeysParams)
                      .then(() => model.resetAllHotkeysToFactoryDefaults(), () => {})
            }
        }
        HeaderButton {
            objectName: "generateCheatsheetButton"
            text: hotkeysSettingsScrollView.dialog.generateCheatsheetTranslatableText
            onClicked: hotkeysSettingsScrollView.dialog.saveCheatsheetFileDialog.open()
        }
    }

    SectionTitle {
        objectName: "appWideHotkeysTitle"
        context: HotkeyModel.HOTKEY_CONTEXT_APP_WIDE
        titleTopMargin: 20
    }
    Repeater {
        id: appWideRepeater
        model: hotkeysSettingsScrollView.model && hotkeysSettingsScrollView.dialog.rowsMade >= RowGroups.madeAt.appWideHotkeys
               ? hotkeysSettingsScrollView.model.hotkeyListModel : null
        delegate: HotkeyRow {
            objectName: "appWideHotkeyDelegate"
            context: HotkeyModel.HOTKEY_CONTEXT_APP_WIDE
            editButtonName: "editAppActionHotkeyButton"
        }
    }

    SectionTitle {
        objectName: "allContextHotkeysTitle"
        visible: !hotkeysSettingsScrollView.isPlayer
        context: HotkeyModel.HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES
    }
    Repeater {
        id: allContextRepeater
        model: hotkeysSettingsScrollView.model && hotkeysSettingsScrollView.dialog.rowsMade >= RowGroups.madeAt.allModulesHotkeys
               ? hotkeysSettingsScrollView.model.hotkeyListModel : null
        delegate: HotkeyRow {
            objectName: "allContextHotkeyDelegate"
            context: HotkeyModel.HOTKEY_CONTEXT_ALL_ELIGIBLE_MODULES
            editButtonName: "editAllEligibleHotkeyButton"
        }
    }

    SectionTitle {
        objectName: "frameHotkeysTitle"
        context: HotkeyModel.HOTKEY_CONTEXT_ACTIVE_FRAME
    }
    Repeater {
        id: frameRepeater
        model: hotkeysSettingsScrollView.model && hotkeysSettingsScrollView.dialog.rowsMade >= RowGroups.madeAt.activeFrameHotkeys
               ? hotkeysSettingsScrollView.model.hotkeyListModel : null
        delegate: HotkeyRow {
            objectName: "frameHotkeyDelegate"
            context: HotkeyModel.HOTKEY_CONTEXT_ACTIVE_FRAME
            editButtonName: "editActiveFrameHotkeyButton"
            editButtonHeight: 34
        }
    }

    Rectangle {
        Layout.preferredHeight: 15
        color: "transparent"
        border.width: 0
    }
}
