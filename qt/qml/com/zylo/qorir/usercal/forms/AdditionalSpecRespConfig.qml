import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// The "Additional Spectral Responses" tab: response files of what stands
// between camera and blackbody (a filter, a mirror, an atmosphere), each
// switched on or off, drawn together as a graph.
Item {
    id: additionalSpecRespConfig

    property int designedWidth: 400
    property int designedHeight: 400
    required property UserCalibrationModel ucModel
    property int titlePixelSize: 18
    property int paragraphPixelSize: 15
    property var responsesGraph: null
    // A non-empty text is shown by the editor in its message dialog.
    property string errorMessage: ""
    property string specRespFilesFilterTranslatableText: qsTr("Response Files") + " (*.prn *.txt)"
    property string allFilesFilterTranslatableText: qsTr("All Files") + " (*)"

    property bool graphShown: false

    signal updateColorsOnListView()

    width: designedWidth
    height: designedHeight

    function atLeastOneGoodResponseAvailable() {
        var list = ucModel ? ucModel.additionalResponses : null
        for (var i = 0; list && i < list.size; ++i) {
            if (list.at(i).status === UserCalibrationResponseModel.Okay)
                return true
        }
        return false
    }

    function updateGraph() {
        graphShown = atLeastOneGoodResponseAvailable()
        if (!responsesGraph || !ucModel) {
            updateColorsOnListView()
            return
        }
        responsesGraph.removeAllItems()
        responsesGraph.resetGraphView(graphView)
        var list = ucModel.additionalResponses
        for (var i = 0; i < list.size; ++i) {
            if (list.at(i).enabled)
                responsesGraph.addItemByTypeAndIndex(UserCalibrationGraphItem.TYPE_ADDITIONAL_SPECTRAL_RESPONSE, i)
        }
        responsesGraph.configureGraphView(graphView)
        var palette = ucModel.responsesSafePaletteModel
        for (var k = 0; palette && k < graphView.items.size; ++k)
            graphView.items.at(k).color = palette.getByWrappingIndex(k)
        responsesGraph.resetGraphView(graphView)
        updateColorsOnListView()
    }

    // The colour of the curve drawn for the entry, black when none is.
    function colorForEntry(entry) {
        for (var k = 0; k < graphView.items.size; ++k) {
            var source = graphView.items.at(k).ref
            if (source && entry && source.name !== "" && entry.name.indexOf(source.name) === 0)
                return graphView.items.at(k).color
        }
        return "black"
    }

    onResponsesGraphChanged: updateGraph()

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Rectangle {
                id: graphArea
                objectName: "graphArea"
                anchors.fill: parent
                anchors.bottomMargin: 3
                color: "#22222b"
                visible: additionalSpecRespConfig.graphShown
                GraphView {
                    id: graphView
                    objectName: "graphView"
                    anchors.fill: parent
                    anchors.margins: 4
                }
                FaIconButton {
                    anchors.top: parent.top
                    anchors.right: parent.right
                    width: 34
                    height: 34
                    faIconText: "\uf0e2"
                    faIconPixelSize: 18
                    text: UserCalShared.resetGraphViewTxText
                    ToolTip.delay: 600
                    onClicked: if (additionalSpecRespConfig.responsesGraph) additionalSpecRespConfig.responsesGraph.resetGraphView(graphView)
                }
            }
            GraphMissingPlaceholder {
                objectName: "placeholder"
                anchors.fill: parent
                anchors.topMargin: 5
                anchors.bottomMargin: 12
                visible: !graphArea.visible
                text: qsTr("No file(s) loaded")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                text: qsTr("Spectral Response Files")
                font.bold: true
                font.pixelSize: 14
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "addFileButton"
                Layout.preferredWidth: 90
                text: qsTr("Add File")
                icon.width: 0
                onClicked: {
                    responseDialog.folder = ucModel.bridge ? ucModel.bridge.lastDirectoryOpened : ""
                    responseDialog.open()
                }
                ToolTip.visible: hovered
                ToolTip.delay: 400
                ToolTip.text: qsTr("Add File")
            }
            DestructiveIconButton {
                objectName: "removeAllFilesButton"
                Layout.preferredWidth: 70
                Layout.preferredHeight: 40
                enabled: additionalSpecRespConfig.graphShown
                glyphs: ["\uf03a", "\uf00d"]
                backgroundRadius: 4
                text: qsTr("Remove All Files")
                onClicked: {
                    ucModel.removeAllAdditionalResponses()
                    additionalSpecRespConfig.updateGraph()
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            color: "#111111"
            radius: 3
            border.color: ZyloColors.zyloSecondaryCoolGray
            ListView {
                id: responseList
                objectName: "responseList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: ucModel ? ucModel.additionalResponses : null
                delegate: Rectangle {
                    id: entryRow
                    required property var item
                    required property int index
                    readonly property var entry: item
                    width: responseList.width
                    height: 30
                    color: (index & 1) === 0 ? "#171717" : "#070707"
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        spacing: 8
                        Rectangle {
                            id: swatch
                            objectName: "swatch"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            radius: 5
                            border.color: ZyloColors.zyloAccentCoolGray
                            color: additionalSpecRespConfig.colorForEntry(entryRow.entry)
                            Connections {
                                target: additionalSpecRespConfig
                                function onUpdateColorsOnListView() {
                                    swatch.color = additionalSpecRespConfig.colorForEntry(entryRow.entry)
                                }
                            }
                        }
                        Switch {
                            objectName: "enabledSwitch"
                            anchors.verticalCenter: parent.verticalCenter
                            checked: entryRow.entry?.enabled ?? false
                            onToggled: {
                                entryRow.entry.enabled = !entryRow.entry.enabled
                                additionalSpecRespConfig.updateGraph()
                            }
                        }
                        Text {
                            objectName: "entryName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: entryRow.width * 0.65
                            text: PathUtil.fileNameFromFullPath(entryRow.entry?.url ?? "")
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 13
                            elide: Text.ElideMiddle
                        }
                        DestructiveIconButton {
                            objectName: "removeFileButton"
                            width: 40
                            height: 28
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Remove File")
                            onClicked: {
                                ucModel.removeAdditionalResponse(entryRow.entry)
                                additionalSpecRespConfig.updateGraph()
                            }
                        }
                    }
                }
            }
        }
    }

    // Adds a response file; an unreadable one adds no row and says why.
    function addResponse(url) {
        var added = ucModel.addAdditionalResponse(url, true)
        if (added)
            updateGraph()
        else
            errorMessage = qsTr("File not opened. It was empty or malformed.")
        updateColorsOnListView()
        return added
    }

    WidgetFileDialog {
        id: responseDialog
        title: qsTr("Open Response File")
        selectExisting: true
        nameFilters: [additionalSpecRespConfig.specRespFilesFilterTranslatableText,
                      additionalSpecRespConfig.allFilesFilterTranslatableText]
        selectedNameFilterIndex: 0
        onAccepted: {
            var url = String(fileUrl)
            if (ucModel.bridge)
                ucModel.bridge.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
            additionalSpecRespConfig.addResponse(url)
        }
    }
}
