import QtQuick

// A short panel of the application settings dialog that needs no scrolling:
// the right column's area, shown while the dialog's selected tab is the
// panel's index for the edition (a negative index: never shown there).
Item {
    required property var dialog
    required property var columnLayout
    property int fullEditionIndex: -1
    property int playerEditionIndex: -1
    readonly property int tabIndex: dialog.isPlayer ? playerEditionIndex : fullEditionIndex
    readonly property int secondColumnWidth: columnLayout.secondColumnWidth

    z: 1
    width: columnLayout.secondColumnWidth
    height: columnLayout.bothColumnsHeight
    clip: true
    visible: tabIndex >= 0 && columnLayout.selectedListViewTabIndex === tabIndex
}
