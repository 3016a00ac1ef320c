import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The "Atmospheric Compensation (MODTRAN)" tab: a MODTRAN file, which of
// its two curves the calibration uses, and those curves as a graph.
Item {
    id: atmoConfig

    property int designedWidth: 400
    property int designedHeight: 400
    required property UserCalibrationModel ucModel
    property int titlePixelSize: 18
    property int paragraphPixelSize: 15
    property var modtranGraph: null
    property color totalTransColor: ucModel && ucModel.modtranSafePaletteModel
                                    ? ucModel.modtranSafePaletteModel.getByWrappingIndex(0) : "white"
    property color pathThermalColor: ucModel && ucModel.modtranSafePaletteModel
                                     ? ucModel.modtranSafePaletteModel.getByWrappingIndex(1) : "white"
    property string modtranFilesFilterTranslatableText: qsTr("MODTRAN Files") + " (*.txt *.tp7)"
    property string allFilesFilterTranslatableText: qsTr("All Files") + " (*)"

    readonly property string modtranUrl: ucModel ? ucModel.modtranUrl : ""
    readonly property int modtranStatus: ucModel ? ucModel.modtranStatus : UserCalibrationModel.NotLoaded
    readonly property bool useTotalTrans: ucModel ? ucModel.modtranUseTotalTrans : false
    readonly property bool usePathThermal: ucModel ? ucModel.modtranUsePathThermal : false
    readonly property bool placeholderError: modtranUrl !== "" && modtranStatus !== UserCalibrationModel.Okay
                                             && modtranStatus !== UserCalibrationModel.NotLoaded
    readonly property bool graphShown: modtranUrl !== "" && (useTotalTrans || usePathThermal)
                                       && (modtranStatus === UserCalibrationModel.Okay
                                           || modtranStatus === UserCalibrationModel.NotLoaded)

    width: designedWidth
    height: designedHeight

    onModtranGraphChanged: updateGraph()

    function updateGraph() {
        if (!modtranGraph || !ucModel)
            return
        modtranGraph.removeAllItems()
        if (ucModel.modtranUseTotalTrans)
            modtranGraph.addItemByType(UserCalibrationGraphItem.TYPE_MODTRAN_TOTAL_TRANS)
        if (ucModel.modtranUsePathThermal)
            modtranGraph.addItemByType(UserCalibrationGraphItem.TYPE_MODTRAN_PATH_TERMAL)
        graphArea.configure(modtranGraph)
    }

    function colorOfCurve(curve) {
        if (curve.type === UserCalibrationGraphItem.TYPE_MODTRAN_TOTAL_TRANS)
            return totalTransColor
        if (curve.type === UserCalibrationGraphItem.TYPE_MODTRAN_PATH_TERMAL)
            return pathThermalColor
        return null
    }

    Column {
        anchors.fill: parent
        spacing: 8

        CalGraphArea {
            id: graphArea
            objectName: "graphArea"
            width: parent.width
            height: parent.height - fileLabel.height - fileRow.height - bottomArea.height - 3 * parent.spacing - 15
            visible: atmoConfig.graphShown
            graph: atmoConfig.modtranGraph
            colorOf: atmoConfig.colorOfCurve
        }
        GraphMissingPlaceholder {
            objectName: "placeholder"
            visible: !atmoConfig.graphShown
            designedWidth: parent.width
            designedHeight: graphArea.height
            error: atmoConfig.placeholderError
            text: atmoConfig.placeholderError ? ucModel.modtranStatusString
                  : atmoConfig.modtranUrl === "" ? qsTr("No file loaded")
                  : qsTr("File loaded\nNo items selected")
        }

        Label {
            id: fileLabel
            text: qsTr("File:")
            font.pixelSize: 13
        }
        Row {
            id: fileRow
            spacing: 8
            height: 40
            Rectangle {
                width: 436
                height: 40
                color: "transparent"
                border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2)
                Text {
                    objectName: "modtranFileName"
                    anchors.fill: parent
                    anchors.margins: 6
                    text: PathUtil.fileNameFromFullPath(atmoConfig.modtranUrl)
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 13
                    elide: Text.ElideMiddle
                    color: "white"
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Button {
                objectName: "loadFileButton"
                width: 90
                text: qsTr("Load File")
                onClicked: {
                    modtranDialog.folder = ucModel.bridge ? ucModel.bridge.lastDirectoryOpened : ""
                    modtranDialog.open()
                }
                ToolTip.visible: hovered
                ToolTip.delay: 400
                ToolTip.text: qsTr("Load File")
            }
            Button {
                objectName: "unloadFileButton"
                width: 40
                height: 40
                enabled: atmoConfig.modtranStatus !== UserCalibrationModel.NotLoaded
                contentItem: Text {
                    text: "\uf00d"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 18
                    color: parent.hovered ? "black" : "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    color: parent.down ? "#2F2F37" : parent.hovered ? ZyloColors.corvixAccentDestructiveButtonBackground : "#3B3B43"
                }
                onClicked: ucModel.modtranUrl = ""
                ToolTip.visible: hovered
                ToolTip.delay: 400
                ToolTip.text: qsTr("Unload File")
            }
        }

        Column {
            id: bottomArea
            objectName: "switches"
            topPadding: 12
            height: 72
            spacing: 6
            enabled: atmoConfig.modtranUrl !== ""

            Repeater {
                model: [
                    {text: qsTr("Use Total Transmission"), total: true},
                    {text: qsTr("Use Path Thermal Radiance"), total: false},
                ]
                Row {
                    required property var modelData
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        radius: 5
                        border.color: ZyloColors.zyloAccentCoolGray
                        readonly property color swatch: modelData.total ? atmoConfig.totalTransColor : atmoConfig.pathThermalColor
                        color: bottomArea.enabled ? swatch : Qt.darker(swatch, 2)
                    }
                    Switch {
                        objectName: modelData.total ? "totalTransSwitch" : "pathThermalSwitch"
                        text: modelData.text
                        checked: modelData.total ? atmoConfig.useTotalTrans : atmoConfig.usePathThermal
                        onToggled: {
                            if (modelData.total)
                                ucModel.modtranUseTotalTrans = checked
                            else
                                ucModel.modtranUsePathThermal = checked
                            atmoConfig.updateGraph()
                        }
                    }
                }
            }
        }
    }

    WidgetFileDialog {
        id: modtranDialog
        title: qsTr("Open MODTRAN File")
        selectExisting: true
        nameFilters: [atmoConfig.modtranFilesFilterTranslatableText, atmoConfig.allFilesFilterTranslatableText]
        selectedNameFilterIndex: 0
        onAccepted: {
            var url = String(fileUrl)
            if (ucModel.bridge)
                ucModel.bridge.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
            ucModel.modtranUrl = url
        }
    }
}
