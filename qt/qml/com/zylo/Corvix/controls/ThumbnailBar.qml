pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// One collection of files as a row of cells that scrolls sideways: each
// cell shows the file's preview (made on the image loader's thread by the
// "preview" provider, never on this one), a file glyph while there is
// none, the name and a badge strip (opened, not found, no preview). A click
// previews the file in the window's preview popup; while it shows this
// cell's file an overlay offers "Open", or "Show Me" for a file already
// open, and acts on the press. The recent files' cells carry a cross that
// drops the entry; the recorder's cross deletes the file after a question.
Item {
    id: thumbnailBarItem

    required property Backend backend
    required property WindowModel windowModel
    property CorvixModel corvixModel: backend ? backend.corvixModel : null
    property StringListModel quickCollectionListModel: null
    property ThumbnailPreviewPopup thumbnailPreviewPopupDelegate: null
    property bool showRemoveButton: false
    property bool isNorxOrSsd: false
    // Where the cells ask for their pictures; tests point it at a provider
    // of their own.
    property string previewSourcePrefix: "image://preview/"

    readonly property Item overlayLayer: windowModel && windowModel.windowView
                                         ? windowModel.windowView.Overlay.overlay : null

    // A cell's buttons, texts and picture are made a few cells to a turn
    // of the event loop: made in the one turn the rows arrive in, a
    // folder's twenty visible cells would hold the interface thread for all
    // of them at once. The first cells asked for in a turn are made in it,
    // so one cell, or a list of up to three, is whole at once; the rest
    // follow in the next turns, in their order.
    readonly property int cellsMadePerTurn: 3
    property int cellTicketsIssued: 0
    property int cellTicketsServed: 0
    property bool cellTurnPending: false

    function takeCellTicket() {
        if (!cellTurnPending) {
            cellTicketsServed = cellTicketsIssued + cellsMadePerTurn
            cellTurnPending = true
            Qt.callLater(thumbnailBarItem.serveCellTickets)
        }
        return cellTicketsIssued++
    }

    function serveCellTickets() {
        if (cellTicketsServed < cellTicketsIssued) {
            cellTicketsServed += cellsMadePerTurn
            Qt.callLater(thumbnailBarItem.serveCellTickets)
        } else {
            cellTurnPending = false
        }
    }

    function showPopup(offset, path) {
        const popup = thumbnailPreviewPopupDelegate
        if (!popup)
            return
        popup.imageUrl = path
        popup.fileName = backend.localPathAndFileFromQmlPath(path)
        popup.fileNameWithoutPath = backend.fileNameFromFullPath(path)
        popup.xOffset = offset
        popup.isNorxOrSsd = thumbnailBarItem.isNorxOrSsd
        popup.open()
    }

    function hidePopup() {
        if (thumbnailPreviewPopupDelegate)
            thumbnailPreviewPopupDelegate.close()
    }

    // The Backend's own test, which knows the two halves of a pair: the
    // badge, the overlay's label and its action all follow it, so the label
    // never promises what the press does not do.
    function isFileUrlOpen(fileUrl) {
        return backend.isFileUrlOpen(fileUrl)
    }

    function getDocumentOfOpenFile(fileUrl) {
        const list = backend.openFilesOverviewListModel
        for (let i = 0; i < list.rowCount(); ++i) {
            const entry = list.at(i)
            if (entry && entry.fileUrl === fileUrl)
                return entry.document
        }
        return null
    }

    // A cell's badge, over the bottom of its picture. Its label is laid
    // out only while it shows: most cells show none.
    component Badge: Rectangle {
        id: badge
        property string label
        property alias labelColor: badgeText.color
        anchors.left: parent.left
        anchors.leftMargin: 3
        anchors.right: parent.right
        anchors.rightMargin: 3
        height: 16
        border.width: 0
        Text {
            id: badgeText
            anchors.fill: parent
            text: badge.visible ? badge.label : ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "black"
        }
    }

    Rectangle {
        z: -1
        anchors.fill: parent
        color: ZyloColors.fileBarBaseBackgroundColor
        border.color: "transparent"
        border.width: 0
    }

    GridView {
        id: thumbnailBarGridView
        objectName: "thumbnailBarGridView"
        anchors.fill: parent
        model: thumbnailBarItem.quickCollectionListModel
        flow: GridView.FlowTopToBottom
        cellHeight: height
        cellWidth: Math.round(height * 1.5)
        clip: true

        ScrollBar.horizontal: ScrollBar {
            id: thumbnailBarGridViewScrollbar
            objectName: "thumbnailBarGridViewScrollbar"
            visible: true
        }

        MouseArea {
            objectName: "thumbnailBarWheelArea"
            z: 2
            width: thumbnailBarGridView.contentWidth
            height: thumbnailBarGridView.height
            acceptedButtons: Qt.NoButton
            onWheel: wheel => {
                const contentWidth = thumbnailBarGridView.contentWidth
                // An empty row has no width to scroll through.
                if (contentWidth > 0) {
                    let position = thumbnailBarGridViewScrollbar.position
                                   - ((wheel.angleDelta.y / 120) * 64) / contentWidth
                    position = Math.min(Math.max(0, position), 1 - thumbnailBarGridViewScrollbar.size)
                    if (isFinite(position))
                        thumbnailBarGridViewScrollbar.position = position
                }
                wheel.accepted = true
            }
        }

        delegate: Item {
            id: thumbnailBarItemDelegateItem
            objectName: "thumbnailCell"

            required property string modelData
            readonly property string fileNameWithoutPath: PathUtil.fileNameFromFullPath(modelData)
            property int remainingGenerateAttempts: 5
            // What the cell's picture asks for; kept here, so that the
            // attempts go on while the cell's parts are still to be made.
            property string thumbnailSource: ""
            // The cell's buttons, texts and picture, made when the bar hands
            // this cell its turn.
            property Item parts: null
            property int partsTicket: -1
            readonly property bool partsDue: partsTicket >= 0 && partsTicket < thumbnailBarItem.cellTicketsServed
            readonly property int imageStatus: parts ? parts.imageStatus : Image.Null
            readonly property alias retryPending: thumbnailWaitTimer.running
            readonly property bool badgeOpened: parts ? parts.badgeOpened : false
            readonly property bool badgeNotFound: parts ? parts.badgeNotFound : false
            readonly property bool badgeNoPreview: parts ? parts.badgeNoPreview : false

            width: thumbnailBarGridView.cellWidth
            height: thumbnailBarGridView.cellHeight

            function thumbnailVisibleForThisFile() {
                const popup = thumbnailBarItem.thumbnailPreviewPopupDelegate
                return popup !== null && popup.visible && String(popup.imageUrl) === modelData
            }

            // Regular files only (both, for a pair): a pipe, a device or a
            // folder named like a recording is neither previewed nor opened,
            // and neither is anything that is no local file.
            function fileExists() {
                return !!thumbnailBarItem.backend && thumbnailBarItem.backend.fileExists(modelData)
            }

            function generateThumbnail() {
                thumbnailSource = ""
                if (modelData !== "" && (thumbnailBarItem.isNorxOrSsd || fileExists())) {
                    thumbnailSource = thumbnailBarItem.previewSourcePrefix + modelData
                } else if (remainingGenerateAttempts > 0) {
                    remainingGenerateAttempts -= 1
                    thumbnailWaitTimer.restart()
                }
            }

            Component.onCompleted: {
                generateThumbnail()
                partsTicket = thumbnailBarItem.takeCellTicket()
            }

            onPartsDueChanged: {
                if (partsDue && !parts)
                    parts = cellPartsComponent.createObject(thumbnailBarItemDelegateItem)
            }

            Timer {
                id: thumbnailWaitTimer
                interval: 800
                repeat: false
                onTriggered: thumbnailBarItemDelegateItem.generateThumbnail()
            }

            Component {
                id: cellPartsComponent
                Item {
                    id: cellPartsItem
                    anchors.fill: parent
                    readonly property alias imageStatus: thumbnailItemImage.status
                    readonly property bool badgeOpened: openedBadge.visible
                    readonly property bool badgeNotFound: notFoundBadge.visible
                    readonly property bool badgeNoPreview: noPreviewBadge.visible
                    // The overlay is made the first time this cell's preview
                    // shows, then kept: most cells never show one.
                    property Item overlay: null
                    readonly property bool previewShown: thumbnailBarItemDelegateItem.thumbnailVisibleForThisFile()

                    function makeOverlay() {
                        if (previewShown && !overlay)
                            overlay = openFileButtonComponent.createObject(cellPartsItem)
                    }

                    onPreviewShownChanged: makeOverlay()
                    Component.onCompleted: makeOverlay()

                    Button {
                        id: removeFileButton
                        objectName: "removeFileButton"
                        z: 1
                        visible: thumbnailBarItem.showRemoveButton && !thumbnailBarItemDelegateItem.thumbnailVisibleForThisFile()
                        enabled: !thumbnailBarItem.isNorxOrSsd
                                 || (thumbnailBarItem.backend && thumbnailBarItem.backend.openFilesOverviewListModel.size >= 0
                                     && !thumbnailBarItem.isFileUrlOpen(thumbnailBarItemDelegateItem.modelData))
                        anchors.top: parent.top
                        anchors.topMargin: 5
                        anchors.right: parent.right
                        anchors.rightMargin: 5
                        width: 20
                        height: 20
                        padding: 0
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: thumbnailBarItem.isNorxOrSsd ? qsTr("Delete") : qsTr("Remove from Recent Files")
                        contentItem: Text {
                            anchors.centerIn: parent
                            topPadding: 0
                            bottomPadding: 1
                            leftPadding: 0
                            rightPadding: 0
                            // Laid out only in the bars that show crosses.
                            text: thumbnailBarItem.showRemoveButton ? "\uf00d" : ""
                            textFormat: Text.PlainText
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 20
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: removeFileButton.hovered ? "black" : ZyloColors.cameraBarForegroundColor
                        }
                        background: Rectangle {
                            anchors.fill: parent
                            radius: 3
                            border.width: 1
                            color: removeFileButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                                                            : ZyloColors.cameraBarBackgroundColor
                            border.color: removeFileButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                                                                   : ZyloColors.cameraBarForegroundColor
                        }
                        onClicked: {
                            const item = thumbnailBarItemDelegateItem.modelData
                            if (thumbnailBarItem.isNorxOrSsd) {
                                confirmDeleteDlg.url = item
                                confirmDeleteDlg.open()
                            } else {
                                thumbnailBarItem.corvixModel.quickCollection.removeRecentItem(item)
                            }
                        }
                    }

                    Button {
                        id: thumbnailButton
                        objectName: "thumbnailButton"
                        readonly property string modelData: thumbnailBarItemDelegateItem.modelData
                        anchors.fill: parent
                        padding: 0
                        background: Rectangle {
                            color: thumbnailButton.hovered || removeFileButton.hovered
                                   ? Qt.lighter(ZyloColors.fileBarBaseBackgroundColor) : "transparent"
                        }
                        contentItem: Item {
                            id: thumbnailButtonContentItem
                            objectName: "thumbnailButtonContentItem"
                            anchors.fill: parent

                            Text {
                                objectName: "thumbnailPlaceholder"
                                anchors.top: parent.top
                                anchors.topMargin: 5
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: parent.width - 24
                                height: parent.height - 24
                                visible: thumbnailItemImage.status !== Image.Ready
                                text: "\uf15b"
                                textFormat: Text.PlainText
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: 50
                                color: "#999999"
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            Image {
                                id: thumbnailItemImage
                                objectName: "thumbnailItemImage"
                                source: thumbnailBarItemDelegateItem.thumbnailSource
                                anchors.top: parent.top
                                anchors.topMargin: 5
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: parent.width - 24
                                height: parent.height - 24
                                visible: status === Image.Ready
                                horizontalAlignment: Image.AlignHCenter
                                fillMode: Image.PreserveAspectFit
                                mipmap: true
                                asynchronous: true
                                // Kept in no cache: the picture goes with its
                                // cell. A cached one would stay after the
                                // window that showed it, and its texture with
                                // it, where no window draws to free it.
                                cache: false
                                onStatusChanged: {
                                    if (status === Image.Error && thumbnailBarItemDelegateItem.remainingGenerateAttempts > 0) {
                                        thumbnailBarItemDelegateItem.remainingGenerateAttempts -= 1
                                        thumbnailWaitTimer.restart()
                                    }
                                }
                            }

                            Badge {
                                id: openedBadge
                                anchors.bottom: thumbnailItemText.top
                                objectName: "openedBadge"
                                color: ZyloColors.zyloAccentBlue
                                label: qsTr("Opened")
                                function getVisible() {
                                    if (!thumbnailBarItem.backend || thumbnailBarItem.backend.openFilesOverviewListModel.size <= 0)
                                        return false
                                    const open = thumbnailBarItem.isFileUrlOpen(thumbnailBarItemDelegateItem.modelData)
                                    return thumbnailBarItem.isNorxOrSsd ? open
                                                                        : open && thumbnailBarItemDelegateItem.fileExists()
                                }
                                visible: getVisible()
                            }
                            Badge {
                                id: notFoundBadge
                                anchors.bottom: thumbnailItemText.top
                                objectName: "notFoundBadge"
                                color: ZyloColors.zyloAccentOrange
                                label: qsTr("Not Found", "file")
                                visible: !thumbnailBarItem.isNorxOrSsd && thumbnailItemImage.status !== Image.Null
                                         && !thumbnailBarItemDelegateItem.fileExists()
                            }
                            // Only over a picture that never came: a last attempt
                            // that loads shows the picture alone.
                            Badge {
                                id: noPreviewBadge
                                anchors.bottom: thumbnailItemText.top
                                objectName: "noPreviewBadge"
                                color: "black"
                                labelColor: "white"
                                label: qsTr("No Preview", "file")
                                visible: !thumbnailBarItem.isNorxOrSsd && thumbnailItemImage.status !== Image.Null
                                         && thumbnailItemImage.status !== Image.Ready
                                         && thumbnailBarItemDelegateItem.remainingGenerateAttempts === 0
                                         && thumbnailBarItemDelegateItem.fileExists()
                            }
                            Text {
                                id: thumbnailItemText
                                objectName: "thumbnailItemText"
                                anchors.top: thumbnailItemImage.bottom
                                anchors.topMargin: 3
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: parent.width - 5
                                text: thumbnailBarItemDelegateItem.fileNameWithoutPath
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                color: "#999999"
                                elide: Text.ElideMiddle
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                        onClicked: {
                            const popup = thumbnailBarItem.thumbnailPreviewPopupDelegate
                            const area = popup && popup.parent ? popup.parent : null
                            const left = area ? thumbnailButton.mapToItem(area, 0, 0).x : thumbnailButton.x
                            thumbnailBarItem.showPopup(left + thumbnailButton.width / 2, thumbnailBarItemDelegateItem.modelData)
                        }
                    }

                    Component {
                        id: openFileButtonComponent
                        Button {
                            id: openFileButton
                            objectName: "openFileButton"
                            readonly property string showMeTranslatableText: qsTr("Show Me")
                            readonly property string openTranslatableText: qsTr("Open")
                            readonly property alias label: openFileButtonText.text
                            visible: thumbnailBarItemDelegateItem.thumbnailVisibleForThisFile()
                            anchors.fill: parent
                            anchors.topMargin: 1
                            anchors.bottomMargin: 1
                            // Decided once per showing: bound, it would turn to "Show
                            // Me" while the preview fades after a press on "Open".
                            function decideLabel() {
                                if (visible)
                                    openFileButtonText.text = thumbnailBarItem.isFileUrlOpen(thumbnailBarItemDelegateItem.modelData)
                                                              ? showMeTranslatableText : openTranslatableText
                                else
                                    openFileButtonText.text = ""
                            }
                            onVisibleChanged: decideLabel()
                            // Made while its preview shows: no change of `visible` tells it.
                            Component.onCompleted: decideLabel()
                            contentItem: Text {
                                id: openFileButtonText
                                objectName: "openFileButtonText"
                                anchors.fill: parent
                                text: ""
                                textFormat: Text.PlainText
                                color: "black"
                                font.pixelSize: 14
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                fontSizeMode: Text.Fit
                            }
                            background: Item {
                                anchors.fill: parent
                                Rectangle {
                                    anchors.fill: parent
                                    color: ZyloColors.cameraBarBackgroundColor
                                    border.width: 2
                                    border.color: openFileButton.hovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.2)
                                                                         : ZyloColors.cameraBarForegroundColor
                                    radius: 5
                                    opacity: 0.7
                                }
                                Rectangle {
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    height: 40
                                    color: openFileButton.hovered ? Qt.lighter(ZyloColors.cameraBarForegroundColor, 1.2)
                                                                  : ZyloColors.cameraBarForegroundColor
                                }
                            }
                            // The Backend opens a file that is not open and brings
                            // forward the image view of one that is.
                            onPressed: {
                                const item = thumbnailBarItemDelegateItem.modelData
                                if (thumbnailBarItem.isNorxOrSsd || thumbnailBarItem.isFileUrlOpen(item)
                                        || thumbnailBarItemDelegateItem.fileExists())
                                    thumbnailBarItem.backend.openFile(item)
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: confirmDeleteDlg
        objectName: "confirmDeleteDlg"
        property string url: ""
        parent: thumbnailBarItem.overlayLayer ? thumbnailBarItem.overlayLayer : thumbnailBarItem
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        closePolicy: Popup.NoAutoClose
        standardButtons: Dialog.Yes | Dialog.No
        title: "ZYLO Orbanel"
        // As wide as its one-line message: the buttons' row would otherwise
        // size the dialog by itself.
        width: Math.max(320, confirmDeleteLabel.implicitWidth + leftPadding + rightPadding)
        Label {
            id: confirmDeleteLabel
            textFormat: Text.PlainText
            text: qsTr("Are you sure you want permanently to delete %1.").arg(confirmDeleteDlg.url)
        }
        onAccepted: {
            if (!thumbnailBarItem.corvixModel.quickCollection.removeNorxItem(url))
                cantDeleteDlg.open()
        }
    }

    Dialog {
        id: cantDeleteDlg
        objectName: "cantDeleteDlg"
        parent: thumbnailBarItem.overlayLayer ? thumbnailBarItem.overlayLayer : thumbnailBarItem
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        closePolicy: Popup.NoAutoClose
        standardButtons: Dialog.Ok
        title: "ZYLO Orbanel"
        width: Math.max(320, cantDeleteLabel.implicitWidth + leftPadding + rightPadding)
        Label {
            id: cantDeleteLabel
            textFormat: Text.PlainText
            text: qsTr("Failed to delete the file, please make sure the file isn't currently open.")
        }
    }
}
