import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One panel of the application settings dialog: the right column's area,
// shown while the dialog's selected tab is the panel's index for the
// edition (a negative index: never shown in that edition), its rows in a
// column 10 from the left and 15 from the top, 5 apart, scrolled with the
// vertical bar always shown. A panel's rows are its children.
ScrollView {
    id: panel

    // The settings dialog (its staged values, backend and model) and its
    // content column (the layout values and the selected tab).
    required property var dialog
    required property var columnLayout
    property int fullEditionIndex: -1
    property int playerEditionIndex: -1
    readonly property int tabIndex: dialog.isPlayer ? playerEditionIndex : fullEditionIndex
    readonly property int secondColumnWidth: columnLayout.secondColumnWidth
    property int topMargin: 15
    property bool clipRows: false
    default property alias rows: rowsLayout.data

    z: 1
    width: columnLayout.secondColumnWidth
    height: columnLayout.bothColumnsHeight
    clip: true
    visible: tabIndex >= 0 && columnLayout.selectedListViewTabIndex === tabIndex
    contentWidth: availableWidth
    contentHeight: rowsLayout.implicitHeight + topMargin
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    ColumnLayout {
        id: rowsLayout
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 10
        anchors.topMargin: panel.topMargin
        spacing: 5
        clip: panel.clipRows
    }
}
