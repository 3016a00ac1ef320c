import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorir as Qorir
import com.zylo.qorui

// The "Non-Uniformity Corrections" tab: one row per preset that may hold a
// correction, with whether it holds one and buttons to load one from a
// file, export it and unload it. Unloading asks first: the correction
// would otherwise be gone with one click.
Item {
    id: nucConfig

    property int designedWidth: 400
    property int designedHeight: 400
    required property UserCalibrationModel ucModel
    property int selectedNucIndex: -1
    property int presetColumnWidth: 150
    property int loadedColumnWidth: 150
    property int actionsColumnWidth: 300
    property int lineHeight: 38
    property int headerLineHeight: 48

    signal showMessage(string message, int interval)
    signal showMessageEx(string message, int interval, color color)

    width: designedWidth
    height: designedHeight

    function entryAt(index) {
        var nucs = ucModel ? ucModel.nucs : null
        return nucs && index >= 0 && index < nucs.size ? nucs.at(index) : null
    }

    function report(ok, okText, failedText) {
        if (ok)
            showMessage(okText, 2200)
        else
            showMessageEx(failedText, 5000, ZyloColors.zyloAccentRed)
    }

    function startLoad(index) {
        selectedNucIndex = index
        loadDialog.start()
    }

    function startExport(index) {
        selectedNucIndex = index
        exportDialog.start()
    }

    // What the load dialog's acceptance does with the chosen URL.
    function loadChosen(url) {
        var entry = entryAt(selectedNucIndex)
        report(entry !== null && entry.load(url), UserCalShared.loadOkTxText, UserCalShared.loadFailedTxText)
        selectedNucIndex = -1
    }

    function exportChosen(url) {
        var entry = entryAt(selectedNucIndex)
        report(entry !== null && entry.saveAs(url), UserCalShared.exportOkTxText, UserCalShared.exportFailedTxText)
        selectedNucIndex = -1
    }

    function askUnload(index) {
        selectedNucIndex = index
        var entry = entryAt(index)
        unloadConfirmation.text = qsTr("Are you sure you want to unload the correction of preset %1?")
                                  .arg(entry ? entry.preset : index)
        unloadConfirmation.open()
    }

    Column {
        anchors.fill: parent

        Row {
            height: nucConfig.headerLineHeight
            Repeater {
                model: [
                    {text: qsTr("Preset"), width: nucConfig.presetColumnWidth},
                    {text: qsTr("Correction Loaded"), width: nucConfig.loadedColumnWidth},
                    {text: qsTr("Actions"), width: nucConfig.actionsColumnWidth},
                ]
                Text {
                    required property var modelData
                    width: modelData.width
                    height: nucConfig.headerLineHeight
                    text: modelData.text
                    font.bold: true
                    font.pixelSize: 16
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Rectangle {
            width: nucConfig.presetColumnWidth + nucConfig.loadedColumnWidth + nucConfig.actionsColumnWidth
            height: 1
            color: "#22222b"
        }

        Repeater {
            id: rows
            objectName: "nucRows"
            model: nucConfig.ucModel ? nucConfig.ucModel.nucs : null
            Rectangle {
                id: row
                required property var item
                required property int index
                objectName: "nucRow" + index
                visible: item.available
                width: nucConfig.presetColumnWidth + nucConfig.loadedColumnWidth + nucConfig.actionsColumnWidth
                height: visible ? nucConfig.lineHeight : 0
                color: (index & 1) === 0 ? "transparent" : "#22222b"

                Row {
                    anchors.fill: parent
                    Text {
                        width: nucConfig.presetColumnWidth
                        height: parent.height
                        text: row.item.preset
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Text {
                        objectName: "loadedGlyph"
                        width: nucConfig.loadedColumnWidth
                        height: parent.height
                        text: row.item.loaded ? "\uf058" : "\uf05e"
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: 26
                        color: row.item.loaded ? ZyloColors.corvixAccentGreen : ZyloColors.zyloSecondaryCoolGray
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    FaIconButton {
                        objectName: "loadButton"
                        width: nucConfig.actionsColumnWidth / 3
                        height: parent.height
                        faIconText: "\uf115"
                        text: qsTr("Load")
                        onClicked: nucConfig.startLoad(row.index)
                    }
                    FaIconButton {
                        objectName: "exportButton"
                        width: nucConfig.actionsColumnWidth / 3
                        height: parent.height
                        faIconText: "\uf064"
                        text: qsTr("Export")
                        enabled: row.item.loaded
                        onClicked: nucConfig.startExport(row.index)
                    }
                    FaIconButton {
                        objectName: "unloadButton"
                        width: nucConfig.actionsColumnWidth / 3
                        height: parent.height
                        faIconText: "\uf00d"
                        text: qsTr("Unload")
                        enabled: row.item.loaded
                        onClicked: nucConfig.askUnload(row.index)
                    }
                }
            }
        }
    }

    BridgeFileDialog {
        id: loadDialog
        objectName: "loadDialog"
        ucModel: nucConfig.ucModel
        title: qsTr("Load NUC File")
        selectExisting: true
        nameFilters: [UserCalShared.nucFilesFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onChosen: url => nucConfig.loadChosen(url)
        onRejected: nucConfig.selectedNucIndex = -1
    }

    BridgeFileDialog {
        id: exportDialog
        objectName: "exportDialog"
        ucModel: nucConfig.ucModel
        title: qsTr("Export NUC File")
        selectExisting: false
        nameFilters: [UserCalShared.nucFilesFilterTxText, UserCalShared.allFilesFilterTxText]
        selectedNameFilterIndex: 0
        onChosen: url => nucConfig.exportChosen(url)
        onRejected: nucConfig.selectedNucIndex = -1
    }

    Qorir.ConfirmationDialog {
        id: unloadConfirmation
        objectName: "unloadConfirmation"
        parent: Overlay.overlay
        title: qsTr("Confirm")
        confirmButtonText: qsTr("Unload")
        denyButtonText: qsTr("Don't Unload")
        onAccepted: {
            var entry = nucConfig.entryAt(nucConfig.selectedNucIndex)
            if (entry)
                entry.unload()
            nucConfig.selectedNucIndex = -1
        }
        onRejected: nucConfig.selectedNucIndex = -1
    }
}
