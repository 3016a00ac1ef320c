import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui
import com.zylo.ZyloStyle

// The facts about the program and the computer a user sends along with a
// report: gathered anew each time the dialog has opened, dropped when it
// has closed; saved as a text file or copied. The facts come from the
// system and are shown as plain text.
Dialog {
    id: gatherInfoDialog

    required property Backend backend

    property color backgroundColor: "#666666"
    property bool loading: true
    property int listPixelSize: 13
    property color rowColor1: Qt.darker(backgroundColor, 1.2)
    property color rowColor2: Qt.darker(backgroundColor, 1.4)

    parent: Overlay.overlay
    title: qsTr("Gather Information")
    modal: true
    clip: true
    width: 1050
    height: 700
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onOpened: {
        loading = true
        backend.gatherInformation()
        loading = false
    }
    onClosed: {
        backend.clearGatheredInformation()
        loading = true
    }

    // A report the backend could not write is said, with the file's name;
    // a good save stays silent.
    function save(fileUrl) {
        backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl)
        if (backend.saveGatheredInformation(fileUrl))
            return
        const win = parent ? parent.Window.window : null
        const text = qsTr("The information could not be saved to \"%1\".").arg(backend.fileNameFromFullPath(fileUrl))
        if (win && win.showMessageBoxWithText)
            win.showMessageBoxWithText(text)
    }

    RowLayout {
        anchors.fill: parent

        ColumnLayout {
            Layout.preferredWidth: gatherInfoDialog.width * 0.4
            Layout.fillHeight: true
            Item { Layout.fillHeight: true }
            Item { Layout.preferredHeight: 80 }
            Image {
                objectName: "gatherInfoLogo"
                Layout.fillWidth: true
                Layout.preferredWidth: 200
                Layout.preferredHeight: 100
                source: "qrc:/images/ZyloLogoWhite.svg"
                sourceSize.height: 200
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignHCenter
                mipmap: true
            }
            Text {
                objectName: "gatherInfoProductName"
                Layout.fillWidth: true
                topPadding: 10
                text: "Zylo Orbanel"
                color: "white"
                font.pixelSize: 27
                elide: Text.ElideNone
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            Item { Layout.preferredHeight: 50 }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Button {
                    objectName: "saveGatheredInformationButton"
                    Layout.alignment: Qt.AlignCenter
                    Layout.minimumWidth: 125
                    Layout.leftMargin: 8
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 14
                    //: save the information to a file
                    text: qsTr("Save...")
                    onClicked: saveFileDlg.open()
                }
                Button {
                    objectName: "copyGatheredInformationButton"
                    Layout.alignment: Qt.AlignCenter
                    Layout.minimumWidth: 125
                    Layout.leftMargin: 8
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 14
                    text: qsTr("Copy To Clipboard")
                    onClicked: gatherInfoDialog.backend.copyGatheredInformationToClipboard()
                }
            }
            Item { Layout.fillHeight: true }
        }

        ScrollView {
            id: listPane
            objectName: "gatherInfoListPane"
            Layout.preferredWidth: gatherInfoDialog.width * 0.6 - 10
            Layout.fillHeight: true
            clip: true
            contentWidth: infoColumnLayout.width
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            background: Rectangle {
                color: gatherInfoDialog.rowColor1
                border.width: 0
                Label {
                    objectName: "gatherInfoLoadingLabel"
                    anchors.centerIn: parent
                    visible: gatherInfoDialog.loading
                    //: an indicator whose three periods show that data is being loaded
                    text: qsTr("Loading...")
                    font.pixelSize: 40
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    background: Rectangle { color: Qt.darker(gatherInfoDialog.backgroundColor, 1.3) }
                }
            }

            ColumnLayout {
                id: infoColumnLayout
                objectName: "infoColumnLayout"
                property int nameWidth: width * 0.4
                property int valueWidth: width * 0.6
                width: gatherInfoDialog.width * 0.6 - 10
                spacing: 0
                Repeater {
                    objectName: "gatherInfoRepeater"
                    model: gatherInfoDialog.backend.gatherInfoListModel
                    delegate: Rectangle {
                        id: infoDelegate
                        required property QtObject modelData
                        required property int index
                        readonly property color textColor: modelData && modelData.isWarning ? "orange" : "white"
                        objectName: "infoDelegate" + index
                        implicitWidth: infoColumnLayout.width
                        implicitHeight: itemRowLayout.implicitHeight
                        Layout.preferredWidth: implicitWidth
                        color: index % 2 === 0 ? gatherInfoDialog.rowColor1 : gatherInfoDialog.rowColor2
                        RowLayout {
                            id: itemRowLayout
                            width: parent.width
                            spacing: 20
                            Text {
                                objectName: "gatherInfoName"
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: infoColumnLayout.nameWidth
                                Layout.topMargin: 5
                                Layout.bottomMargin: 5
                                horizontalAlignment: Text.AlignRight
                                font.pixelSize: gatherInfoDialog.listPixelSize
                                wrapMode: Text.Wrap
                                elide: Text.ElideNone
                                textFormat: Text.PlainText
                                color: infoDelegate.textColor
                                text: infoDelegate.modelData ? infoDelegate.modelData.translatedName : ""
                            }
                            ColumnLayout {
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: infoColumnLayout.valueWidth
                                Layout.topMargin: 5
                                Layout.bottomMargin: 5
                                spacing: 3
                                Text {
                                    objectName: "gatherInfoValue"
                                    Layout.alignment: Qt.AlignLeft
                                    Layout.preferredWidth: infoColumnLayout.valueWidth
                                    font.pixelSize: gatherInfoDialog.listPixelSize
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideNone
                                    textFormat: Text.PlainText
                                    color: infoDelegate.textColor
                                    text: infoDelegate.modelData ? infoDelegate.modelData.translatedValue : ""
                                }
                                Text {
                                    objectName: "gatherInfoAdditional"
                                    Layout.alignment: Qt.AlignLeft
                                    Layout.preferredWidth: infoColumnLayout.valueWidth
                                    visible: text !== ""
                                    font.pixelSize: gatherInfoDialog.listPixelSize
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideNone
                                    textFormat: Text.PlainText
                                    color: infoDelegate.textColor
                                    text: infoDelegate.modelData ? infoDelegate.modelData.translatedAdditionalInfo : ""
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    WidgetFileDialog {
        id: saveFileDlg
        objectName: "saveGatheredInformationDialog"
        readonly property string textFilesTranslatableText: qsTr("Text Files")
        readonly property string textFilesFilter: textFilesTranslatableText + " (*.txt)"
        //: the all-files filter text shared by several file dialogs
        readonly property string allFilesTranslatableText: qsTr("All Files")
        readonly property string allFilesFilter: allFilesTranslatableText + " (*)"
        //: the title of a file save dialog
        title: qsTr("Select Info File")
        folder: gatherInfoDialog.backend.lastDirectoryOpened
        selectExisting: false
        nameFilters: [textFilesFilter, allFilesFilter]
        selectedNameFilter: textFilesFilter
        onAccepted: gatherInfoDialog.save(fileUrl.toString())
    }

    footer: DialogFooterRectangle {
        implicitWidth: parent ? parent.width : 0
        RowLayout {
            id: buttonBarRowLayout
            anchors.fill: parent
            Item { Layout.fillWidth: true }
            Button {
                id: okButton
                objectName: "okButton"
                Layout.alignment: Qt.AlignVCenter
                Layout.minimumWidth: 125
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 14
                //: close the dialog
                text: qsTr("Close")
                onClicked: gatherInfoDialog.accept()
            }
        }
    }
}
