import QtQuick

// Why a cable between the two cameras helps.
TimeSourceInfoDialog {
    title: qsTr("Sync Cable")
    paragraphs: [
        qsTr("A sync cable that connects one camera to another can simplify the time alignment process. It allows the application to calculate the appropriate offset, making the second step in this process unneccesary.")
    ]
}
