import QtQml

// The question of the window's three-button dialog
// (DynamicAppWindow.showConfirmationThreeButtonDontAskDialog): with
// needToShow false the answer is given without asking, saveIfNotShown
// saying whether to save.
QtObject {
    property string title: qsTr("Confirm")
    property string text: qsTr("Are you sure?")
    property string cancelButtonText: qsTr("Don't Close")
    property bool showDontAskAgain: true
    property bool needToShow: true
    property bool saveIfNotShown: false
}
