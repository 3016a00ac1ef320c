import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.ZyloStyle

// The configuration popup of one histogram module: the bin count, the
// items the graph draws in their layer order (reordered by dragging rows in
// reorder mode), each switched on or off, put on either value axis or
// removed, a warning while the X axis mixes units, and the help. It reaches
// the module only through its required properties.
Popup {
    id: histogramConfigPopup

    required property var moduleModel
    required property var backend
    required property var corvixModel
    required property var histogramModel
    required property var app
    required property var graphView
    required property int primaryButtonFontAwesomePixelSize

    property int topButtonWidth: 54
    property int topButtonHeight: 40
    property int delegateBaseLineHeight: 48
    property int delegateWidth: width - 32
    property int delegateHeight: 44
    property color backgroundColor: "#111111"
    property bool reorderingActive: false
    property int lastMovedFromIndex: 0
    property int lastMovedToIndex: 0

    visible: false
    width: 560
    height: 400
    padding: 8
    clip: true
    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: histogramConfigPopup.backgroundColor
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    onClosed: {
        const frame = moduleModel ? moduleModel.frame : null
        if (!frame)
            return
        if (frame.tab)
            frame.tab.clearDimmingOnAllFrames()
        frame.actionBarEnabled = true
    }

    // The bin count field's entry, once editing finished: written only when
    // the validator accepts it; a count that differs marks the workspace
    // changed, since the workspace keeps it.
    function applyBinsText(text, acceptable) {
        if (!acceptable || !histogramModel)
            return false
        // Read as the validator read it: "8,192" is 8192, not 8.
        const bins = App.numberFromLocaleText(text)
        if (!Number.isInteger(bins))
            return false
        const changed = bins !== histogramModel.numClasses
        histogramModel.numClasses = bins
        if (changed)
            backend.workspaceDirty = true
        return true
    }

    function toggleReordering() {
        if (reorderingActive)
            backend.workspaceDirty = true
        reorderingActive = !reorderingActive
    }

    // The row most recently entered by the held row's centre: a row is
    // entered once each time the centre comes into it.
    property var lastEnteredRow: null

    // The held row's centre came into `target` (itself included): the
    // rows move on screen only; the data lists keep their order until the
    // release.
    function enterRow(source, target) {
        if (!source || !target || source.DelegateModel === undefined || target === lastEnteredRow)
            return
        lastEnteredRow = target
        lastMovedToIndex = target.DelegateModel.itemsIndex
        if (source !== target)
            visualModel.items.move(source.DelegateModel.itemsIndex, target.DelegateModel.itemsIndex)
    }

    // The row under the held row's centre, found from its place in the
    // list: a row that moves under a still pointer is entered as well.
    function followHotSpot(source, content) {
        const p = content.mapToItem(histogramRoiListView.contentItem, content.width / 2, content.height / 2)
        const row = histogramRoiListView.itemAt(p.x, p.y)
        if (row)
            enterRow(source, row)
    }

    // Both lists move together, so that the list's source order stays the
    // order on screen and the graph draws in it.
    function finishMove() {
        if (histogramModel)
            histogramModel.moveItemByIndex(lastMovedFromIndex, lastMovedToIndex)
        graphView.moveItemByIndex(lastMovedFromIndex, lastMovedToIndex)
        graphView.autoScale = true
        backend.workspaceDirty = true
    }

    DelegateModel {
        id: visualModel
        model: histogramConfigPopup.graphView ? histogramConfigPopup.graphView.items : null
        delegate: dragDelegate
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        Rectangle {
            objectName: "unitConflictWarning"
            Layout.preferredWidth: histogramConfigPopup.width - 16
            Layout.preferredHeight: 70
            visible: histogramConfigPopup.histogramModel ? histogramConfigPopup.histogramModel.xAxisUnitConflict : false
            radius: 4
            color: "transparent"
            border.width: 1
            border.color: ZyloColors.zyloAccentOrange
            Label {
                anchors.centerIn: parent
                padding: 5
                width: histogramConfigPopup.width - 20
                font.pixelSize: 14
                color: ZyloColors.zyloAccentOrange
                wrapMode: Label.WordWrap
                elide: Label.ElideNone
                text: qsTr("The X-axis is invalid because of multi-source unit conflicts. To fix this, for all Imagery View Modules with ROIs used in this graph, set their units to match.")
            }
        }

        RowLayout {
            id: headerConfigRowLayout
            objectName: "headerConfigRowLayout"
            Layout.preferredHeight: 40
            Layout.leftMargin: 8
            spacing: 8

            Label {
                //: Label of the field that sets the number of bins of every histogram.
                text: qsTr("Bins:")
                wrapMode: Label.WordWrap
                fontSizeMode: Label.Fit
                enabled: !histogramConfigPopup.reorderingActive
            }

            TextField {
                id: binsTextField
                objectName: "binsTextField"
                Layout.preferredWidth: 120
                enabled: !histogramConfigPopup.reorderingActive
                text: histogramConfigPopup.histogramModel ? String(histogramConfigPopup.histogramModel.numClasses) : ""
                // A count past the top is refused as it is typed.
                validator: CappedIntValidator {
                    bottom: histogramConfigPopup.backend.appSettingsModel.histogramBinsMinimum
                    top: histogramConfigPopup.backend.appSettingsModel.histogramBinsMaximum
                }
                onEditingFinished: histogramConfigPopup.applyBinsText(text, acceptableInput)
            }

            Item {
                Layout.fillWidth: true
            }

            Button {
                id: reorderButton
                objectName: "reorderButton"
                Layout.preferredWidth: histogramConfigPopup.topButtonWidth
                Layout.preferredHeight: histogramConfigPopup.topButtonHeight
                padding: 0
                enabled: histogramConfigPopup.histogramModel ? histogramConfigPopup.histogramModel.items.size > 1 : false
                ToolTip.visible: hovered
                ToolTip.delay: 500
                //: Tool tip of the button that switches dragging rows to change the drawing order on or off.
                ToolTip.text: qsTr("Change Layer Order")
                contentItem: Text {
                    objectName: "reorderGlyph"
                    width: 50
                    height: 40
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: histogramConfigPopup.primaryButtonFontAwesomePixelSize
                    text: "\uf0dc"
                    color: histogramConfigPopup.reorderingActive ? ZyloColors.zyloAccentBlue : "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: 4
                    color: reorderButton.pressed ? "#2F2F37" : reorderButton.hovered ? "#48484F" : "#3B3B43"
                }
                onClicked: histogramConfigPopup.toggleReordering()
            }

            Button {
                id: helpButton
                objectName: "helpButton"
                Layout.preferredWidth: histogramConfigPopup.topButtonWidth
                Layout.preferredHeight: histogramConfigPopup.topButtonHeight
                padding: 0
                enabled: !histogramConfigPopup.reorderingActive
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: histogramConfigPopup.primaryButtonFontAwesomePixelSize
                text: "\uf128"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Help")
                onClicked: histogramConfigHelpDialog.open()
            }
        }

        ScrollView {
            id: plottedRoisScrollView
            objectName: "plottedRoisScrollView"
            Layout.fillHeight: true
            Layout.fillWidth: true
            clip: true
            padding: 1
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            background: Rectangle {
                anchors.fill: parent
                color: "black"
                border.width: 1
                border.color: Qt.darker(ZyloColors.zyloSecondaryCoolGray, 3)
            }

            ListView {
                id: histogramRoiListView
                objectName: "histogramRoiListView"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                spacing: 4
                cacheBuffer: 50
                model: visualModel
            }
        }
    }

    HistogramConfigHelpDialog {
        id: histogramConfigHelpDialog
        objectName: "histogramConfigHelpDialog"
        parent: histogramConfigPopup.app ? histogramConfigPopup.app.Overlay.overlay : null
    }

    Component {
        id: dragDelegate

        MouseArea {
            id: dragArea
            objectName: "histogramRow"

            required property var modelData
            required property int index
            property bool held: false
            property int delegateIndex: index
            readonly property var plotItem: modelData ? modelData.ref : null
            readonly property bool shown: modelData ? modelData.enabled === true : false

            function safeGetColor() {
                return plotItem && plotItem.roi ? plotItem.roi.color : "#ffffff"
            }
            function safeGetVisible() {
                return plotItem ? plotItem.roi !== null && plotItem.roi !== undefined : false
            }
            function safeGetDocName() {
                return plotItem && plotItem.document ? plotItem.document.name : ""
            }
            function safeGetRoiName() {
                return plotItem && plotItem.roi ? plotItem.roi.name : ""
            }
            // The rectangle back in its row, centred, once a drag ends.
            function rebindContent() {
                content.height = Qt.binding(() => content.getHeight())
                content.width = Qt.binding(() => dragArea.width)
                content.anchors.horizontalCenter = Qt.binding(() => dragArea.horizontalCenter)
                content.anchors.verticalCenter = Qt.binding(() => dragArea.verticalCenter)
            }

            width: histogramConfigPopup.delegateWidth
            height: content.height
            drag.target: held ? content : undefined
            drag.axis: Drag.YAxis
            // The held row follows the pointer from the first move, so that
            // the row under the pointer is the one its centre enters.
            drag.threshold: 0
            drag.smoothed: false
            pressAndHoldInterval: 0

            onPressAndHold: {
                if (!histogramConfigPopup.reorderingActive)
                    return
                histogramConfigPopup.lastMovedFromIndex = delegateIndex
                // A press that enters no other row moves nothing.
                histogramConfigPopup.lastMovedToIndex = delegateIndex
                histogramConfigPopup.lastEnteredRow = dragArea
                held = true
            }
            onReleased: {
                if (!histogramConfigPopup.reorderingActive || !held)
                    return
                held = false
                histogramConfigPopup.finishMove()
                rebindContent()
            }
            onCanceled: {
                if (held) {
                    held = false
                    rebindContent()
                }
            }

            Rectangle {
                id: content
                objectName: "rowContent"
                function getHeight() {
                    return histogramConfigPopup.delegateBaseLineHeight
                }
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                width: histogramConfigPopup.delegateWidth
                height: getHeight()
                radius: 4
                color: dragArea.held ? Qt.darker(ZyloColors.zyloAccentBlue, 1.8) : histogramConfigPopup.backgroundColor
                Behavior on color { ColorAnimation { duration: 100 } }

                Drag.active: dragArea.held
                Drag.source: dragArea
                onYChanged: {
                    if (dragArea.held)
                        histogramConfigPopup.followHotSpot(dragArea, content)
                }
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2

                states: State {
                    when: dragArea.held
                    ParentChange {
                        target: content
                        parent: histogramConfigPopup.contentItem
                    }
                    AnchorChanges {
                        target: content
                        anchors.horizontalCenter: undefined
                        anchors.verticalCenter: undefined
                    }
                }

                RowLayout {
                    id: histogramRoiListViewDelegate
                    objectName: "histogramRoiListViewDelegate"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.topMargin: 3
                    anchors.leftMargin: 5
                    spacing: 4
                    implicitWidth: histogramConfigPopup.delegateWidth
                    implicitHeight: histogramConfigPopup.delegateHeight
                    property int roiSourceWidth: histogramConfigPopup.delegateWidth
                                                 - App.toolbarHeight * (histogramConfigPopup.reorderingActive ? 2 : 4)
                                                 - spacing * (histogramConfigPopup.reorderingActive ? 1 : 3)
                                                 - spacerItem.Layout.preferredWidth

                    Button {
                        id: visibilityButton
                        objectName: "visibilityButton"
                        Layout.preferredWidth: App.toolbarHeight
                        Layout.preferredHeight: histogramConfigPopup.delegateHeight
                        visible: !histogramConfigPopup.reorderingActive
                        //: Tool tip of the button of a shown item.
                        property string onTranslatableText: qsTr("On")
                        //: Tool tip of the button of a hidden item.
                        property string offTranslatableText: qsTr("Off")
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: histogramConfigPopup.primaryButtonFontAwesomePixelSize
                        text: dragArea.shown ? "\uf06e" : "\uf070"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: dragArea.shown ? onTranslatableText : offTranslatableText
                        onClicked: {
                            if (dragArea.modelData)
                                dragArea.modelData.enabled = !dragArea.modelData.enabled
                            histogramConfigPopup.backend.workspaceDirty = true
                        }
                    }

                    Item {
                        Layout.preferredWidth: App.toolbarHeight
                        Layout.preferredHeight: histogramConfigPopup.delegateHeight
                        Rectangle {
                            objectName: "colorSwatch"
                            anchors.centerIn: parent
                            width: 34
                            height: 34
                            color: dragArea.safeGetColor()
                        }
                    }

                    ColumnLayout {
                        id: docRoiSourceColumnLayout
                        objectName: "docRoiSourceColumnLayout"
                        Layout.preferredWidth: histogramRoiListViewDelegate.roiSourceWidth
                        Layout.preferredHeight: histogramConfigPopup.delegateHeight
                        Layout.margins: 0
                        spacing: 0
                        visible: dragArea.safeGetVisible()

                        Label {
                            objectName: "documentNameLabel"
                            Layout.preferredWidth: histogramRoiListViewDelegate.roiSourceWidth
                            Layout.margins: 0
                            padding: 0
                            elide: Label.ElideMiddle
                            text: dragArea.safeGetDocName()
                            color: dragArea.shown ? "white" : ZyloColors.zyloAccentOrange
                            font.strikeout: !dragArea.shown
                        }
                        Label {
                            objectName: "roiNameLabel"
                            Layout.preferredWidth: histogramRoiListViewDelegate.roiSourceWidth
                            Layout.margins: 0
                            padding: 0
                            elide: Label.ElideMiddle
                            text: dragArea.safeGetRoiName()
                            color: dragArea.shown ? "white" : ZyloColors.zyloAccentOrange
                            font.strikeout: !dragArea.shown
                        }
                    }

                    Button {
                        id: yAxisLabelSideButton
                        objectName: "yAxisLabelSideButton"
                        Layout.preferredWidth: App.toolbarHeight
                        Layout.preferredHeight: histogramConfigPopup.delegateHeight
                        visible: !histogramConfigPopup.reorderingActive
                        enabled: dragArea.shown
                        //: Tool tip: move the histogram to the other value axis.
                        property string toggleYAxisTxText: qsTr("Toggle Y-Axis Label Side")
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 24
                        text: dragArea.plotItem && dragArea.plotItem.axis === GraphViewItem.AXIS_RIGHT ? "\uf038" : "\uf036"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.text: toggleYAxisTxText
                        onClicked: {
                            const ref = dragArea.plotItem
                            if (ref)
                                ref.axis = ref.axis === GraphViewItem.AXIS_LEFT ? GraphViewItem.AXIS_RIGHT : GraphViewItem.AXIS_LEFT
                            histogramConfigPopup.backend.workspaceDirty = true
                        }
                    }

                    Button {
                        id: removeRoiButton
                        objectName: "removeRoiButton"
                        Layout.preferredWidth: App.toolbarHeight
                        Layout.preferredHeight: histogramConfigPopup.delegateHeight
                        visible: !histogramConfigPopup.reorderingActive
                        contentItem: Item {
                            Text {
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: 1
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: 24
                                text: "\uf00d"
                                color: removeRoiButton.hovered ? "black" : "white"
                            }
                        }
                        background: Rectangle {
                            radius: 4
                            color: removeRoiButton.pressed ? "#2F2F37"
                                   : removeRoiButton.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                        }
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        //: Removes the histogram from the plot only; its ROI stays in its source.
                        ToolTip.text: qsTr("Remove")
                        onClicked: {
                            const model = histogramConfigPopup.histogramModel
                            if (model) {
                                model.removePlot(dragArea.plotItem)
                                if (model.items.rowCount() === 0)
                                    histogramConfigPopup.close()
                            }
                            histogramConfigPopup.backend.workspaceDirty = true
                        }
                    }

                    Label {
                        id: moveIconLabel
                        objectName: "moveIconLabel"
                        Layout.preferredWidth: histogramConfigPopup.reorderingActive ? 40 : 0
                        Layout.preferredHeight: histogramConfigPopup.delegateHeight
                        Layout.rightMargin: 10
                        visible: histogramConfigPopup.reorderingActive
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: App.primaryButtonFontAwesomePixelSize
                        text: "\uf0c9"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }

                    Item {
                        id: spacerItem
                        Layout.preferredWidth: 8
                    }
                }
            }

            DropArea {
                objectName: "dropArea"
                anchors.fill: parent
                anchors.margins: 0
                onEntered: (drag) => histogramConfigPopup.enterRow(drag.source, dragArea)
            }
        }
    }
}
