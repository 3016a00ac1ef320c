import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.Corvix
import com.zylo.Corvix as Corvix

// The folders and files of the high-speed data recorder: breadcrumbs with a
// popup of each folder's sub-folders, a filter, sortable columns, files
// selected by click, Ctrl, Shift and Ctrl+Shift, and a delete sub-mode that
// deletes the selected files after a question. Its opener sets the mode:
// picking one file to open (selectMultiple false), or files to add to a
// batch (selectMultiple true, batchExtractModel set). OK hands over `urls`,
// the selected files' URLs in list order. Names, sizes and dates come from
// the device and are shown as plain text.
//
// OK's enabling is written only by the handlers below (never a binding):
// the select-all key and Select All enable it, Select None, a breadcrumb,
// a popup entry, refresh and a double click on a folder disable it, a click
// on a file enables it when some node is selected afterwards.
//
// A listing made anew deletes the nodes and breadcrumbs it replaced; a row
// may still hold its deleted node until its list is laid out again, so the
// rows read their node null-safe and a click on such a row does nothing.
Dialog {
    id: norxFileBrowserDialog

    required property Backend backend
    property color hoverColor: "#48484F"
    property var urls: null
    property int lastSelected: -1
    property bool selectMultiple: true
    property int dialogBrowserMode
    property BatchExtractModel batchExtractModel: null
    property NorxFileBrowserModel dialogModel: NorxFileBrowserModel {
        browserMode: norxFileBrowserDialog.dialogBrowserMode
    }
    property int innerTextPixelSize: 14

    readonly property bool addingMode: dialogModel.browserMode === NorxFileBrowserModel.MODE_ADDING_FILES_TO_BATCH

    function nodeAt(i) {
        return dialogModel.nodeList.at(i)
    }

    function selectOnly(k) {
        const n = dialogModel.nodeList.size
        for (let i = 0; i < n; ++i) {
            const node = nodeAt(i)
            if (node.index !== k)
                node.selected = false
        }
        nodeAt(k).selected = true
    }

    function selectRange(from, to) {
        for (let i = from; i <= to; ++i)
            nodeAt(i).selected = true
    }

    function anyNodeSelected() {
        const n = dialogModel.nodeList.size
        for (let i = 0; i < n; ++i) {
            if (nodeAt(i).selected)
                return true
        }
        return false
    }

    function nodeClicked(node, modifiers) {
        if (!node || !node.isFile)
            return
        const k = node.index
        const ctrl = (modifiers & Qt.ControlModifier) !== 0
        const shift = (modifiers & Qt.ShiftModifier) !== 0
        if (selectMultiple && ctrl && shift) {
            let topmost = -1
            let bottommost = -1
            const n = dialogModel.nodeList.size
            for (let i = 0; i < n; ++i) {
                const visited = nodeAt(i)
                if (visited.selected) {
                    if (topmost === -1)
                        topmost = visited.index
                    bottommost = visited.index
                }
            }
            if (topmost !== -1 && k < topmost)
                selectRange(k, topmost - 1)
            else if (bottommost !== -1 && k > bottommost)
                selectRange(bottommost + 1, k)
            else
                node.selected = true
        } else if (selectMultiple && shift) {
            if (lastSelected !== -1 && k < lastSelected)
                selectRange(k, lastSelected - 1)
            else if (lastSelected !== -1 && k > lastSelected)
                selectRange(lastSelected, k)
        } else if (selectMultiple && ctrl) {
            node.selected = !node.selected
        } else {
            selectOnly(k)
        }
        lastSelected = k
        okButton.enabled = anyNodeSelected()
    }

    function openFolder(path) {
        lastSelected = -1
        okButton.enabled = false
        dialogModel.path = path
        nodeList.positionViewAtBeginning()
    }

    function nodeDoubleClicked(node) {
        if (!node)
            return
        if (node.isDir) {
            openFolder(node.path)
            return
        }
        if (dialogModel.deleteSubModeActive)
            return
        lastSelected = node.index
        okButton.enabled = true
        selectOnly(node.index)
        okButton.clicked()
    }

    function chevronClicked(item, chevron) {
        if (!item)
            return
        navPopup.path = item.path
        // Entries made anew, so that each enters its width again even when
        // the folder lists the same names as the last time.
        navPopupList.model = null
        navPopupList.widestEntry = 0
        navPopupList.model = item.subItems
        const corner = chevron.mapToItem(navList, 0, chevron.height)
        App.placePopup(navPopup, () => corner)
        navPopup.open()
    }

    function subFolderClicked(name) {
        openFolder(navPopup.path.endsWith("/") ? navPopup.path + name : navPopup.path + "/" + name)
        navPopup.close()
    }

    function acceptSelection() {
        const chosen = []
        const n = dialogModel.nodeList.size
        for (let i = 0; i < n; ++i) {
            const node = nodeAt(i)
            if (node.selected)
                chosen.push(node.url)
        }
        urls = chosen
        if (urls.length > 0)
            accept()
    }

    function leaveDeleteSubMode() {
        selectMultiple = addingMode
        dialogModel.deleteSubModeActive = false
    }

    title: qsTr("NORX/SSD File Browser")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 900
    height: 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: dialogModel.filterText = ""
    onAboutToHide: dialogModel.filterText = ""

    Shortcut {
        sequences: [StandardKey.SelectAll]
        enabled: norxFileBrowserDialog.visible
        onActivated: {
            okButton.enabled = true
            norxFileBrowserDialog.dialogModel.selectAll()
        }
    }

    Corvix.ConfirmationDialog {
        id: confirmFilesDeleteDialog
        objectName: "confirmFilesDeleteDialog"

        property int filesForDeleteInBatch: 0

        title: qsTr("Confirm")
        confirmButtonText: qsTr("Delete")
        denyButtonText: qsTr("Don't Delete")
        text: {
            let message = ""
            if (norxFileBrowserDialog.addingMode && filesForDeleteInBatch > 0)
                message += qsTr("Warning: The batch contains entries (%1) that use files you've chosen for deletion. These entries will be removed if you continue.").arg(filesForDeleteInBatch) + "\n\n"
            const count = norxFileBrowserDialog.dialogModel.numFilesSelected
            if (count === 1)
                message += qsTr("Delete 1 file?")
            else if (count > 1)
                message += qsTr("Delete %1 files?").arg(count)
            return message
        }

        onAccepted: {
            const dialog = norxFileBrowserDialog
            dialog.backend.removeFilesToBeDeletedFromTheBatch(dialog.dialogModel.nodeList, dialog.batchExtractModel)
            dialog.dialogModel.deleteSelected()
            dialog.leaveDeleteSubMode()
        }
        onClosed: filesForDeleteInBatch = 0
    }

    contentItem: ColumnLayout {
        spacing: 0

        ToolBar {
            id: toolbar
            objectName: "toolbar"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            padding: 0

            RowLayout {
                anchors.fill: parent
                spacing: 0

                ListView {
                    id: navList
                    objectName: "navList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    orientation: ListView.Horizontal
                    clip: true
                    model: norxFileBrowserDialog.dialogModel.navList

                    delegate: Item {
                        id: crumb
                        required property NorxFileBrowserNavItem modelData
                        height: 40
                        width: label.width + (chevron.visible ? chevron.width : 0)

                        Button {
                            id: label
                            objectName: "crumbLabel"
                            text: crumb.modelData?.name ?? ""
                            padding: 0
                            width: contentItem.implicitWidth + 12
                            height: 40
                            background: Rectangle {
                                color: label.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                            }
                            onClicked: {
                                if (crumb.modelData)
                                    norxFileBrowserDialog.openFolder(crumb.modelData.path)
                            }
                        }
                        Button {
                            id: chevron
                            objectName: "crumbChevron"
                            x: label.width
                            visible: (crumb.modelData?.subItems.length ?? 0) > 0
                            text: "\uf054"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 24
                            padding: 0
                            width: contentItem.implicitWidth + 8
                            height: 40
                            background: Rectangle {
                                color: chevron.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                            }
                            onClicked: norxFileBrowserDialog.chevronClicked(crumb.modelData, chevron)
                        }
                    }

                    Popup {
                        id: navPopup
                        objectName: "navPopup"

                        property string path: ""

                        parent: navList
                        padding: 1
                        background: Rectangle { color: "#000000" }

                        contentItem: Rectangle {
                            color: "#3B3B43"
                            implicitWidth: navPopupList.implicitWidth
                            implicitHeight: navPopupList.implicitHeight

                            ListView {
                                id: navPopupList
                                objectName: "navPopupList"

                                // The widest entry's own width, entered by the entries.
                                property real widestEntry: 0

                                anchors.fill: parent
                                clip: true
                                implicitWidth: widestEntry
                                implicitHeight: contentHeight
                                ScrollIndicator.vertical: ScrollIndicator {}

                                delegate: Rectangle {
                                    id: entry
                                    objectName: "subFolderEntry"
                                    required property string modelData
                                    implicitWidth: entryText.implicitWidth
                                    width: Math.max(implicitWidth, navPopupList.width)
                                    height: 32
                                    color: entryArea.containsMouse ? norxFileBrowserDialog.hoverColor : "transparent"
                                    onImplicitWidthChanged: navPopupList.widestEntry = Math.max(navPopupList.widestEntry, implicitWidth)
                                    Component.onCompleted: navPopupList.widestEntry = Math.max(navPopupList.widestEntry, implicitWidth)

                                    Label {
                                        id: entryText
                                        anchors.verticalCenter: parent.verticalCenter
                                        leftPadding: 16
                                        rightPadding: 20
                                        text: entry.modelData
                                        textFormat: Text.PlainText
                                        color: "#FAFAFA"
                                    }
                                    MouseArea {
                                        id: entryArea
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        onClicked: norxFileBrowserDialog.subFolderClicked(entry.modelData)
                                    }
                                }
                            }
                        }
                    }
                }

                Button {
                    id: refreshButton
                    objectName: "refreshButton"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    text: "\uf021"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 24
                    background: Rectangle {
                        color: refreshButton.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                    }
                    onClicked: {
                        norxFileBrowserDialog.dialogModel.refresh()
                        norxFileBrowserDialog.lastSelected = -1
                        okButton.enabled = false
                    }
                }
            }
        }

        ToolBar {
            id: secondaryToolbar
            objectName: "secondaryToolbar"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            padding: 0

            RowLayout {
                anchors.fill: parent
                spacing: 5

                Label {
                    objectName: "filterLabel"
                    Layout.leftMargin: 10
                    Layout.rightMargin: 8
                    text: "Filter:"
                    enabled: norxFileBrowserDialog.dialogModel.atLeastOneFileInNodeList
                }
                TextField {
                    id: filterField
                    objectName: "filterField"
                    Layout.preferredWidth: 300
                    text: norxFileBrowserDialog.dialogModel.filterText
                    enabled: norxFileBrowserDialog.dialogModel.atLeastOneFileInNodeList
                    onTextChanged: norxFileBrowserDialog.dialogModel.filterText = text
                }
                Button {
                    id: clearFilterButton
                    objectName: "secondaryToolbarClearFilterButton"
                    Layout.preferredWidth: 32
                    Layout.fillHeight: true
                    Layout.leftMargin: 0
                    visible: norxFileBrowserDialog.dialogModel.filterText !== ""
                    text: "\uf00d"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 18
                    ToolTip.text: qsTr("Clear Filter")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    background: Rectangle {
                        color: clearFilterButton.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                    }
                    onClicked: norxFileBrowserDialog.dialogModel.filterText = ""
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    id: deleteModeButton
                    objectName: "secondaryToolbarDeleteButton"
                    Layout.preferredHeight: 40
                    leftPadding: 8
                    rightPadding: 8
                    text: qsTr("Delete...")
                    enabled: !norxFileBrowserDialog.dialogModel.deleteSubModeActive
                             && norxFileBrowserDialog.dialogModel.atLeastOneFileInNodeList
                    background: Rectangle {
                        color: deleteModeButton.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                    }
                    onClicked: {
                        norxFileBrowserDialog.selectMultiple = true
                        norxFileBrowserDialog.dialogModel.deleteSubModeActive = true
                    }
                }
                Button {
                    id: selectAllButton
                    objectName: "secondaryToolbarSelectAllButton"
                    Layout.preferredHeight: 40
                    leftPadding: 8
                    rightPadding: 8
                    visible: norxFileBrowserDialog.selectMultiple
                    enabled: norxFileBrowserDialog.dialogModel.atLeastOneFileInNodeList
                    text: qsTr("Select All")
                    background: Rectangle {
                        color: selectAllButton.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                    }
                    onClicked: {
                        okButton.enabled = true
                        norxFileBrowserDialog.dialogModel.selectAll()
                    }
                }
                Button {
                    id: selectNoneButton
                    objectName: "secondaryToolbarSelectNoneButton"
                    Layout.preferredHeight: 40
                    leftPadding: 8
                    rightPadding: 8
                    visible: norxFileBrowserDialog.selectMultiple
                    enabled: norxFileBrowserDialog.dialogModel.atLeastOneFileInNodeList
                    text: qsTr("Select None")
                    background: Rectangle {
                        color: selectNoneButton.hovered ? norxFileBrowserDialog.hoverColor : "transparent"
                    }
                    onClicked: {
                        okButton.enabled = false
                        norxFileBrowserDialog.dialogModel.unselectAll()
                    }
                }
            }
        }

        Rectangle {
            objectName: "upperDeleteBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            visible: norxFileBrowserDialog.dialogModel.deleteSubModeActive
            color: ZyloColors.corvixAccentDestructiveButtonBackground
        }

        ListView {
            id: nodeList
            objectName: "nodeList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: norxFileBrowserDialog.dialogModel.nodeList
            headerPositioning: ListView.OverlayHeader
            ScrollIndicator.vertical: ScrollIndicator {}

            header: Rectangle {
                z: 2
                width: nodeList.width
                height: 40
                color: "#22222b"

                Rectangle {
                    width: parent.width
                    height: 1
                    color: "#000000"
                }
                Rectangle {
                    y: parent.height - 1
                    width: parent.width
                    height: 1
                    color: "#555555"
                }

                HeaderSortButton {
                    id: headerName
                    objectName: "headerName"
                    readonly property int mode: norxFileBrowserDialog.dialogModel.sortMode
                    x: 16
                    width: headerSize.x - x
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: norxFileBrowserDialog.innerTextPixelSize
                    text: qsTr("Name")
                    sortingByThisHeader: mode === NorxFileBrowserModel.SORT_BY_NAME_ASCENDING
                                         || mode === NorxFileBrowserModel.SORT_BY_NAME_DESCENDING
                    sortDirectionIsAscending: mode === NorxFileBrowserModel.SORT_BY_NAME_ASCENDING
                    onClicked: norxFileBrowserDialog.dialogModel.sortMode = mode === NorxFileBrowserModel.SORT_BY_NAME_ASCENDING
                               ? NorxFileBrowserModel.SORT_BY_NAME_DESCENDING : NorxFileBrowserModel.SORT_BY_NAME_ASCENDING
                }
                HeaderSortButton {
                    id: headerSize
                    objectName: "headerSize"
                    readonly property int mode: norxFileBrowserDialog.dialogModel.sortMode
                    x: headerDate.x - width
                    width: 128
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: norxFileBrowserDialog.innerTextPixelSize
                    text: qsTr("Size")
                    sortingByThisHeader: mode === NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING
                                         || mode === NorxFileBrowserModel.SORT_BY_SIZE_DESCENDING
                    sortDirectionIsAscending: mode === NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING
                    onClicked: norxFileBrowserDialog.dialogModel.sortMode = mode === NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING
                               ? NorxFileBrowserModel.SORT_BY_SIZE_DESCENDING : NorxFileBrowserModel.SORT_BY_SIZE_ASCENDING
                }
                HeaderSortButton {
                    id: headerDate
                    objectName: "headerDate"
                    readonly property int mode: norxFileBrowserDialog.dialogModel.sortMode
                    x: parent.width - width
                    width: 198
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: norxFileBrowserDialog.innerTextPixelSize
                    text: qsTr("Date")
                    sortingByThisHeader: mode === NorxFileBrowserModel.SORT_BY_DATE_ASCENDING
                                         || mode === NorxFileBrowserModel.SORT_BY_DATE_DESCENDING
                    sortDirectionIsAscending: mode === NorxFileBrowserModel.SORT_BY_DATE_ASCENDING
                    onClicked: norxFileBrowserDialog.dialogModel.sortMode = mode === NorxFileBrowserModel.SORT_BY_DATE_ASCENDING
                               ? NorxFileBrowserModel.SORT_BY_DATE_DESCENDING : NorxFileBrowserModel.SORT_BY_DATE_ASCENDING
                }
            }

            delegate: Rectangle {
                id: nodeDelegate
                objectName: "nodeDelegate"
                required property NorxFileBrowserNode modelData
                width: nodeList.width
                visible: modelData?.hasFilenameThatFitsFilter ?? false
                height: visible ? 40 : 0
                color: nodeMouseArea.containsMouse ? norxFileBrowserDialog.hoverColor
                       : modelData?.selected ? "#3B3B43" : "transparent"

                Item {
                    objectName: "nodeName"
                    x: 16
                    width: nodeSize.x - x
                    height: 40
                    clip: true

                    Text {
                        objectName: "nodeIcon"
                        width: 40
                        height: 40
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: nodeDelegate.modelData?.isDir ? "\uf114" : "\uf016"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 24
                        color: "#FAFAFA"
                    }
                    Text {
                        objectName: "nodeNameText"
                        x: 48
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter
                        text: nodeDelegate.modelData?.name ?? ""
                        textFormat: Text.PlainText
                        font.pixelSize: norxFileBrowserDialog.innerTextPixelSize
                        color: "#FAFAFA"
                        elide: Text.ElideNone
                    }
                }
                Text {
                    id: nodeSize
                    objectName: "nodeSize"
                    x: nodeDate.x - width
                    width: 128
                    anchors.verticalCenter: parent.verticalCenter
                    visible: nodeDelegate.modelData?.isFile ?? false
                    text: nodeDelegate.modelData?.sizeString ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: norxFileBrowserDialog.innerTextPixelSize
                    color: "#FAFAFA"
                }
                Text {
                    id: nodeDate
                    objectName: "nodeDate"
                    x: parent.width - width
                    width: 192
                    anchors.verticalCenter: parent.verticalCenter
                    text: nodeDelegate.modelData?.dateString ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: norxFileBrowserDialog.innerTextPixelSize
                    color: "#FAFAFA"
                }
                MouseArea {
                    id: nodeMouseArea
                    objectName: "nodeMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: mouse => norxFileBrowserDialog.nodeClicked(nodeDelegate.modelData, mouse.modifiers)
                    onDoubleClicked: norxFileBrowserDialog.nodeDoubleClicked(nodeDelegate.modelData)
                }
            }
        }

        Rectangle {
            objectName: "lowerDeleteBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            visible: norxFileBrowserDialog.dialogModel.deleteSubModeActive
            color: ZyloColors.corvixAccentDestructiveButtonBackground
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: norxFileBrowserDialog.width
        implicitHeight: 44

        RowLayout {
            id: buttonBarRowLayout
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Button {
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                enabled: false
                visible: !norxFileBrowserDialog.dialogModel.deleteSubModeActive
                text: {
                    if (!norxFileBrowserDialog.addingMode)
                        return qsTr("Select")
                    const count = norxFileBrowserDialog.dialogModel.numFilesSelected
                    return count === 0 ? qsTr("Add") : count === 1 ? qsTr("Add 1 File") : qsTr("Add %1 Files").arg(count)
                }
                onClicked: norxFileBrowserDialog.acceptSelection()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                visible: !norxFileBrowserDialog.dialogModel.deleteSubModeActive
                text: qsTr("Cancel")
                onClicked: norxFileBrowserDialog.reject()
            }
            Button {
                id: deleteButton
                objectName: "deleteButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                visible: norxFileBrowserDialog.dialogModel.deleteSubModeActive
                enabled: norxFileBrowserDialog.dialogModel.numFilesSelected > 0
                text: {
                    const count = norxFileBrowserDialog.dialogModel.numFilesSelected
                    return count === 0 ? qsTr("Delete") : count === 1 ? qsTr("Delete 1 File") : qsTr("Delete %1 Files").arg(count)
                }
                onClicked: {
                    const dialog = norxFileBrowserDialog
                    if (dialog.addingMode)
                        confirmFilesDeleteDialog.filesForDeleteInBatch = dialog.backend.howManyFilesForDeleteAreInBatch(
                                    dialog.dialogModel.nodeList, dialog.batchExtractModel ? dialog.batchExtractModel.entries : null)
                    confirmFilesDeleteDialog.open()
                }
            }
            Button {
                id: cancelDeleteButton
                objectName: "cancelDeleteButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                visible: norxFileBrowserDialog.dialogModel.deleteSubModeActive
                text: qsTr("Cancel")
                onClicked: {
                    norxFileBrowserDialog.dialogModel.unselectAll()
                    norxFileBrowserDialog.leaveDeleteSubMode()
                }
            }
        }
    }
}
