import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The view of a metadata module, made by its module model in the module's
// frame: per tracked document, newest first, a header with its long name,
// the gear that opens the metadata fields dialog and a button that stops
// tracking it, over a table of the frame-information fields its filter lets
// through (name left, value right), which follows playback and every toggle
// of the dialog at once. New field names put every field back in the
// filter. The text size of the bottom bar scales texts, rows and columns.
// Field names, values and document names come from recordings and file
// names: they are shown as plain text only.
FocusScope {
    id: metadataModule

    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    readonly property var app: model?.frame?.tab?.window?.windowView
    property var metadataModuleModel: model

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
    // again, finding nothing); every call marks the workspace.
    function documentModelAdded() {
        const document = moduleModel.documentModelToBeAdded
        if (document) {
            moduleModel.attachDocument(document)
            moduleModel.documentModelToBeAdded = null
        }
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
        message: metadataModule.moduleModel ? metadataModule.moduleModel.displayMessage : ""
        onComplete: metadataModule.moduleModel.displayMessage = ""
    }

    MouseArea {
        anchors.fill: parent
        onClicked: metadataModule.activateFrame()
    }

    ListView {
        id: documentsListView
        objectName: "documentsListView"

        property int headerHeight: 30 * metadataModule.fieldHeightMultiplier
        property int verticalScrollBarWidth: 14
        property int horizontalScrollBarHeight: 14

        anchors.top: parent.top
        anchors.topMargin: 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: primaryButtonBarRowLayout.top
        model: metadataModule.moduleModel ? metadataModule.moduleModel.documentTrackerListModel : null
        visible: metadataModule.moduleModel ? metadataModule.moduleModel.documentTrackerListModel.size > 0 : false
        spacing: 0
        clip: true
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds

        // The user's scrolling makes the frame active; a position that moves
        // because the content shrank (a document closed) does not.
        onMovementStarted: metadataModule.activateFrame()

        ScrollBar.vertical: ScrollBar {
            id: verticalScrollBar
            objectName: "tablesScrollBar"
            policy: ScrollBar.AlwaysOn
            visible: documentsListView.contentHeight > documentsListView.height
            onPressedChanged: {
                if (pressed)
                    metadataModule.activateFrame()
            }
        }

        delegate: GridView {
            id: metadataFrameInfoListView
            objectName: "metadataFrameInfoListView"

            required property var modelData
            property var doc: modelData
            readonly property int columns: metadataModule.columnsIn(width)

            model: modelData && modelData.frameInfo ? modelData.frameInfoFilter.output : null
            visible: !!modelData && !!modelData.frameInfoFilter.output
            cellHeight: metadataModule.lineHeight
            cellWidth: metadataModule.cellWidthIn(width)
            interactive: false
            implicitWidth: documentsListView.width - (verticalScrollBar.visible ? verticalScrollBar.width : 0)
            implicitHeight: contentHeight
            // The table is as tall as its rows and the list scrolls it: cells
            // are made only for the part of it the list shows, so that a
            // toggled field moves no more cells than the eye sees. Set, not
            // bound: the table's height follows its rows, whose layout the
            // margins start again.
            function cullToList() {
                displayMarginBeginning = -Math.max(0, documentsListView.contentY - y)
                displayMarginEnd = -Math.max(0, y + height - documentsListView.contentY - documentsListView.height)
            }
            onYChanged: cullToList()
            onHeightChanged: Qt.callLater(cullToList)
            Component.onCompleted: cullToList()
            Connections {
                target: documentsListView
                function onContentYChanged() { metadataFrameInfoListView.cullToList() }
                function onHeightChanged() { metadataFrameInfoListView.cullToList() }
            }
            cacheBuffer: 0

            Connections {
                target: metadataFrameInfoListView.modelData ? metadataFrameInfoListView.modelData.frameInfo : null
                function onNamesChanged() {
                    metadataFrameInfoListView.modelData.frameInfoFilter.resetFilter()
                }
            }

            header: Rectangle {
                objectName: "tableHeader"
                z: 10
                width: metadataFrameInfoListView.width
                height: documentsListView.headerHeight
                color: "#3B3B43"

                MouseArea {
                    anchors.fill: parent
                    onClicked: metadataModule.activateFrame()
                }

                Text {
                    objectName: "documentNameText"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 4
                    font.pixelSize: metadataModule.moduleModel.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideNone
                    text: metadataFrameInfoListView.doc && metadataFrameInfoListView.doc.longName
                          ? metadataFrameInfoListView.doc.longName : ""
                }

                Button {
                    id: configSourceButton
                    objectName: "configSourceButton"

                    readonly property bool selected: configSourceButtonBackground.selected

                    anchors.right: removeSourceButton.left
                    anchors.rightMargin: 0
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: metadataModule.headerButtonWidth
                    implicitHeight: parent.height
                    padding: 0
                    contentItem: Text {
                        anchors.fill: parent
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: Math.floor(metadataModule.iconSize)
                        text: "\uf013"
                        color: configSourceButtonBackground.selected ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        horizontalAlignment: Qt.AlignHCenter
                        verticalAlignment: Qt.AlignVCenter
                        elide: Text.ElideNone
                    }
                    background: ModeButtonBackgroundRectangle {
                        id: configSourceButtonBackground
                        selected: metadataConfigDialog.visible
                                  && metadataConfigDialog.document === metadataFrameInfoListView.modelData
                    }
                    onClicked: {
                        metadataConfigDialog.document = metadataFrameInfoListView.modelData
                        metadataConfigDialog.open()
                    }
                }

                Button {
                    id: removeSourceButton
                    objectName: "removeSourceButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 0
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: metadataModule.headerButtonWidth
                    implicitHeight: parent.height
                    padding: 0
                    contentItem: Item {
                        anchors.fill: parent
                        Text {
                            anchors.centerIn: parent
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: Math.floor(metadataModule.iconSize)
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
                        metadataModule.moduleModel.removeDocument(metadataFrameInfoListView.modelData)
                        metadataModule.backend.workspaceDirty = true
                    }
                }
            }

            // A click anywhere in the table activates the frame: one area
            // under the cells rather than one per cell, which every pointer
            // event would visit.
            MouseArea {
                z: -1
                anchors.fill: parent
                onClicked: metadataModule.activateFrame()
            }

            // The cells' colours, drawn per column under them rather than per
            // cell: a toggled field moves every cell after it, and two texts
            // per cell are then all that moves. In the content, whose top is
            // the first row's: the value halves' colour under the full rows
            // and the filled part of the last one, over it each column's name
            // half as deep as that column has cells.
            Item {
                parent: metadataFrameInfoListView.contentItem
                z: 0

                Rectangle {
                    width: metadataFrameInfoListView.columns * metadataFrameInfoListView.cellWidth
                    height: Math.floor(metadataFrameInfoListView.count / metadataFrameInfoListView.columns)
                            * metadataFrameInfoListView.cellHeight
                    color: "#48484F"
                }
                Rectangle {
                    y: Math.floor(metadataFrameInfoListView.count / metadataFrameInfoListView.columns)
                       * metadataFrameInfoListView.cellHeight
                    width: metadataFrameInfoListView.count % metadataFrameInfoListView.columns
                           * metadataFrameInfoListView.cellWidth
                    height: metadataFrameInfoListView.cellHeight
                    color: "#48484F"
                }
                Repeater {
                    model: metadataFrameInfoListView.columns
                    delegate: Rectangle {
                        required property int index
                        x: index * metadataFrameInfoListView.cellWidth
                        width: metadataFrameInfoListView.cellWidth / 2
                        height: Math.ceil((metadataFrameInfoListView.count - index)
                                          / metadataFrameInfoListView.columns)
                                * metadataFrameInfoListView.cellHeight
                        color: "#2F2F37"
                    }
                }
            }

            // Over the cells (which the view puts at z 1): rows that come or
            // go move every cell after them, and the table's part in view is
            // then repainted in one piece rather than as the old and new
            // places of each text, piece by piece.
            RepaintArea {
                id: repaintArea
                parent: metadataFrameInfoListView.contentItem
                z: 2
                width: metadataFrameInfoListView.columns * metadataFrameInfoListView.cellWidth
                height: Math.ceil(metadataFrameInfoListView.count / metadataFrameInfoListView.columns)
                        * metadataFrameInfoListView.cellHeight
            }
            Connections {
                target: metadataFrameInfoListView.model
                function onRowsInserted() { repaintArea.repaint() }
                function onRowsRemoved() { repaintArea.repaint() }
                function onModelReset() { repaintArea.repaint() }
            }

            // Two texts per cell and no input, so that a press anywhere in the
            // window visits no cell. The texts are Qt Quick's own, which a
            // disabled cell does not dim.
            delegate: Item {
                id: delegateItem
                objectName: "metadataCell"

                required property var model
                property int innerTextWidth: width / 2 - 2

                width: metadataFrameInfoListView.cellWidth
                height: metadataModule.lineHeight
                enabled: false

                QQ.Text {
                    objectName: "metadataFieldName"
                    width: delegateItem.innerTextWidth
                    height: delegateItem.height
                    leftPadding: 4
                    font.pixelSize: metadataModule.moduleModel.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: getText()

                    // The name as translated; the time's name carries the
                    // units of its value (the untranslated name decides).
                    function getText() {
                        const name = delegateItem.model.name
                        const shown = metadataModule.backend.translateFromMetadataModuleContext(name)
                        //: Appended to the name of the frame time: its parts (day of year, hours,
                        //: minutes, seconds with fraction) and the time zone offset
                        return name === "Time" ? shown + " " + qsTr("(D:H:M:S.s TZ)") : shown
                    }
                }

                QQ.Text {
                    objectName: "metadataFieldValue"
                    x: delegateItem.width / 2
                    width: delegateItem.innerTextWidth
                    height: delegateItem.height
                    leftPadding: 4
                    font.pixelSize: metadataModule.moduleModel.pixelSize
                    color: "#FAFAFA"
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: getText()

                    // The value and its unit; the time's units are in its name.
                    function getText() {
                        const value = delegateItem.model.value
                        return delegateItem.model.name === "Time" ? value : value + " " + delegateItem.model.unit
                    }
                }
            }
        }
    }

    Text {
        objectName: "emptyText"
        anchors.centerIn: parent
        visible: metadataModule.moduleModel ? metadataModule.moduleModel.documentTrackerListModel.size === 0 : true
        //: Shown in a metadata module that tracks no document
        text: qsTr("This Metadata Module is not tracking any cameras or files")
        font.pixelSize: metadataModule.moduleModel ? metadataModule.moduleModel.pixelSize : metadataModule.primaryTextPixelSize
        color: ZyloColors.cameraBarForegroundColor
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        width: (metadataModule.app ? metadataModule.app.minimumFrameWidth : 100) - 100
        height: (metadataModule.app ? metadataModule.app.minimumFrameHeight : 100) - 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MetadataConfigDialog {
        id: metadataConfigDialog
        parent: metadataModule.app ? metadataModule.app.Overlay.overlay : metadataModule
        backend: metadataModule.backend
    }

    Item {
        id: primaryButtonBarRowLayout
        objectName: "primaryButtonBarRowLayout"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: metadataModule.primaryButtonBarHeight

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
            backend: metadataModule.backend
            moduleModel: metadataModule.metadataModuleModel
            smallPixelSize: metadataModule.moduleModel?.smallPixelSize ?? metadataModule.primaryTextPixelSize
            mediumPixelSize: metadataModule.moduleModel?.mediumPixelSize ?? metadataModule.primaryTextPixelSize
            largePixelSize: metadataModule.moduleModel?.largePixelSize ?? metadataModule.primaryTextPixelSize
        }

        Item {
            id: spacer
            anchors.right: parent.right
            implicitWidth: 7
            width: implicitWidth
        }
    }
}
