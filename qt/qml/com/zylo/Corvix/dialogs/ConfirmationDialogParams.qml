import QtQml

// The texts of a yes-or-no question put to the window's confirmation dialog
// (DynamicAppWindow.showConfirmationDialog), and whether to put it at all:
// with needToShow false the answer is yes without asking.
QtObject {
    property string title: qsTr("Confirm")
    property string text: qsTr("Are you sure?")
    property string confirmButtonText: qsTr("Yes")
    property string denyButtonText: qsTr("No")
    property bool needToShow: true
}
