import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import "OutputNames.js" as OutputNames

// Exporting what one document shows: the current image, a series of images,
// a movie or a player package. The dialog edits the export model it owns
// (format, output file or folder, numbers, overlays, side files), asks
// before existing output is replaced, starts the export and closes; the
// export runs on the document's worker, whose progress and outcome the
// image view shows. Rows that do not apply to the mode and format are
// hidden and take no room.
Dialog {
    id: exportDialog

    required property var roiImageView
    required property DocumentModel documentModel
    required property Backend backend

    // Shows the mode selector; the openers choose the mode instead.
    property bool showMode: false
    // Whether accepting asks the model first whether the output exists.
    property bool overwriteCheck: false
    // Made with the dialog and never replaced: its choices outlive each
    // showing, and each change of mode reloads that mode's stored ones.
    readonly property ExportModel model: ExportModel {
        documentModel: exportDialog.documentModel
        roiImageView: exportDialog.roiImageView
    }
    property int sectionBottomMargin: 7

    readonly property int mode: model.exportMode
    readonly property int format: model.exportFormat
    readonly property bool renderedFormat: model.isRenderedFormat
    readonly property bool severalFrames: mode === ExportModel.MODE_MULTIPLE_IMAGES || mode === ExportModel.MODE_MOVIE
    readonly property bool scaledFormat: format === ExportModel.FORMAT_PNG_DATA_SCALED
                                         || format === ExportModel.FORMAT_TIFF_DATA_SCALED

    function getFilename(path) {
        return OutputNames.getFilename(path)
    }
    function removeExtension(fname) {
        return OutputNames.removeExtension(fname)
    }
    // The current-image mode, shown (also when the dialog is open already).
    function exportImageHotkey() {
        model.exportMode = ExportModel.MODE_CURRENT_IMAGE
        open()
    }

    function titleForMode(exportMode) {
        switch (exportMode) {
        case ExportModel.MODE_CURRENT_IMAGE: return qsTr("Export Current Image")
        case ExportModel.MODE_MULTIPLE_IMAGES: return qsTr("Export Multiple Images")
        case ExportModel.MODE_MOVIE: return qsTr("Export Movie")
        case ExportModel.MODE_OBX_PLAYER: return qsTr("Export for Orbanel Player")
        }
        return qsTr("File Export")
    }
    function heightForMode(exportMode) {
        switch (exportMode) {
        case ExportModel.MODE_CURRENT_IMAGE: return 700
        case ExportModel.MODE_MULTIPLE_IMAGES: return 780
        case ExportModel.MODE_MOVIE: return 740
        case ExportModel.MODE_OBX_PLAYER: return 182
        }
        return 780
    }
    // The one name filter the save dialog offers for the format.
    function nameFilterFor(exportFormat) {
        const filters = backend.fileDialogHelper
        switch (exportFormat) {
        case ExportModel.FORMAT_JPEG: return filters.jpgFilter
        case ExportModel.FORMAT_RADIOMETRIC_JPEG: return filters.radioJpgFilter
        case ExportModel.FORMAT_PNG: return filters.pngFilter
        case ExportModel.FORMAT_TIFF:
        case ExportModel.FORMAT_TIFF_DATA_COUNTS:
        case ExportModel.FORMAT_TIFF_DATA: return filters.tiffFilter
        case ExportModel.FORMAT_CSV: return filters.csvFilter
        case ExportModel.FORMAT_MP4: return filters.mp4Filter
        case ExportModel.FORMAT_WEBM: return filters.webmFilter
        case ExportModel.FORMAT_OBX: return filters.obxFilter
        case ExportModel.FORMAT_BMP: return filters.bmpFilter
        case ExportModel.FORMAT_AVI: return filters.aviFilter
        }
        return filters.allFilter
    }
    // A pick in the mode or the format selector: an output extension that
    // changes with it arms the overwrite check again.
    function writeSelector(write) {
        const extension = model.outputExtension
        write()
        if (model.outputExtension !== extension)
            overwriteCheck = true
    }
    function startAndClose() {
        model.start()
        close()
    }
    // The number forms of the rate and factor fields: the rate with one
    // decimal, the factor as the shortest text of the stored value.
    function frameRateText(rate) {
        return Number(rate).toFixed(1)
    }
    function scaleFactorText(factor) {
        return String(factor)
    }
    // A typed number as the script reads a text as a number ("" is 0, text
    // that is no number NaN); the model refuses what the export cannot use.
    function numberOf(typed) {
        return Number(typed)
    }

    width: 548
    // The mode's height, or the rows' where this style's controls need
    // more; never more than the window holds, where the rows scroll.
    height: Math.min(Math.max(heightForMode(mode), implicitHeight), parent && parent.height > 0 ? parent.height : Infinity)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    title: titleForMode(mode)

    onAboutToShow: {
        model.outputDirUri = backend.replacePathForWritingIfDoesNotExist(backend.lastDirectoryOpened)
        if (documentModel && !documentModel.isLive) {
            const recording = documentModel.filePlayer ? documentModel.filePlayer.filename : ""
            model.outputName = OutputNames.recordingBaseName(PathUtil.localPathAndFileFromQmlPath(recording))
            overwriteCheck = true
        }
    }
    onAccepted: {
        if (overwriteCheck && model.checkIfOutputExists()) {
            overwriteCheckDialog.open()
            return
        }
        startAndClose()
    }
    onRejected: close()

    OverwriteCheckDialog {
        id: overwriteCheckDialog
        objectName: "overwriteCheckDialog"
        parent: exportDialog.contentItem
        text: exportDialog.mode === ExportModel.MODE_MULTIPLE_IMAGES
              ? qsTr("Output file(s) already exist, do you want to overwrite them?")
              : qsTr("Output file already exists, do you want to overwrite it?")
        onAccepted: exportDialog.startAndClose()
    }

    WidgetFileDialog {
        id: outDirDialog
        objectName: "outDirDialog"
        folder: exportDialog.model.outputDirUri
        selectExisting: true
        selectMultiple: false
        selectFolder: true
        onAccepted: {
            const chosen = fileUrl.toString()
            exportDialog.backend.lastDirectoryOpened = chosen
            exportDialog.model.outputDirUri = chosen
        }
    }

    WidgetFileDialog {
        id: outFileDialog
        objectName: "outFileDialog"
        folder: exportDialog.model.outputDirUri
        defaultName: exportDialog.model.outputName
        selectExisting: false
        selectMultiple: false
        selectFolder: false
        nameFilters: [exportDialog.nameFilterFor(exportDialog.format)]
        selectedNameFilter: nameFilters[0]
        // A name typed without an extension under "All files" gets the
        // format's, so that the dialog's own replace question is about the
        // file the export writes.
        defaultSuffix: exportDialog.model.defaultOutputExtension
        onAccepted: {
            const chosen = fileUrl.toString()
            exportDialog.backend.lastDirectoryOpened = exportDialog.backend.directoryFromFullPath(chosen)
            exportDialog.model.outputUri = chosen
            exportDialog.overwriteCheck = false
        }
    }

    Flickable {
        id: rowsFlickable
        objectName: "rowsFlickable"
        anchors.fill: parent
        implicitHeight: mainColumn.implicitHeight
        contentHeight: mainColumn.height
        interactive: contentHeight > height + 0.5
        clip: interactive
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            id: rowsScrollBar
            objectName: "rowsScrollBar"
            policy: rowsFlickable.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: mainColumn
            objectName: "mainColumn"
            // The rows end where the scroll bar begins.
            width: rowsFlickable.width - (rowsScrollBar.visible ? rowsScrollBar.width : 0)
            height: Math.max(implicitHeight, rowsFlickable.height)
            spacing: 6

            // ---- Mode, format and output ------------------------------------------
            ComboBox {
                id: modeComboBox
                objectName: "modeComboBox"
                Layout.fillWidth: true
                visible: exportDialog.showMode
                model: exportDialog.model.availableExportModeStrings
                currentIndex: exportDialog.model.exportModeIndex
                onActivated: (index) => exportDialog.writeSelector(() => { exportDialog.model.exportModeIndex = index })
            }
            ComboBox {
                id: formatComboBox
                objectName: "formatComboBox"
                Layout.fillWidth: true
                visible: exportDialog.mode !== ExportModel.MODE_OBX_PLAYER
                model: exportDialog.model.availableExportFormatStrings
                currentIndex: exportDialog.model.exportFormatIndex
                onActivated: (index) => exportDialog.writeSelector(() => { exportDialog.model.exportFormatIndex = index })
            }
            OutputLocationRow {
                objectName: "notMultipleOutputRow"
                visible: exportDialog.mode !== ExportModel.MODE_MULTIPLE_IMAGES
                rowWidth: exportDialog.width
                text: exportDialog.model.outputPath
                label.objectName: "notMultipleOutputDirectoryText"
                button.objectName: "notMultipleOpenButton"
                onBrowse: outFileDialog.open()
            }
            OutputLocationRow {
                objectName: "multipleOutputRow"
                visible: exportDialog.mode === ExportModel.MODE_MULTIPLE_IMAGES
                rowWidth: exportDialog.width
                text: exportDialog.model.outputDir
                label.objectName: "multipleOutputDirectoryText"
                button.objectName: "multipleOpenButton"
                onBrowse: outDirDialog.open()
            }

            // ---- Numbers of the export ----------------------------------------------
            RowLayout {
                objectName: "baseFilenameRow"
                Layout.fillWidth: true
                visible: exportDialog.mode === ExportModel.MODE_MULTIPLE_IMAGES
                Label {
                    text: qsTr("Base Filename:")
                }
                TextField {
                    id: baseFilenameTextField
                    objectName: "baseFilenameTextField"
                    Layout.fillWidth: true
                    maximumLength: 127
                    text: exportDialog.model.outputName
                    onEditingFinished: exportDialog.model.outputName = text
                }
            }
            RowLayout {
                objectName: "qualityRow"
                Layout.fillWidth: true
                visible: exportDialog.format === ExportModel.FORMAT_JPEG
                         || exportDialog.format === ExportModel.FORMAT_RADIOMETRIC_JPEG
                         || exportDialog.format === ExportModel.FORMAT_MP4
                         || exportDialog.format === ExportModel.FORMAT_WEBM
                Label {
                    text: qsTr("Quality:")
                }
                Slider {
                    objectName: "qualitySlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 100
                    value: exportDialog.model.exportQuality
                    onMoved: exportDialog.model.exportQuality = value
                }
                Label {
                    objectName: "qualityText"
                    text: Math.round(exportDialog.model.exportQuality) + "%"
                }
            }
            RowLayout {
                objectName: "frameRateRow"
                Layout.fillWidth: true
                visible: exportDialog.format === ExportModel.FORMAT_MP4 || exportDialog.format === ExportModel.FORMAT_WEBM
                         || exportDialog.format === ExportModel.FORMAT_AVI
                Label {
                    text: qsTr("Frame Rate (Hz):")
                }
                NumberTextField {
                    objectName: "frameRateTextField"
                    shownText: exportDialog.frameRateText(exportDialog.model.exportFrameRate)
                    onCommitted: (typed) => { exportDialog.model.exportFrameRate = exportDialog.numberOf(typed) }
                }
                Switch {
                    objectName: "twoPassSwitch"
                    text: qsTr("Two pass encoding")
                    visible: false
                    checked: exportDialog.model.twoPass
                    onToggled: exportDialog.model.twoPass = checked
                }
            }
            RowLayout {
                objectName: "scaleFactorRow"
                Layout.fillWidth: true
                visible: exportDialog.scaledFormat
                Label {
                    text: qsTr("Scale Factor:")
                }
                NumberTextField {
                    objectName: "scaleFactorTextField"
                    shownText: exportDialog.scaleFactorText(exportDialog.model.scaleFactor)
                    onCommitted: (typed) => { exportDialog.model.scaleFactor = exportDialog.numberOf(typed) }
                }
            }
            Label {
                objectName: "scaleFactorNote"
                Layout.fillWidth: true
                Layout.bottomMargin: 5
                visible: exportDialog.scaledFormat
                wrapMode: Text.WordWrap
                text: qsTr("The selected format will output 16-bit grayscale images (0 to 65535), but your data may not fit into this range. You can multiply the data by a scale factor to try to better fit your data into a 16-bit grayscale image. For instance you can get temperature linear data by setting the unit to Kelvin and scale factor to 100 to output centikelvin.")
            }
            GridLayout {
                objectName: "viewAndRangeGrid"
                rows: 2
                columns: 2
                visible: exportDialog.renderedFormat || exportDialog.severalFrames
                Label {
                    Layout.row: 0
                    Layout.column: 0
                    visible: exportDialog.renderedFormat
                    text: qsTr("View:")
                }
                ComboBox {
                    objectName: "viewComboBox"
                    Layout.row: 0
                    Layout.column: 1
                    Layout.fillWidth: true
                    visible: exportDialog.renderedFormat
                    model: [qsTr("Original size and orientation"), qsTr("Current zoom and rotation")]
                    currentIndex: exportDialog.model.originalSize ? 0 : 1
                    onActivated: (index) => { exportDialog.model.originalSize = index === 0 }
                }
                Label {
                    Layout.row: 1
                    Layout.column: 0
                    visible: exportDialog.severalFrames
                    text: qsTr("Range:")
                }
                ComboBox {
                    objectName: "rangeComboBox"
                    Layout.row: 1
                    Layout.column: 1
                    Layout.fillWidth: true
                    visible: exportDialog.severalFrames
                    model: [qsTr("Entire File"), qsTr("Play Limits")]
                    currentIndex: exportDialog.model.restrictToBounds ? 1 : 0
                    onActivated: (index) => { exportDialog.model.restrictToBounds = index === 1 }
                }
            }

            // ---- What is drawn over the image, and the side files -----------------
            Switch {
                objectName: "includeRoisSwitch"
                visible: exportDialog.renderedFormat || exportDialog.mode === ExportModel.MODE_OBX_PLAYER
                text: qsTr("Include ROIs")
                checked: exportDialog.model.includeRois
                onToggled: exportDialog.model.includeRois = checked
            }
            Switch {
                objectName: "showRoiNamesSwitch"
                Layout.leftMargin: 24
                visible: exportDialog.renderedFormat
                enabled: exportDialog.model.includeRois
                text: qsTr("Show ROI names")
                checked: exportDialog.model.showRoiNames
                onToggled: exportDialog.model.showRoiNames = checked
            }
            Switch {
                objectName: "showRoiMinMaxMarkersSwitch"
                Layout.leftMargin: 24
                visible: exportDialog.renderedFormat
                enabled: exportDialog.model.includeRois
                text: qsTr("Show minimum/maximum markers")
                checked: exportDialog.model.showRoiMinMaxMarkers
                onToggled: exportDialog.model.showRoiMinMaxMarkers = checked
            }
            Switch {
                objectName: "showRoiOnImageStatsSwitch"
                Layout.leftMargin: 24
                Layout.bottomMargin: exportDialog.sectionBottomMargin
                visible: exportDialog.renderedFormat
                enabled: exportDialog.model.includeRois
                text: qsTr("Show on-image statistic")
                checked: exportDialog.model.showRoiOnImageStats
                onToggled: exportDialog.model.showRoiOnImageStats = checked
            }
            Switch {
                objectName: "includeColorBarSwitch"
                visible: exportDialog.renderedFormat
                text: qsTr("Include color bar")
                checked: exportDialog.model.includeColorBar
                onToggled: exportDialog.model.includeColorBar = checked
            }
            ComboBox {
                objectName: "colorBarLocationComboBox"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.bottomMargin: exportDialog.sectionBottomMargin
                visible: exportDialog.renderedFormat
                enabled: exportDialog.model.includeColorBar
                model: [qsTr("Overlay"), qsTr("Append")]
                currentIndex: exportDialog.model.colorBarLocation
                onActivated: (index) => { exportDialog.model.colorBarLocation = index }
            }
            Switch {
                objectName: "includeClassificationSwitch"
                visible: exportDialog.renderedFormat
                text: qsTr("Include header/footer text")
                checked: exportDialog.model.includeClassification
                onToggled: exportDialog.model.includeClassification = checked
            }
            TextField {
                objectName: "classificationTextField"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.bottomMargin: exportDialog.sectionBottomMargin
                visible: exportDialog.renderedFormat
                enabled: exportDialog.model.includeClassification
                text: exportDialog.model.classification
                onEditingFinished: exportDialog.model.classification = text
            }
            Switch {
                objectName: "includeTimestampSwitch"
                visible: exportDialog.renderedFormat
                text: qsTr("Include timestamp")
                checked: exportDialog.model.includeTimestamp
                onToggled: exportDialog.model.includeTimestamp = checked
            }
            ComboBox {
                objectName: "timestampLocationComboBox"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.bottomMargin: exportDialog.sectionBottomMargin
                visible: exportDialog.renderedFormat
                enabled: exportDialog.model.includeTimestamp
                model: [qsTr("Overlay"), qsTr("Append"), qsTr("Merge with header/footer")]
                currentIndex: exportDialog.model.timestampLocation
                onActivated: (index) => { exportDialog.model.timestampLocation = index }
            }
            Switch {
                objectName: "includeHeaderSwitch"
                visible: exportDialog.format === ExportModel.FORMAT_CSV
                text: qsTr("Include Header Row")
                checked: exportDialog.model.includeHeader
                onToggled: exportDialog.model.includeHeader = checked
            }
            Switch {
                objectName: "exportRoiBitmasksSwitch"
                visible: exportDialog.mode !== ExportModel.MODE_OBX_PLAYER
                text: qsTr("Export ROI bitmasks (separate file, PNG format)")
                checked: exportDialog.model.exportRoiBitmasks
                onToggled: exportDialog.model.exportRoiBitmasks = checked
            }
            Switch {
                objectName: "exportStatsSwitch"
                visible: exportDialog.mode === ExportModel.MODE_CURRENT_IMAGE
                         || exportDialog.mode === ExportModel.MODE_MULTIPLE_IMAGES
                text: qsTr("Export statistics (separate file, text)")
                checked: exportDialog.model.exportStats
                onToggled: exportDialog.model.exportStats = checked
            }
            Item {
                objectName: "fillerItem"
                Layout.fillHeight: true
            }
        }
    }

    footer: DialogActionFooter {
        actionText: qsTr("Export")
        actionButton.objectName: "exportButton"
        cancelButton.objectName: "cancelButton"
        onAction: exportDialog.accepted()
        onCancel: exportDialog.rejected()
    }
}
