import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorcamui
import com.zylo.qorui

// The footer's four collections of files: a 2 x 2 selector at the left
// (the quick collection's folder, the recent files, the recorder's files,
// the cloud-sync folder's), the selected collection's action column behind
// a divider, and its pane: a thumbnail bar, or a grey message while there
// is nothing to show. The selection is the view's alone; every bar starts
// on the quick collection.
Item {
    id: collectionsBar

    required property Backend backend
    required property WindowModel windowModel
    required property ThumbnailPreviewPopup thumbnailPreviewPopupDelegate

    // The window view, known by the members the actions call (the type
    // itself cannot be named here).
    readonly property var appWindow: {
        const view = windowModel ? windowModel.windowView : null
        return view && typeof view.showConfirmationDialog === "function"
               && typeof view.showBatchExtractDialog === "function" ? view : null
    }
    property int footerHeight: 98
    readonly property int collectionSelectorButtonWidth: Math.floor(footerHeight / 2) + 10
    // The edition; read from the Backend, set apart by tests.
    property bool isPlayer: backend.isPlayer
    property bool norxSupported: backend.norxSupported

    property var norxPopup: null
    property var norxFileDialog: null

    readonly property QuickCollectionModel quickCollection: backend.corvixModel.quickCollection
    readonly property var lumoraSyncModel: backend.appIntegrationModel ? backend.appIntegrationModel.lumoraSyncModel
                                                                       : null
    readonly property alias quickCollectionSelected: userDefinedDirectoryOpenButton.selected
    readonly property alias recentFilesSelected: mostRecentlyUsedFilesButton.selected
    readonly property alias norxFilesSelected: norxFilesButton.selected
    readonly property alias lumoraSyncFilesSelected: lumoraSyncFilesButton.selected

    function selectorButtons() {
        return [userDefinedDirectoryOpenButton, mostRecentlyUsedFilesButton, norxFilesButton, lumoraSyncFilesButton]
    }

    function selectCollectionByName(name) {
        for (const button of selectorButtons())
            button.selected = false
        if (name === "recentlyUsed")
            mostRecentlyUsedFilesButton.selected = true
        else if (name === "norxSsd")
            norxFilesButton.selected = true
        else if (name === "lumoraSync")
            lumoraSyncFilesButton.selected = true
        else
            userDefinedDirectoryOpenButton.selected = true
    }

    function selectCollectionByButtonControl(ctrl) {
        const buttons = selectorButtons()
        if (!buttons.includes(ctrl))
            return
        for (const button of buttons)
            button.selected = false
        ctrl.selected = true
    }

    // One pulse at a time: a call while one runs neither restarts nor
    // lengthens it.
    function pulseRecentlyUsedIndicator() {
        if (!fileAddedIndicatorMRUSequentialAnimation.running)
            fileAddedIndicatorMRUSequentialAnimation.start()
    }

    function showNorxPopup() {
        if (!norxPopup) {
            const component = Qt.createComponent("../controls/NorxPopup.qml")
            if (component.status !== Component.Ready) {
                console.warn("The recorder controller did not load:", component.errorString())
                return
            }
            const holder = parent ? parent.parent : null
            const popup = component.createObject(holder, { popupModel: backend.corvixModel.norx })
            if (!popup)
                return
            popup.x = Qt.binding(() => norxButtons.x)
            popup.y = Qt.binding(() => (collectionsBar.parent ? collectionsBar.parent.y : 0) - popup.height)
            norxPopup = popup
        }
        norxPopup.open()
    }

    function showNorxFileDialog() {
        if (!norxFileDialog) {
            const component = Qt.createComponent("../dialogs/NorxFileBrowserDialog.qml")
            if (component.status !== Component.Ready) {
                console.warn("The recorder file browser did not load:", component.errorString())
                return
            }
            const dialog = component.createObject(appWindow ? appWindow.contentItem : collectionsBar,
                                                  { objectName: "norxFileBrowserDialog",
                                                    backend: collectionsBar.backend })
            if (!dialog)
                return
            dialog.dialogBrowserMode = NorxFileBrowserModel.MODE_OPENING_FILE_FOR_DISPLAY
            dialog.selectMultiple = false
            dialog.accepted.connect(() => {
                if (dialog.urls.length > 0)
                    collectionsBar.backend.openFile(String(dialog.urls[0]))
            })
            norxFileDialog = dialog
        }
        norxFileDialog.open()
    }

    function fileCountText(label, size) {
        return String(size) + " " + (size === 1 ? label.fileSingularTranslatableText : label.filesPluralTranslatableText)
    }

    Rectangle {
        z: -1
        anchors.fill: parent
        color: ZyloColors.fileBarBaseBackgroundColor
    }

    // ---- Selector ----------------------------------------------------------

    component SelectorButton: Button {
        id: selectorButton
        property bool selected: false
        property string glyph: ""
        property string tip: ""
        readonly property color foregroundColor: hovered ? ZyloColors.fileBarHoveredForegroundColor
                                                         : selected ? ZyloColors.fileBarSelectedForegroundColor
                                                                    : ZyloColors.fileBarBaseForegroundColor
        property alias backgroundRectangle: selectorBackground
        Layout.preferredWidth: collectionsBar.collectionSelectorButtonWidth
        Layout.preferredHeight: footerBarButtonsGridLayout.height / 2
        Layout.margins: 0
        padding: 0
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
        background: Rectangle {
            id: selectorBackground
            objectName: "selectorBackground"
            color: selectorButton.hovered ? ZyloColors.fileBarHoveredBackgroundColor
                                          : selectorButton.selected ? ZyloColors.fileBarSelectedBackgroundColor
                                                                    : ZyloColors.fileBarBaseBackgroundColor
            Rectangle {
                objectName: "selectionMarker"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 5
                color: ZyloColors.zyloAccentBlue
                visible: selectorButton.selected
            }
        }
        contentItem: Text {
            padding: 0
            text: selectorButton.glyph
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 24
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: selectorButton.foregroundColor
        }
        onClicked: collectionsBar.selectCollectionByButtonControl(selectorButton)
    }

    GridLayout {
        id: footerBarButtonsGridLayout
        objectName: "footerBarButtonsGridLayout"
        anchors.left: parent.left
        anchors.top: parent.top
        rows: 2
        columns: 2
        rowSpacing: 0
        columnSpacing: 0
        width: 2 * collectionsBar.collectionSelectorButtonWidth
        height: collectionsBar.footerHeight

        SelectorButton {
            id: userDefinedDirectoryOpenButton
            objectName: "userDefinedDirectoryOpenButton"
            selected: true
            glyph: "\uf07b"
            tip: qsTr("Quick Collection Files")
        }
        SelectorButton {
            id: mostRecentlyUsedFilesButton
            objectName: "mostRecentlyUsedFilesButton"
            glyph: "\uf017"
            tip: qsTr("Recent Files")
            // The pulse writes over the colour rule; when it ends the rule
            // is bound again, so a selected or hovered button shows so.
            SequentialAnimation {
                id: fileAddedIndicatorMRUSequentialAnimation
                objectName: "fileAddedIndicatorMRUSequentialAnimation"
                loops: 1
                alwaysRunToEnd: true
                ColorAnimation {
                    target: mostRecentlyUsedFilesButton.backgroundRectangle
                    property: "color"
                    from: ZyloColors.zyloAccentBlue
                    to: ZyloColors.fileBarBaseBackgroundColor
                    duration: 1000
                }
                onFinished: {
                    const button = mostRecentlyUsedFilesButton
                    button.backgroundRectangle.color = Qt.binding(() => button.hovered
                        ? ZyloColors.fileBarHoveredBackgroundColor
                        : button.selected ? ZyloColors.fileBarSelectedBackgroundColor
                                          : ZyloColors.fileBarBaseBackgroundColor)
                }
            }
        }
        SelectorButton {
            id: norxFilesButton
            objectName: "norxFilesButton"
            glyph: "\uf1c0"
            tip: qsTr("NORX/SSD Files")
        }
        SelectorButton {
            id: lumoraSyncFilesButton
            objectName: "lumoraSyncFilesButton"
            tip: qsTr("Lumora Sync Files")
            contentItem: Item {
                Image {
                    objectName: "lumoraSyncFilesImage"
                    anchors.fill: parent
                    // Not kept in the engine's picture store: a stored
                    // picture would outlive the last window at teardown.
                    cache: false
                    fillMode: Image.PreserveAspectFit
                    scale: 0.65
                    source: lumoraSyncFilesButton.hovered ? "qrc:/icons/LumoraSyncHoveredIcon.png"
                                                          : lumoraSyncFilesButton.selected
                                                            ? "qrc:/icons/LumoraSyncSelectedIcon.png"
                                                            : "qrc:/icons/LumoraSyncIcon.png"
                }
            }
        }
    }

    // ---- Actions -----------------------------------------------------------

    component DividerLine: Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: "#444444"
    }

    component ActionButton: Button {
        id: actionButton
        property string glyph: ""
        property string tip: ""
        leftPadding: 8
        rightPadding: 8
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: tip
        contentItem: Text {
            padding: 0
            text: actionButton.glyph
            textFormat: Text.PlainText
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: 22
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: actionButton.hovered ? ZyloColors.fileBarHoveredForegroundColor
                                        : ZyloColors.fileBarBaseForegroundColor
        }
        background: Rectangle {
            color: actionButton.hovered ? ZyloColors.fileBarHoveredBackgroundColor
                                        : ZyloColors.fileBarBaseBackgroundColor
        }
    }

    Rectangle {
        id: footerDividerLineRectangle
        objectName: "footerDividerLineRectangle"
        anchors.left: footerBarButtonsGridLayout.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: "#999999"
    }

    ActionButton {
        id: browseforImageryFolderButton
        objectName: "browseforImageryFolderButton"
        anchors.left: footerDividerLineRectangle.right
        anchors.top: parent.top
        width: 48
        height: collectionsBar.footerHeight
        visible: userDefinedDirectoryOpenButton.selected
        glyph: "\uf07c"
        tip: qsTr("Open Directory")
        onClicked: thumbnailBarDirectoryFileDialog.open()
    }
    DividerLine {
        id: browseForImageryDividerLineRectangle
        objectName: "browseForImageryDividerLineRectangle"
        anchors.left: browseforImageryFolderButton.right
        visible: userDefinedDirectoryOpenButton.selected
    }

    Button {
        id: clearRecentFilesButton
        objectName: "clearRecentFilesButton"
        anchors.left: footerDividerLineRectangle.right
        anchors.top: parent.top
        width: 48
        height: collectionsBar.footerHeight
        leftPadding: 8
        rightPadding: 8
        visible: mostRecentlyUsedFilesButton.selected
        enabled: collectionsBar.quickCollection.recentItems.size > 0
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: qsTr("Clear Recent Files")
        contentItem: Item {
            anchors.fill: parent
            anchors.rightMargin: 2
            Text {
                id: clearRecentFilesCenterIconText
                anchors.centerIn: parent
                text: "\uf017"
                textFormat: Text.PlainText
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 22
                color: clearRecentFilesButton.hovered ? "black" : ZyloColors.fileBarBaseForegroundColor
            }
            Text {
                x: clearRecentFilesCenterIconText.x + clearRecentFilesCenterIconText.width / 2 + 5
                y: clearRecentFilesCenterIconText.y + clearRecentFilesCenterIconText.height / 2 + 5
                text: "\uf00d"
                textFormat: Text.PlainText
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 16
                color: clearRecentFilesButton.hovered ? "black" : ZyloColors.fileBarBaseForegroundColor
            }
        }
        background: Rectangle {
            color: clearRecentFilesButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                                                  : ZyloColors.fileBarBaseBackgroundColor
        }
        onClicked: {
            const window = collectionsBar.appWindow
            if (!window)
                return
            window.showConfirmationDialog({
                title: qsTr("Confirm"),
                text: qsTr("All recent files in the thumbnail bar will be cleared."),
                confirmButtonText: qsTr("Clear Recent Files"),
                denyButtonText: qsTr("Don't Clear")
            }).then(() => collectionsBar.quickCollection.removeAllRecentItems(),
                    () => {})   // "Don't Clear" keeps every entry.
        }
    }
    DividerLine {
        id: recentlyUsedFilesDividerLineRectangle
        objectName: "recentlyUsedFilesDividerLineRectangle"
        anchors.left: clearRecentFilesButton.right
        visible: mostRecentlyUsedFilesButton.selected
    }

    ColumnLayout {
        id: norxButtons
        objectName: "norxButtons"
        anchors.top: parent.top
        anchors.left: footerDividerLineRectangle.right
        anchors.leftMargin: 0
        anchors.rightMargin: 0
        width: 48
        height: collectionsBar.footerHeight
        spacing: 0
        visible: norxFilesButton.selected && collectionsBar.norxSupported && !collectionsBar.isPlayer

        ActionButton {
            id: norxPopupButton
            objectName: "norxPopupButton"
            implicitWidth: 48
            Layout.fillHeight: true
            Layout.fillWidth: true
            enabled: !!collectionsBar.backend.corvixModel.norx && collectionsBar.backend.corvixModel.norx.hasConnectedDevices
            glyph: "\uf013"
            tip: qsTr("Show NORX Controller")
            onClicked: collectionsBar.showNorxPopup()
        }
        ActionButton {
            id: norxOpenFileButton
            objectName: "norxOpenFileButton"
            implicitWidth: 48
            Layout.fillHeight: true
            Layout.fillWidth: true
            visible: collectionsBar.norxSupported
            enabled: collectionsBar.quickCollection.norxItems.size > 0
            glyph: "\uf115"
            tip: qsTr("Open NORX/SSD File")
            onClicked: collectionsBar.showNorxFileDialog()
        }
        ActionButton {
            id: norxExtractButton
            objectName: "norxExtractButton"
            implicitWidth: 48
            Layout.fillHeight: true
            Layout.fillWidth: true
            visible: collectionsBar.norxSupported
            enabled: collectionsBar.quickCollection.norxItems.size > 0
            glyph: "\uf064"
            tip: qsTr("Extract NORX/SSD File(s)")
            onClicked: {
                if (collectionsBar.appWindow)
                    collectionsBar.appWindow.showBatchExtractDialog()
            }
        }
    }
    DividerLine {
        id: norxFilesDividerLineRectangle
        objectName: "norxFilesDividerLineRectangle"
        anchors.left: norxButtons.right
        visible: norxFilesButton.selected && !collectionsBar.isPlayer
    }

    // ---- Panes -------------------------------------------------------------

    component PaneMessage: Text {
        textFormat: Text.PlainText
        font.pixelSize: 20
        color: "#999999"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    component FolderLineLabel: Label {
        textFormat: Text.PlainText
        height: 20
        bottomPadding: 1
        verticalAlignment: Text.AlignVCenter
        color: "#999999"
        font.bold: true
    }

    // A folder's local path at the left, its count of files at the right.
    component FolderLine: Item {
        id: folderLine
        property string path: ""
        property int count: 0
        property string countLabelName: ""
        height: 20
        FolderLineLabel {
            objectName: "folderPathLabel"
            anchors.left: parent.left
            leftPadding: 6
            text: folderLine.path
        }
        Rectangle {
            anchors.right: countLabelItem.left
            width: 1
            height: 20
            color: "#444444"
        }
        FolderLineLabel {
            id: countLabelItem
            objectName: folderLine.countLabelName
            readonly property string fileSingularTranslatableText: qsTr("file")
            readonly property string filesPluralTranslatableText: qsTr("files")
            anchors.right: parent.right
            leftPadding: 20
            rightPadding: 20
            text: collectionsBar.fileCountText(countLabelItem, folderLine.count)
        }
    }

    Column {
        objectName: "directoryPane"
        spacing: 0
        visible: userDefinedDirectoryOpenButton.selected
        anchors.left: browseForImageryDividerLineRectangle.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        ThumbnailBar {
            id: directoryThumbnailBar
            objectName: "directoryThumbnailBar"
            width: parent.width
            height: collectionsBar.footerHeight - 20
            visible: userDefinedDirectoryOpenButton.selected
                     && collectionsBar.quickCollection.userDefinedDirectoryItems.size > 0
            backend: collectionsBar.backend
            windowModel: collectionsBar.windowModel
            thumbnailPreviewPopupDelegate: collectionsBar.thumbnailPreviewPopupDelegate
            quickCollectionListModel: collectionsBar.quickCollection.userDefinedDirectoryItems
        }
        PaneMessage {
            objectName: "directoryEmptyText"
            width: parent.width
            height: collectionsBar.footerHeight - 20
            visible: userDefinedDirectoryOpenButton.selected
                     && collectionsBar.quickCollection.userDefinedDirectoryItems.size === 0
            text: qsTr("No Orbanel files in directory")
        }
        Rectangle {
            width: parent.width
            height: 1
            color: "#444444"
        }
        FolderLine {
            id: directoryThumbnailDirectory
            objectName: "directoryThumbnailDirectory"
            width: parent.width
            visible: userDefinedDirectoryOpenButton.selected
            path: collectionsBar.backend.localPathAndFileFromQmlPath(collectionsBar.quickCollection.userDefinedDirectory)
            count: collectionsBar.quickCollection.userDefinedDirectoryItems.size
            countLabelName: "numberOfFilesLabel"
        }
    }

    ThumbnailBar {
        id: mostRecentlyUsedThumbnailBar
        objectName: "mostRecentlyUsedThumbnailBar"
        anchors.left: recentlyUsedFilesDividerLineRectangle.right
        anchors.top: parent.top
        anchors.right: parent.right
        height: collectionsBar.footerHeight
        visible: mostRecentlyUsedFilesButton.selected && collectionsBar.quickCollection.recentItems.size > 0
        backend: collectionsBar.backend
        windowModel: collectionsBar.windowModel
        thumbnailPreviewPopupDelegate: collectionsBar.thumbnailPreviewPopupDelegate
        quickCollectionListModel: collectionsBar.quickCollection.recentItems
        showRemoveButton: true
    }
    // Over the clear button's column as well, which shows through it.
    PaneMessage {
        objectName: "recentEmptyText"
        anchors.left: footerDividerLineRectangle.right
        anchors.top: parent.top
        anchors.right: parent.right
        height: collectionsBar.footerHeight
        visible: mostRecentlyUsedFilesButton.selected && collectionsBar.quickCollection.recentItems.size === 0
        text: qsTr("No recent files")
    }

    ThumbnailBar {
        id: norxThumbnailBar
        objectName: "norxThumbnailBar"
        anchors.left: norxFilesDividerLineRectangle.right
        anchors.top: parent.top
        anchors.right: parent.right
        height: collectionsBar.footerHeight
        visible: norxFilesButton.selected && collectionsBar.quickCollection.norxItems.size > 0
        backend: collectionsBar.backend
        windowModel: collectionsBar.windowModel
        thumbnailPreviewPopupDelegate: collectionsBar.thumbnailPreviewPopupDelegate
        quickCollectionListModel: collectionsBar.quickCollection.norxItems
        showRemoveButton: true
        isNorxOrSsd: true
    }
    PaneMessage {
        objectName: "norxMessage"
        anchors.left: collectionsBar.isPlayer ? footerDividerLineRectangle.right : norxFilesDividerLineRectangle.right
        anchors.top: parent.top
        anchors.right: parent.right
        height: collectionsBar.footerHeight
        visible: norxFilesButton.selected && collectionsBar.quickCollection.norxItems.size === 0
        text: getText()
        function getText() {
            const player = qsTr("NORXs are not supported in Orbanel Player")
            const edition = qsTr("NORXs are not supported in this edition")
            const none = qsTr("No files recorded")
            if (collectionsBar.isPlayer)
                return player
            return collectionsBar.norxSupported ? none : edition
        }
    }

    Column {
        id: lumoraSyncColumn
        objectName: "lumoraSyncColumn"
        spacing: 0
        visible: lumoraSyncFilesButton.selected
        anchors.left: footerDividerLineRectangle.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        function installedAndConfigured() {
            return collectionsBar.lumoraSyncModel !== null
                   && collectionsBar.lumoraSyncModel.state === LumoraSyncModel.LUMSY_INSTALLED_AND_CONFIGURED
        }
        function upperRowHeight() {
            return installedAndConfigured() ? collectionsBar.footerHeight - 20 : collectionsBar.footerHeight
        }

        ThumbnailBar {
            id: lumoraSyncThumbnailBar
            objectName: "lumoraSyncThumbnailBar"
            width: parent.width
            height: lumoraSyncColumn.upperRowHeight()
            visible: lumoraSyncFilesButton.selected && collectionsBar.quickCollection.lumoraSyncDirectoryItems.size > 0
            backend: collectionsBar.backend
            windowModel: collectionsBar.windowModel
            thumbnailPreviewPopupDelegate: collectionsBar.thumbnailPreviewPopupDelegate
            quickCollectionListModel: collectionsBar.quickCollection.lumoraSyncDirectoryItems
        }
        PaneMessage {
            objectName: "lumoraSyncEmptyText"
            width: parent.width
            height: lumoraSyncColumn.upperRowHeight()
            visible: lumoraSyncFilesButton.selected && lumoraSyncColumn.installedAndConfigured()
                     && collectionsBar.quickCollection.lumoraSyncDirectoryItems.size === 0
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: qsTr("No Orbanel files in your Lumora Sync directory")
        }
        PaneMessage {
            objectName: "lumoraSyncStateText"
            width: parent.width
            height: collectionsBar.footerHeight
            visible: lumoraSyncFilesButton.selected && !lumoraSyncColumn.installedAndConfigured()
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: collectionsBar.lumoraSyncModel ? collectionsBar.lumoraSyncModel.stateAsLongMessageTranslated : ""
        }
        Rectangle {
            width: parent.width
            height: 1
            color: "#444444"
            visible: lumoraSyncColumn.installedAndConfigured()
        }
        FolderLine {
            objectName: "lumoraSyncDirectoryLine"
            width: parent.width
            visible: lumoraSyncColumn.installedAndConfigured()
            path: collectionsBar.backend.localPathAndFileFromQmlPath(collectionsBar.quickCollection.lumoraSyncDirectory)
            count: collectionsBar.quickCollection.lumoraSyncDirectoryItems.size
            countLabelName: "numberOfLumoraSyncFilesLabel"
        }
    }

    WidgetFileDialog {
        id: thumbnailBarDirectoryFileDialog
        objectName: "thumbnailBarDirectoryFileDialog"
        title: qsTr("Open Directory")
        selectFolder: true
        selectMultiple: false
        folder: collectionsBar.quickCollection.userDefinedDirectory
        onAccepted: collectionsBar.quickCollection.userDefinedDirectory = fileUrl.toString()
    }
}
