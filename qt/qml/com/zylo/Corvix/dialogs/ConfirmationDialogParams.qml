import QtQml

// The texts of a yes-or-no question put to the window's confirmation dialog
// (DynamicAppWindow.showConfirmationDialog), and whether to put it at all:
// with needToShow false the answer is yes without asking. The defaults are
// fixed texts; the views that ask set translated texts of their own.
QtObject {
    property string title: "Confirm"
    property string text: "Are you sure?"
    property string confirmButtonText: "Yes"
    property string denyButtonText: "No"
    property bool needToShow: true
}
