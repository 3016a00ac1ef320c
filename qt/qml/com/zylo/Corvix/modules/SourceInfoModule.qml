import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The view of a source information module, made by its module model in the
// module's frame: per tracked document, newest first, a header with its name
// and a button that stops tracking it, over a table of the facts about its
// source (name left, value right, both as the document gives them, wrapped
// at word boundaries). The text size of the bottom bar scales texts, rows
// and columns. Names, values and document names come from recordings and
// file names: they are shown as plain text only.
FocusScope {
    id: sourceInfoModule

    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    readonly property var app: model?.frame?.tab?.window?.windowView
    property var sourceInfoModuleModel: model

    readonly property int primaryButtonBarHeight: 34
    readonly property int primaryButtonWidth: 30
    readonly property int buttonWidth: 34
    readonly property int buttonHeight: 32
    readonly property int primaryButtonFontAwesomePixelSize: 24
    readonly property int primaryTextPixelSize: 16

    // The preset by strict equality in this order; without a module model
    // both sides are 1, which picks the small sizes.
    readonly property int preset: {
        const size = moduleModel ? moduleModel.pixelSize : 1
        if (size === (moduleModel ? moduleModel.smallPixelSize : 1))
            return 0
        if (size === (moduleModel ? moduleModel.mediumPixelSize : 1))
            return 1
        if (size === (moduleModel ? moduleModel.largePixelSize : 1))
            return 2
        return -1
    }
    readonly property real fieldWidthMultiplier: [1.2, 1.5, 2.1][preset] ?? 2.0
    readonly property real fieldHeightMultiplier: [1, 1.3, 1.6][preset] ?? 2.0
    // Always a multiple of the small size; a size of no preset draws the
    // glyphs as the large one does.
    readonly property real iconSize: (moduleModel ? moduleModel.smallPixelSize : primaryTextPixelSize)
                                     * ([1.3, 1.5, 2.1][preset] ?? 2.1)

    // Int properties: the products are truncated, never rounded.
    property int lineHeight: 24 * fieldHeightMultiplier
    property int headerHeight: 28 * fieldHeightMultiplier
    property int minCellWidth: 284 * fieldWidthMultiplier
    property int widthMinusScrollbar: width - (verticalScrollBar.visible ? verticalScrollBar.width : 0)
    property int defaultCellWidth: widthMinusScrollbar < minCellWidth ? widthMinusScrollbar : minCellWidth
    property int headerButtonWidth: ((moduleModel ? moduleModel.textSize : 1) + 1) * 8 + 22

    anchors.fill: parent

    // Whole columns of `defaultCellWidth` in `tableWidth`, at least one, so
    // that a table narrower than a pixel lays out one column of one pixel
    // instead of dividing by nothing.
    function columnsIn(tableWidth) {
        const n = Math.floor(tableWidth / defaultCellWidth)
        return isFinite(n) && n >= 1 ? n : 1
    }
    function cellWidthIn(tableWidth) {
        return Math.max(1, tableWidth / columnsIn(tableWidth))
    }

    // Attaches the waiting document, then clears it (which calls this
    // again, finding nothing); only a document offered marks the workspace.
    function documentModelAdded() {
        const document = moduleModel.documentModelToBeAdded
        if (!document)
            return
        moduleModel.attachDocument(document)
        moduleModel.documentModelToBeAdded = null
        backend.workspaceDirty = true
    }

    function showMessage() {
        if (moduleModel && moduleModel.displayMessage !== "")
            moduleDisplayMessage.start()
    }

    function disconnectEventHandlers() {
        if (!moduleModel)
            return
        if (moduleModel.documentModelToBeAddedChanged)
            moduleModel.documentModelToBeAddedChanged.disconnect(documentModelAdded)
        if (moduleModel.displayMessageChanged)
            moduleModel.displayMessageChanged.disconnect(showMessage)
    }

    function activateFrame() {
        if (moduleModel)
            moduleModel.setFrameToActive()
    }

    Component.onCompleted: {
        if (!moduleModel)
            return
        moduleModel.documentModelToBeAddedChanged.connect(documentModelAdded)
        moduleModel.displayMessageChanged.connect(showMessage)
    }

    Component.onDestruction: disconnectEventHandlers()

    ModuleDisplayMessage {
        id: moduleDisplayMessage
        objectName: "moduleDisplayMessage"
        anchors.fill: parent
        z: 1
        message: sourceInfoModule.moduleModel ? sourceInfoModule.moduleModel.displayMessage : ""
        onComplete: sourceInfoModule.moduleModel.displayMessage = ""
    }

    MouseArea {
        anchors.fill: parent
        onClicked: sourceInfoModule.activateFrame()
    }

    ListView {
        id: documentsListView
        objectName: "documentsListView"

        property int headerHeight: 30 * sourceInfoModule.fieldHeightMultiplier
        property int verticalScrollBarWidth: 14
        property int horizontalScrollBarHeight: 14

        anchors.top: parent.top
        anchors.topMargin: 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: primaryButtonBarRowLayout.top
        model: sourceInfoModule.moduleModel ? sourceInfoModule.moduleModel.documentTrackerListModel : null
        visible: sourceInfoModule.moduleModel ? sourceInfoModule.moduleModel.documentTrackerListModel.size > 0 : false
        spacing: 0
        clip: true
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds

        // The user's scrolling makes the frame active; a position that moves
        // because the content shrank (a document closed) does not.
        onMovementStarted: sourceInfoModule.activateFrame()

        // Clicks on the list between and behind the tables.
        MouseArea {
            parent: documentsListView.contentItem
            z: -1
            anchors.fill: parent
            onClicked: sourceInfoModule.activateFrame()
        }

        ScrollBar.vertical: ScrollBar {
            id: verticalScrollBar
            objectName: "tablesScrollBar"
            policy: ScrollBar.AlwaysOn
            visible: documentsListView.contentHeight > documentsListView.height
            onPressedChanged: {
                if (pressed)
                    sourceInfoModule.activateFrame()
            }
        }

        delegate: GridView {
            id: sourceInfoFrameInfoListView
            objectName: "sourceInfoFrameInfoListView"

            required property var modelData
            property var doc: modelData
            readonly property int columns: sourceInfoModule.columnsIn(width)

            model: modelData ? modelData.sourceInfo : null
            visible: !!modelData
            cellHeight: sourceInfoModule.lineHeight
            cellWidth: sourceInfoModule.cellWidthIn(width)
            interactive: false
            implicitWidth: documentsListView.width - (verticalScrollBar.visible ? verticalScrollBar.width : 0)
            implicitHeight: contentHeight

            header: Rectangle {
                objectName: "tableHeader"
                z: 10
                width: sourceInfoFrameInfoListView.width
                height: documentsListView.headerHeight
                color: "#3B3B43"

                MouseArea {
                    anchors.fill: parent
                    onClicked: sourceInfoModule.activateFrame()
                }

                Text {
                    objectName: "documentNameText"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 4
                    font.pixelSize: sourceInfoModule.moduleModel.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideNone
                    text: sourceInfoFrameInfoListView.doc && sourceInfoFrameInfoListView.doc.name
                          ? sourceInfoFrameInfoListView.doc.name : ""
                }

                Button {
                    id: removeSourceButton
                    objectName: "removeSourceButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 0
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: sourceInfoModule.headerButtonWidth
                    implicitHeight: parent.height
                    padding: 0
                    contentItem: Item {
                        anchors.fill: parent
                        Text {
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: Math.floor(sourceInfoModule.iconSize)
                            text: "\uf00d"
                            color: removeSourceButton.hovered ? "black" : "white"
                            elide: Text.ElideNone
                        }
                    }
                    background: Rectangle {
                        anchors.fill: parent
                        color: removeSourceButton.pressed ? "#2F2F37"
                               : removeSourceButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground
                               : "#3B3B43"
                    }
                    onClicked: {
                        sourceInfoModule.moduleModel.removeDocument(sourceInfoFrameInfoListView.modelData)
                        sourceInfoModule.backend.workspaceDirty = true
                    }
                }
            }

            delegate: Item {
                id: delegateItem
                objectName: "sourceInfoCell"

                required property var model
                property int subItemWidth: width / 2 - 4

                width: sourceInfoFrameInfoListView.cellWidth
                height: sourceInfoModule.lineHeight

                MouseArea {
                    anchors.fill: parent
                    onClicked: sourceInfoModule.activateFrame()
                }

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.horizontalCenter
                    height: parent.height
                    color: "#2F2F37"

                    Text {
                        objectName: "sourceInfoName"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: delegateItem.subItemWidth
                        leftPadding: 4
                        font.pixelSize: sourceInfoModule.moduleModel.pixelSize
                        color: "#FAFAFA"
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        text: delegateItem.model.name
                    }
                }

                Rectangle {
                    anchors.left: parent.horizontalCenter
                    anchors.right: parent.right
                    height: parent.height
                    color: "#48484F"

                    Text {
                        objectName: "sourceInfoValue"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: delegateItem.subItemWidth
                        leftPadding: 4
                        font.pixelSize: sourceInfoModule.moduleModel.pixelSize
                        color: "#FAFAFA"
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        elide: Text.ElideNone
                        text: delegateItem.model.value
                    }
                }
            }
        }
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: sourceInfoModule.moduleModel ? sourceInfoModule.moduleModel.documentTrackerListModel.size === 0 : true
        //: Shown in a source info module that tracks no document
        text: qsTr("This Source Info Module is not tracking any cameras or files")
        font.pixelSize: sourceInfoModule.moduleModel ? sourceInfoModule.moduleModel.pixelSize : sourceInfoModule.primaryTextPixelSize
        color: ZyloColors.cameraBarForegroundColor
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        // The window's minimum frame size less 100 each way, read from App
        // (the values every window view has), so no window view is needed.
        width: App.minimumFrameWidth - 100
        height: App.minimumFrameHeight - 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        id: primaryButtonBarRowLayout
        objectName: "primaryButtonBarRowLayout"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: sourceInfoModule.primaryButtonBarHeight

        Rectangle {
            z: -1
            anchors.fill: parent
            color: ZyloColors.cameraBarBackgroundColor
        }

        TextSizeButtonAndPopup {
            id: textSizeButtonAndPopup
            anchors.right: spacer.left
            anchors.top: parent.top
            implicitWidth: buttonWidth
            implicitHeight: buttonHeight
            enabled: true
            backend: sourceInfoModule.backend
            moduleModel: sourceInfoModule.sourceInfoModuleModel
            smallPixelSize: sourceInfoModule.moduleModel?.smallPixelSize ?? sourceInfoModule.primaryTextPixelSize
            mediumPixelSize: sourceInfoModule.moduleModel?.mediumPixelSize ?? sourceInfoModule.primaryTextPixelSize
            largePixelSize: sourceInfoModule.moduleModel?.largePixelSize ?? sourceInfoModule.primaryTextPixelSize
        }

        Item {
            id: spacer
            anchors.right: parent.right
            implicitWidth: 7
            width: implicitWidth
        }
    }
}
