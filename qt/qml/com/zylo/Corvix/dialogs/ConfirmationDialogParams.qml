import QtQml

// The texts of one confirmation question; needToShow false answers it as
// confirmed without asking.
QtObject {
    property string title: qsTr("Confirm")
    property string text: qsTr("Are you sure?")
    property string confirmButtonText: qsTr("Yes")
    property string denyButtonText: qsTr("No")
    property bool needToShow: true
}
