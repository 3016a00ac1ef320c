import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The "Camera Spectral Response" tab: a top-hat bandpass or a response
// file, and the response as a graph.
Item {
    id: camSpecResponseConfig

    property int designedWidth: 400
    property int designedHeight: 400
    required property UserCalibrationModel ucModel
    property int titlePixelSize: 18
    property int paragraphPixelSize: 15
    property var specRespGraph: null
    property color responseColor: "#006ddb"
    property int textFieldWidth: 100
    property DoubleValidator tophatDoubleValidator: DoubleValidator {
        bottom: 0.0
        top: 20.0
        decimals: 2
        notation: DoubleValidator.StandardNotation
    }
    property string specRespFilesFilterTranslatableText: qsTr("Response Files") + " (*.prn *.txt)"
    property string allFilesFilterTranslatableText: qsTr("All Files") + " (*)"

    readonly property int methodIndex: ucModel ? ucModel.specRespMethodIndex : 0
    readonly property string responseUrl: ucModel ? ucModel.spectralResponseUrl : ""
    readonly property int responseStatus: ucModel ? ucModel.spectralResponseStatus : UserCalibrationModel.NotLoaded
    readonly property bool placeholderError: methodIndex === 1 && responseUrl !== ""
                                             && responseStatus !== UserCalibrationModel.Okay
                                             && responseStatus !== UserCalibrationModel.NotLoaded
    readonly property bool graphShown: methodIndex === 0 || (methodIndex === 1 && responseUrl !== "" && !placeholderError)
    readonly property bool tophatReversed: ucModel ? ucModel.tophatStart > ucModel.tophatEnd : false

    width: designedWidth
    height: designedHeight

    onSpecRespGraphChanged: {
        if (!specRespGraph)
            return
        specRespGraph.addItemByType(UserCalibrationGraphItem.TYPE_SPECTRAL_RESPONSE)
        graphArea.configure(specRespGraph)
    }

    function colorOfCurve(curve) {
        return curve.type === UserCalibrationGraphItem.TYPE_SPECTRAL_RESPONSE ? responseColor : null
    }

    // Writes a bound only when the text is a number other than the shown one.
    function writeBound(field, isStart) {
        if (!field.acceptableInput)
            return
        var value = Number.fromLocaleString(Qt.locale(), field.text)
        var shown = LocaleUtil.safeConvertFloatToLocaleString(isStart ? ucModel.tophatStart : ucModel.tophatEnd, 2)
        if (field.text === shown)
            return
        if (isStart)
            ucModel.tophatStart = value
        else
            ucModel.tophatEnd = value
        ucModel.setSpectralResponseTophat(ucModel.tophatStart, ucModel.tophatEnd)
    }

    Column {
        anchors.fill: parent
        spacing: 8

        CalGraphArea {
            id: graphArea
            objectName: "graphArea"
            width: parent.width
            height: parent.height - methodLabel.height - methodRow.height - bottomArea.height - 3 * parent.spacing - 3
            visible: camSpecResponseConfig.graphShown
            graph: camSpecResponseConfig.specRespGraph
            colorOf: camSpecResponseConfig.colorOfCurve
        }
        GraphMissingPlaceholder {
            objectName: "placeholder"
            visible: !camSpecResponseConfig.graphShown
            designedWidth: parent.width
            designedHeight: graphArea.height
            error: camSpecResponseConfig.placeholderError
            text: camSpecResponseConfig.placeholderError ? ucModel.spectralResponseStatusString
                  : camSpecResponseConfig.responseUrl === "" ? qsTr("No file loaded") : ""
        }

        Label {
            id: methodLabel
            text: qsTr("Method:")
            font.pixelSize: 13
        }
        Row {
            id: methodRow
            spacing: 8
            height: 40
            ComboBox {
                objectName: "methodBox"
                width: 436
                font.pixelSize: 13
                model: ucModel ? ucModel.specRespMethodNames : []
                currentIndex: camSpecResponseConfig.methodIndex
                onActivated: index => ucModel.specRespMethodIndex = index
            }
            Button {
                objectName: "loadFileButton"
                visible: camSpecResponseConfig.methodIndex === 1
                width: 90
                text: qsTr("Load File")
                onClicked: {
                    responseDialog.folder = ucModel.bridge ? ucModel.bridge.lastDirectoryOpened : ""
                    responseDialog.open()
                }
                ToolTip.visible: hovered
                ToolTip.delay: 400
                ToolTip.text: qsTr("Load File")
            }
            Button {
                objectName: "unloadFileButton"
                visible: camSpecResponseConfig.methodIndex === 1
                width: 40
                height: 40
                enabled: camSpecResponseConfig.responseStatus !== UserCalibrationModel.NotLoaded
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
                onClicked: ucModel.setSpectralResponseFile("")
                ToolTip.visible: hovered
                ToolTip.delay: 400
                ToolTip.text: qsTr("Unload File")
            }
        }

        Item {
            id: bottomArea
            width: parent.width
            height: 80

            Column {
                visible: camSpecResponseConfig.methodIndex === 0
                spacing: 4
                Label {
                    text: qsTr("Bandpass (microns)")
                    font.pixelSize: 13
                }
                Row {
                    spacing: 6
                    LeftBoundedArrowIcon {
                        objectName: "startIcon"
                        iconColor: camSpecResponseConfig.tophatReversed ? ZyloColors.zyloAccentOrange : "white"
                    }
                    TextField {
                        id: startField
                        objectName: "tophatStartField"
                        width: camSpecResponseConfig.textFieldWidth
                        validator: camSpecResponseConfig.tophatDoubleValidator
                        text: ucModel ? LocaleUtil.safeConvertFloatToLocaleString(ucModel.tophatStart, 2) : ""
                        onEditingFinished: camSpecResponseConfig.writeBound(startField, true)
                    }
                    TextField {
                        id: endField
                        objectName: "tophatEndField"
                        width: camSpecResponseConfig.textFieldWidth
                        validator: camSpecResponseConfig.tophatDoubleValidator
                        text: ucModel ? LocaleUtil.safeConvertFloatToLocaleString(ucModel.tophatEnd, 2) : ""
                        onEditingFinished: camSpecResponseConfig.writeBound(endField, false)
                    }
                    RightBoundedArrowIcon {
                        objectName: "endIcon"
                        iconColor: camSpecResponseConfig.tophatReversed ? ZyloColors.zyloAccentOrange : "white"
                    }
                }
            }
            Rectangle {
                visible: camSpecResponseConfig.methodIndex === 1 && fileName.text !== ""
                width: 436
                height: 40
                color: "transparent"
                border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor, 2)
                Text {
                    id: fileName
                    objectName: "responseFileName"
                    anchors.fill: parent
                    anchors.margins: 6
                    text: PathUtil.fileNameFromFullPath(camSpecResponseConfig.responseUrl)
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 13
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    elide: Text.ElideMiddle
                    color: "white"
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    WidgetFileDialog {
        id: responseDialog
        title: qsTr("Open Response File")
        selectExisting: true
        nameFilters: [camSpecResponseConfig.specRespFilesFilterTranslatableText,
                      camSpecResponseConfig.allFilesFilterTranslatableText]
        selectedNameFilterIndex: 0
        onAccepted: {
            var url = String(fileUrl)
            if (ucModel.bridge)
                ucModel.bridge.lastDirectoryOpened = PathUtil.directoryFromFullPath(url)
            ucModel.setSpectralResponseFile(url)
        }
    }
}
