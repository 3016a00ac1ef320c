import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorui

// The file toolbar of the main menu bar: a button that opens the open-file
// dialog, and one that counts the application's open files (flashing when
// one opens) and shows them in a popup with thumbnails, to bring each to the
// front or close it. It owns the dialogs through which its window opens a
// file or a directory of images, and the functions through which the menu
// and the window open files.
Item {
    id: fileToolbarAndPopup

    required property Backend backend
    required property WindowModel windowModel

    // The window view; null while it does not exist or is of another kind.
    readonly property var appWindow: windowModel && windowModel.windowView
                                     && windowModel.windowView.confirmationComplexSettingsSaveDialog !== undefined
                                     ? windowModel.windowView : null

    // The edition flag as this view reads it; the tests of the other
    // edition's filter set it on an instance.
    property bool isPlayer: backend ? backend.isPlayer : true

    property alias filesPopup: filesPopupItem
    property alias openImageryFileDialog: openImageryFileDialogItem
    property alias openDirectoryOfImagesAsVideoDialog: openDirectoryOfImagesAsVideoDialogItem
    property alias fileOpenedIndicator: fileOpenedIndicatorSequentialAnimation

    width: 80
    height: 46
    implicitWidth: 80
    implicitHeight: 46
    Layout.margins: 0

    function askTheImageryViewModuleToCleanup(listModelIndex) {
        const list = backend.openFilesOverviewListModel
        if (listModelIndex < 0 || listModelIndex >= list.rowCount())
            return
        filesPopupItem.close()
        backend.requestCloseDocument(list.at(listModelIndex).document)
    }

    function atLeastOneFileIsOpen() {
        return backend.openFilesOverviewListModel.size > 0
    }

    function getDocumentOfOpenFile(fileUrl) {
        const list = backend.openFilesOverviewListModel
        for (let row = 0; row < list.rowCount(); ++row) {
            const entry = list.at(row)
            if (entry && entry.fileUrl === fileUrl)
                return entry.document
        }
        return null
    }

    function indicateNewFileIsOpen() {
        if (!fileOpenedIndicatorSequentialAnimation.running)
            fileOpenedIndicatorSequentialAnimation.start()
    }

    // One file's URL text: a "|" of its name is the name's, not the mark
    // between the two files of a pair.
    function singleFileUrlText(url) {
        return String(url).replace(/\|/g, "%7C")
    }

    function openFile(fileUrl) {
        const url = singleFileUrlText(fileUrl)
        if (backend.isFileUrlOpen(url)) {
            appWindow.showGenericMessageDialog(qsTr("This file is already open."))
            return
        }
        const before = backend.openFilesOverviewListModel.size
        backend.openFile(url)
        // The root object adds no entry for a file it could not make a
        // document of: say so instead of doing nothing.
        if (backend.openFilesOverviewListModel.size === before && !backend.isFileUrlOpen(url))
            appWindow.showGenericMessageDialog(qsTr("The file could not be opened.\n\n%1")
                                               .arg(backend.localPathAndFileFromQmlPath(url) || url))
    }

    function openDualFile(urlIR, urlVisible) {
        App.openPairUnlessOpen(backend, appWindow, urlIR, urlVisible)
    }

    function openImageryFileDialogFromOutsideControl() {
        openImageryFileDialogItem.open()
    }

    function openDirectoryOfImagesAsVideoDialogFromOutsideControl() {
        openDirectoryOfImagesAsVideoDialogItem.open()
    }

    function showFilesPopupFromOutsideControl() {
        filesPopupItem.open()
    }

    // Tied to this view: a closed window's toolbar is not called.
    Connections {
        target: fileToolbarAndPopup.backend
        function onNewFileIsOpen() {
            fileToolbarAndPopup.indicateNewFileIsOpen()
        }
    }

    Rectangle {
        id: openFilesRectangle
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 40
        color: ZyloColors.cameraBarBackgroundColor

        Button {
            id: fileOpenButton
            objectName: "fileOpenButton"
            anchors.fill: parent
            anchors.margins: 0
            padding: 0
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: qsTr("Open file")
            background: Rectangle {
                radius: 3
                color: fileOpenButton.hovered ? Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5) : "transparent"
            }
            contentItem: Text {
                id: fileOpenText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: 1
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 26
                color: fileOpenButton.hovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.5)
                                              : ZyloColors.cameraBarForegroundColor
                text: "\uf07c"
            }
            onClicked: openImageryFileDialogItem.open()
        }
    }

    Rectangle {
        id: filesListingRectangle
        objectName: "filesListingRectangle"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: openFilesRectangle.right
        width: 40
        color: ZyloColors.cameraBarBackgroundColor

        SequentialAnimation {
            id: fileOpenedIndicatorSequentialAnimation
            loops: 1
            alwaysRunToEnd: true
            ColorAnimation {
                target: filesListingRectangle
                property: "color"
                from: ZyloColors.zyloAccentBlue
                to: ZyloColors.cameraBarBackgroundColor
                duration: 1000
            }
        }

        Button {
            id: filesListingButton
            objectName: "filesListingButton"
            anchors.fill: parent
            anchors.margins: 0
            padding: 0
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            enabled: fileToolbarAndPopup.backend.openFilesOverviewListModel.size > 0
            background: ModeButtonBackgroundRectangle {
                selected: filesPopupItem.visible
            }
            contentItem: Item {
                Text {
                    id: numberOfOpenFilesText
                    objectName: "numberOfOpenFilesText"
                    anchors.fill: parent
                    z: 2
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1
                    font.pixelSize: 14
                    font.bold: true
                    readonly property int count: fileToolbarAndPopup.backend.openFilesOverviewListModel.size
                    color: count === 0 ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.5)
                                       : ZyloColors.cameraBarBackgroundColor
                    text: count.toString()
                }
                Text {
                    id: iconOfOpenFilesText
                    objectName: "iconOfOpenFilesText"
                    anchors.fill: parent
                    z: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1
                    font.family: ZyloFonts.zyloCustom.name
                    font.pixelSize: 26
                    color: filesPopupItem.visible ? ZyloColors.zyloAccentBlue : ZyloColors.cameraBarForegroundColor
                    text: numberOfOpenFilesText.count === 0 ? "\uff00" : "\uff01"
                }
            }
            onClicked: {
                if (filesPopupItem.visible)
                    filesPopupItem.close()
                else
                    filesPopupItem.open()
            }
        }

        Popup {
            id: filesPopupItem
            objectName: "filesPopup"
            x: filesListingButton.x
            y: fileToolbarAndPopup.height
            width: 570
            height: 550
            padding: 10
            margins: 0
            modal: false
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

            enter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 80; easing.type: Easing.Linear }
            }
            exit: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80; easing.type: Easing.Linear }
            }

            background: Rectangle {
                color: "black"
                border.width: 1
                border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.5)
            }

            contentItem: ColumnLayout {
                spacing: 0
                focus: true

                ScrollView {
                    id: filesPopupScrollableRectangle
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    padding: 0
                    clip: true
                    ScrollBar.vertical.policy: ScrollBar.AlwaysOn

                    ListView {
                        id: filesListView
                        objectName: "filesListView"
                        width: filesPopupScrollableRectangle.width - 20
                        orientation: ListView.Vertical
                        spacing: 12
                        interactive: true
                        // Rows exist while the popup shows: their pictures'
                        // textures then go while the window still draws (the
                        // software renderer keeps those of a window that is
                        // gone). Each row asks for its thumbnail once.
                        model: filesPopupItem.visible ? fileToolbarAndPopup.backend.openFilesOverviewListModel : null
                        delegate: fileDelegateComponent
                    }
                }

                Rectangle {
                    id: separatorRectangle
                    Layout.topMargin: 8
                    Layout.bottomMargin: 0
                    Layout.preferredHeight: 2
                    Layout.fillWidth: true
                    color: "#444444"
                    border.width: 0
                }

                Button {
                    objectName: "closeAllFilesButton"
                    Layout.topMargin: 8
                    Layout.fillWidth: true
                    hoverEnabled: true
                    focusPolicy: Qt.NoFocus
                    text: qsTr("Close All Files")
                    onClicked: {
                        filesPopupItem.close()
                        const backend = fileToolbarAndPopup.backend
                        backend.complexSettingsSaveModel.populateListsWithAllFiles()
                        const dialog = fileToolbarAndPopup.appWindow.confirmationComplexSettingsSaveDialog
                        dialog.andThen = () => backend.closeAllOpenFiles()
                        dialog.showIfNeeded()
                    }
                }
            }
        }
    }

    Component {
        id: fileDelegateComponent

        RowLayout {
            id: fileDelegate
            objectName: "fileDelegate"
            required property var item
            required property int index
            // The row's entry under the name the list's role gives it.
            readonly property var modelData: item
            spacing: 10

            Item {
                id: iconColumnLayout
                property int maxWidthForImage: 132
                property int maxHeightForImage: 110
                Layout.preferredWidth: 140
                Layout.preferredHeight: 112

                Rectangle {
                    anchors.fill: parent
                    z: 0
                    color: ZyloColors.cameraBarBackgroundColor
                    border.width: 0
                }
                Image {
                    id: thumbnailItemImage
                    objectName: "thumbnailItemImage"
                    z: 1
                    anchors.centerIn: parent
                    width: iconColumnLayout.maxWidthForImage
                    height: iconColumnLayout.maxHeightForImage
                    fillMode: Image.PreserveAspectFit
                    mipmap: true
                    asynchronous: true
                    // Kept in no cache: the picture goes with its row.
                    cache: false
                }
            }

            ColumnLayout {
                id: fileDelegateColumnLayout
                property int fileDelegatePrimaryFontPixelSize: 24

                Text {
                    objectName: "fileNameText"
                    Layout.preferredWidth: 390
                    Layout.preferredHeight: 50
                    font.pixelSize: fileDelegateColumnLayout.fileDelegatePrimaryFontPixelSize
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 8
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    textFormat: Text.PlainText
                    color: ZyloColors.cameraBarForegroundColor
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                    text: fileDelegate.modelData ? fileDelegate.modelData.name : ""
                }
                RowLayout {
                    Layout.topMargin: 5
                    Button {
                        id: showMeButton
                        objectName: "showMeButton"
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        text: qsTr("Show Me")
                        onClicked: {
                            filesPopupItem.close()
                            fileToolbarAndPopup.backend.highlightImageryViewModule(fileDelegate.modelData.document)
                        }
                    }
                    Button {
                        id: closeFileButton
                        objectName: "closeFileButton"
                        hoverEnabled: true
                        focusPolicy: Qt.NoFocus
                        text: qsTr("Close")
                        onClicked: {
                            filesPopupItem.close()
                            fileToolbarAndPopup.askTheImageryViewModuleToCleanup(fileDelegate.index)
                        }
                    }
                }
            }

            // Once, not bound: each row asks for its thumbnail one time. The
            // file URL goes percent-encoded as a whole, so that a "#", "?",
            // "%" or "|" of its name reaches the provider as the name's.
            Component.onCompleted: {
                if (modelData)
                    thumbnailItemImage.source = "image://preview/" + encodeURIComponent(modelData.fileUrl)
            }
        }
    }

    WidgetFileDialog {
        id: openImageryFileDialogItem
        property string supportedFilesTranslatableText: qsTr("Supported Files")
        property string allFilesTranslatableText: qsTr("All Files")
        property string supportedFileTypesText: fileToolbarAndPopup.isPlayer
            ? " (*.obx)"
            : " (*.sfmov *.sfimg *.abmov *.abimg *.seq *.csq *.ptw *.img *.png *.bmp *.jpg *.jpeg *.tif *.tiff *.fts *.ats *.fcf *.obx)"
        property string allFileTypesText: " (*)"
        title: qsTr("Open File")
        folder: fileToolbarAndPopup.backend.lastDirectoryOpened
        selectFolder: false
        selectExisting: true
        selectMultiple: false
        nameFilters: [supportedFilesTranslatableText + supportedFileTypesText,
                      allFilesTranslatableText + allFileTypesText]
        selectedNameFilter: supportedFilesTranslatableText + supportedFileTypesText
        onAccepted: {
            const backend = fileToolbarAndPopup.backend
            backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl.toString())
            if (fileUrl.toString() !== "")
                fileToolbarAndPopup.openFile(fileUrl.toString())
        }
    }

    WidgetFileDialog {
        id: openDirectoryOfImagesAsVideoDialogItem
        title: qsTr("Open Directory Of Images")
        folder: fileToolbarAndPopup.backend.lastDirectoryOpened
        selectFolder: true
        selectExisting: true
        selectMultiple: false
        onAccepted: {
            const backend = fileToolbarAndPopup.backend
            backend.lastDirectoryOpened = backend.directoryFromFullPath(fileUrl.toString())
            if (fileUrls.length > 0)
                fileToolbarAndPopup.openFile(fileUrls[0].toString())
        }
    }
}
