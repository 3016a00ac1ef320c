import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui
import com.zylo.qorcamui
import com.zylo.Corvix
import com.zylo.Corvix as Corvix

// Extracting recorder files in one batch: the files are gathered from the
// recorder browser, each gets an output name and a range (the entire file,
// frames or times), and the batch is extracted into one output directory
// while each row shows its entry's state. The window makes one per window
// and opens it again with its batch. Without a recorder it shows an empty
// batch. Every text of a file is shown as plain text.
//
// The completion handler is connected at most once however often Start and
// Cancel are pressed, so each run opens the results once.
Dialog {
    id: dlg
    objectName: "batchExtractDialog"

    required property Backend backend
    property BatchExtractModel dialogBatchModel: BatchExtractModel {
        outputDir: dlg.backend.appSettingsModel.norxOutputDirectory
        onCurrentEntryChanged: dlg.followCurrentEntry()
    }
    property color hoverColor: "#48484F"
    // A field of a frame or time range, red-bordered (while it can be
    // edited) when its text is not acceptable or the range is not.
    component RangeField: TextField {
        id: rangeField
        property bool rangeValid: true
        background: Rectangle {
            color: "#3B3B43"
            border.width: 1
            radius: 0
            border.color: rangeField.acceptableInput && rangeField.rangeValid ? "#171720"
                          : rangeField.enabled ? "red" : "#171720"
        }
    }

    // Whether extractChangedHandler is connected to extractingChanged.
    property bool completionHandlerConnected: false
    // Never shown: the status colours of safeGetStatusColor.
    readonly property Item statusColours: BatchExtractProgressItemIcon {
        id: progressItemThatExistsForNoReasonOtherToGetColors
        visible: false
    }

    function getFilenameFieldsWidth() {
        return width / 4.8 - 10
    }

    function getFilename(path) {
        const p = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"))
        return path.substring(p + 1)
    }

    function safeGetStatusColor(entry) {
        if (!entry)
            return "red"
        const icon = progressItemThatExistsForNoReasonOtherToGetColors
        switch (entry.status) {
        case BatchExtractEntry.STATUS_NOT_STARTED:
            return icon.notStartedGray
        case BatchExtractEntry.STATUS_EXTRACTING:
            return icon.extractingGray
        case BatchExtractEntry.STATUS_FAILED:
            return icon.failedRed
        case BatchExtractEntry.STATUS_SUCCEEDED:
            return icon.succeededGreen
        }
        return "red"
    }

    // The top of an integer validator: the number as a 32-bit integer.
    function clampToInt(value) {
        return Math.max(-2147483648, Math.min(2147483647, Math.trunc(value)))
    }

    function connectCompletionHandler() {
        if (completionHandlerConnected)
            return
        dialogBatchModel.extractingChanged.connect(extractChangedHandler)
        completionHandlerConnected = true
    }

    function disconnectCompletionHandler() {
        if (!completionHandlerConnected)
            return
        dialogBatchModel.extractingChanged.disconnect(extractChangedHandler)
        completionHandlerConnected = false
    }

    function extractChangedHandler() {
        if (dialogBatchModel.extracting)
            return
        disconnectCompletionHandler()
        dialogBatchModel.generateResultsForDisplay()
        extractResultsDialog.open()
    }

    function followCurrentEntry() {
        const entry = dialogBatchModel.currentEntry
        if (!entry)
            return
        const position = dialogBatchModel.entries.indexOf(entry)
        if (position >= 0)
            entryList.positionViewAtIndex(position, ListView.Contain)
    }

    function start() {
        if (dialogBatchModel.checkAndSetDuplicateOutputs()) {
            dupesExistDialog.open()
            return
        }
        connectCompletionHandler()
        dialogBatchModel.start()
        backend.appSettingsModel.norxOutputDirectory = dialogBatchModel.outputDir
    }

    function cancelOrClose() {
        if (dialogBatchModel.extracting) {
            connectCompletionHandler()
            dialogBatchModel.cancel()
            return
        }
        dialogBatchModel.resetAllStatusOnEntries()
        reject()
    }

    title: qsTr("Batch Extract")
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    width: parent ? Math.min(parent.width, 1500) - 30 : 0
    height: parent ? Math.min(parent.height, 1200) - 30 : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    enter: Transition { NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 150 } }

    onAboutToShow: dialogBatchModel.outputDir = backend.appSettingsModel.norxOutputDirectory
    onClosed: disconnectCompletionHandler()

    WidgetFileDialog {
        id: outDirFileDialog
        folder: dlg.dialogBatchModel.outputDir
        selectExisting: true
        selectMultiple: false
        selectFolder: true
        onAccepted: dlg.dialogBatchModel.outputDir = fileUrl
    }

    NorxFileBrowserDialog {
        id: addFileDialog
        objectName: "addFileDialog"
        parent: Overlay.overlay
        backend: dlg.backend
        selectMultiple: true
        dialogBrowserMode: NorxFileBrowserModel.MODE_ADDING_FILES_TO_BATCH
        batchExtractModel: dlg.dialogBatchModel
        onAccepted: {
            for (const url of urls)
                dlg.dialogBatchModel.add(url)
        }
    }

    Corvix.ConfirmationDialog {
        id: confirmRemoveAllDialog
        objectName: "confirmRemoveAllDialog"
        title: qsTr("Confirm")
        text: qsTr("Remove all files from the batch?")
        confirmButtonText: qsTr("Remove All")
        denyButtonText: qsTr("Keep Files")
        onAccepted: dlg.dialogBatchModel.removeAll()
    }

    Corvix.GenericMessageDialog {
        id: dupesExistDialog
        objectName: "dupesExistDialog"
        title: qsTr("Batch Extract")
        text: qsTr("All output filenames must be unique.")
    }

    Dialog {
        id: extractResultsDialog
        objectName: "extractResultsDialog"

        property int statePixelSize: 15
        property int countPixelSize: 16

        title: qsTr("Batch Extract Results")
        width: 300
        height: 200
        x: parent ? (parent.width - 300) / 2 : 0
        y: parent ? (parent.height - 200) / 2 : 0
        modal: true
        closePolicy: Popup.NoAutoClose

        contentItem: Item {
            GridLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                rows: 5
                columns: 3

                BatchExtractProgressItemIcon {
                    objectName: "succeededIcon"
                    Layout.preferredWidth: 40
                    enabled: dlg.dialogBatchModel.itemsSucceeded > 0
                    status: BatchExtractEntry.STATUS_SUCCEEDED
                    makeIconsBrighterForBlackBackground: true
                }
                Label {
                    objectName: "succeededLabel"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: extractResultsDialog.statePixelSize
                    enabled: dlg.dialogBatchModel.itemsSucceeded > 0
                    text: qsTr("Succeeded")
                }
                Label {
                    objectName: "succeededCount"
                    Layout.preferredWidth: 40
                    font.pixelSize: extractResultsDialog.countPixelSize
                    font.bold: true
                    enabled: dlg.dialogBatchModel.itemsSucceeded > 0
                    text: String(dlg.dialogBatchModel.itemsSucceeded)
                }
                Rectangle {
                    Layout.columnSpan: 3
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: ZyloColors.zyloSecondaryCoolGray
                }
                BatchExtractProgressItemIcon {
                    objectName: "failedIcon"
                    Layout.preferredWidth: 40
                    enabled: dlg.dialogBatchModel.itemsFailed > 0
                    status: BatchExtractEntry.STATUS_FAILED
                    makeIconsBrighterForBlackBackground: true
                }
                Label {
                    objectName: "failedLabel"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: extractResultsDialog.statePixelSize
                    enabled: dlg.dialogBatchModel.itemsFailed > 0
                    text: qsTr("Failed")
                }
                Label {
                    objectName: "failedCount"
                    Layout.preferredWidth: 40
                    font.pixelSize: extractResultsDialog.countPixelSize
                    font.bold: true
                    enabled: dlg.dialogBatchModel.itemsFailed > 0
                    text: String(dlg.dialogBatchModel.itemsFailed)
                }
                Rectangle {
                    Layout.columnSpan: 3
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: ZyloColors.zyloSecondaryCoolGray
                }
                BatchExtractProgressItemIcon {
                    objectName: "notStartedIcon"
                    Layout.preferredWidth: 40
                    enabled: dlg.dialogBatchModel.itemsNotStarted > 0
                    status: BatchExtractEntry.STATUS_NOT_STARTED
                    makeIconsBrighterForBlackBackground: true
                }
                Label {
                    objectName: "notStartedLabel"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: extractResultsDialog.statePixelSize
                    enabled: dlg.dialogBatchModel.itemsNotStarted > 0
                    text: qsTr("Not Started")
                }
                Label {
                    objectName: "notStartedCount"
                    Layout.preferredWidth: 40
                    font.pixelSize: extractResultsDialog.countPixelSize
                    font.bold: true
                    enabled: dlg.dialogBatchModel.itemsNotStarted > 0
                    text: String(dlg.dialogBatchModel.itemsNotStarted)
                }
            }
        }

        footer: Rectangle {
            implicitWidth: extractResultsDialog.width
            implicitHeight: 40
            color: "#22222b"

            RowLayout {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                Button {
                    objectName: "resultsOkButton"
                    Layout.rightMargin: 8
                    leftPadding: 10
                    rightPadding: 10
                    font.pixelSize: 14
                    text: qsTr("OK")
                    onClicked: extractResultsDialog.accept()
                }
            }
        }
    }

    contentItem: ColumnLayout {
        id: contentItemColumnLayout

        property int rightSideButtonWidth: 60

        spacing: 0

        ToolBar {
            id: toolbar
            objectName: "toolbar"
            Layout.fillWidth: true
            implicitHeight: 60

            RowLayout {
                id: row
                anchors.fill: parent
                spacing: 0

                Label {
                    Layout.alignment: Qt.AlignVCenter
                    padding: 8
                    text: qsTr("Output Directory:")
                }
                TextField {
                    id: outputDirField
                    objectName: "outputDirField"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    readOnly: true
                    rounded: false
                    font.bold: true
                    font.pixelSize: 13
                    wrapMode: TextField.WrapAtWordBoundaryOrAnywhere
                    text: dlg.backend.localPathAndFileFromQmlPath(dlg.dialogBatchModel.outputDir)
                }
                Button {
                    id: outDirBrowseButton
                    objectName: "outDirBrowseButton"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: contentItemColumnLayout.rightSideButtonWidth
                    implicitHeight: toolbar.implicitHeight
                    enabled: !dlg.dialogBatchModel.extracting
                    text: "\uf115"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 24
                    background: Rectangle {
                        radius: 0
                        color: outDirBrowseButton.hovered ? dlg.hoverColor : "transparent"
                    }
                    onClicked: outDirFileDialog.open()
                }
                Button {
                    id: addFileButton
                    objectName: "addFileButton"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: contentItemColumnLayout.rightSideButtonWidth
                    implicitHeight: toolbar.implicitHeight
                    enabled: !dlg.dialogBatchModel.extracting
                    ToolTip.text: qsTr("Add File(s)")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    background: Rectangle {
                        radius: 0
                        color: addFileButton.hovered ? dlg.hoverColor : "transparent"
                    }
                    contentItem: Item {
                        Text {
                            anchors.centerIn: parent
                            text: "\uf067"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 26
                            color: addFileButton.hovered ? "#66ff66" : "white"
                        }
                    }
                    onClicked: addFileDialog.open()
                }
                Button {
                    id: removeAllFilesButton
                    objectName: "removeAllFilesButton"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: contentItemColumnLayout.rightSideButtonWidth
                    implicitHeight: toolbar.implicitHeight
                    enabled: dlg.dialogBatchModel.entries.size > 0 && !dlg.dialogBatchModel.extracting
                    ToolTip.text: qsTr("Remove All Files")
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    background: Rectangle {
                        radius: 0
                        color: removeAllFilesButton.pressed || removeAllFilesButton.hovered
                               ? ZyloColors.corvixAccentDestructiveButtonBackground : "transparent"
                    }
                    contentItem: Item {
                        Text {
                            objectName: "listGlyph"
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.verticalCenterOffset: 1
                            anchors.right: parent.horizontalCenter
                            anchors.rightMargin: -1
                            text: "\uf03a"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 24
                            color: removeAllFilesButton.hovered ? "black" : "white"
                        }
                        Text {
                            objectName: "crossGlyph"
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.horizontalCenter
                            anchors.leftMargin: 3
                            text: "\uf00d"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 24
                            color: removeAllFilesButton.hovered ? "black" : "white"
                        }
                    }
                    onClicked: confirmRemoveAllDialog.open()
                }
            }
        }

        Label {
            objectName: "emptyStateLabel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: dlg.dialogBatchModel.entries.size === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 16
            text: qsTr("No output files.")
        }

        ListView {
            id: entryList
            objectName: "entryList"

            property int numberColumnWidth: 30
            property int inputColumnWidth: Math.trunc(dlg.getFilenameFieldsWidth())
            property int outputColumnWidth: Math.trunc(dlg.getFilenameFieldsWidth())

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 4
            visible: dlg.dialogBatchModel.entries.size > 0
            clip: true
            spacing: 4
            model: dlg.dialogBatchModel.entries
            headerPositioning: ListView.OverlayHeader
            ScrollIndicator.vertical: ScrollIndicator {}

            header: Rectangle {
                objectName: "entryListHeader"
                z: 10
                width: entryList.width
                height: 36
                color: dlg.background.color

                RowLayout {
                    anchors.fill: parent

                    Label {
                        Layout.preferredWidth: entryList.numberColumnWidth
                        Layout.leftMargin: 8
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        text: "#"
                    }
                    Rectangle {
                        Layout.fillHeight: true
                        Layout.preferredWidth: 3
                        Layout.margins: 0
                        color: "transparent"
                    }
                    Label {
                        Layout.preferredWidth: entryList.inputColumnWidth
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        text: qsTr("Input", "file")
                    }
                    Label {
                        Layout.preferredWidth: entryList.outputColumnWidth
                        Layout.leftMargin: 2
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        text: qsTr("Output", "file")
                    }
                    Label {
                        Layout.fillWidth: true
                        Layout.leftMargin: 6
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        text: qsTr("Range")
                    }
                }
            }

            delegate: Rectangle {
                id: entryDelegateRectangle
                objectName: "entryDelegateRectangle"

                required property BatchExtractEntry modelData
                required property int index
                property BatchExtractEntry entry: modelData

                function safeGetFilename() { return entry ? entry.file : "" }
                function safeGetHasDuplicateOutputName() { return entry ? entry.hasDuplicateOutputName : false }
                function safeGetValidTimeRange() { return entry ? entry.validTimeRange : false }
                function safeGetTotalFrames() { return entry ? entry.totalFrames : 0 }
                function safeGetRangeType() { return entry ? entry.rangeType : 0 }
                function safeGetStartTimeString() { return entry ? entry.startTimeString : "" }
                function safeGetEndTimeString() { return entry ? entry.endTimeString : "" }
                function safeGetStartFrame() { return entry ? entry.startFrame : 0 }
                function safeGetEndFrame() { return entry ? entry.endFrame : 0 }
                function safeGetOutFile() { return entry ? entry.outFile : "" }

                width: entryList.width
                height: 44
                color: "transparent"

                // A removal the batch refuses (a run began during the fade)
                // brings the row back.
                FadeAndShrinkAnimation {
                    id: beforeDeleteAnimation
                    target: entryDelegateRectangle
                    onFinished: {
                        if (dlg.dialogBatchModel.remove(entryDelegateRectangle.entry))
                            return
                        entryDelegateRectangle.height = 44
                        entryDelegateRectangle.opacity = 1
                    }
                }

                Rectangle {
                    id: entryContent
                    objectName: "entryContent"
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    width: parent.width - 8
                    height: parent.height - 4
                    radius: 4
                    border.width: 0
                    color: dlg.safeGetStatusColor(entryDelegateRectangle.entry)

                    BatchExtractEntryProgressBar {
                        objectName: "entryProgressBar"
                        anchors.fill: parent
                        anchors.leftMargin: 0
                        anchors.rightMargin: 0
                        radius: entryContent.radius
                        from: 0
                        to: 1
                        visible: dlg.dialogBatchModel.extracting && entryDelegateRectangle.entry !== null
                                 && entryDelegateRectangle.entry.status === BatchExtractEntry.STATUS_EXTRACTING
                        value: entryDelegateRectangle.entry ? entryDelegateRectangle.entry.progress : 0
                    }

                    RowLayout {
                        id: entryRowLayout
                        z: 1
                        width: entryList.width
                        height: entryContent.height

                        Label {
                            objectName: "entryNumber"
                            Layout.fillHeight: true
                            Layout.leftMargin: 4
                            Layout.preferredWidth: entryList.numberColumnWidth
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.bold: true
                            font.pixelSize: 14
                            text: String(entryDelegateRectangle.index + 1)
                        }
                        Rectangle {
                            objectName: "validityBar"

                            function safeGetColor() {
                                const entry = entryDelegateRectangle.entry
                                return entry && entry.validAll ? dlg.background.color : ZyloColors.corvixAccentRed
                            }

                            Layout.fillHeight: true
                            Layout.preferredWidth: 3
                            Layout.margins: 0
                            color: safeGetColor()
                        }
                        Label {
                            objectName: "inputName"
                            Layout.preferredWidth: entryList.inputColumnWidth
                            text: dlg.getFilename(entryDelegateRectangle.safeGetFilename())
                            textFormat: Text.PlainText
                        }
                        Label {
                            id: dupeIndicatorLabel
                            objectName: "dupeIndicatorLabel"
                            Layout.preferredWidth: 30
                            visible: entryDelegateRectangle.safeGetHasDuplicateOutputName()
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: "\uf06a"
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: 24
                            color: "red"
                            ToolTip.text: qsTr("Output filename is not unique for this batch.")
                            ToolTip.visible: dupeIndicatorMouseArea.containsMouse
                            ToolTip.delay: 500

                            MouseArea {
                                id: dupeIndicatorMouseArea
                                objectName: "dupeIndicatorMouseArea"
                                anchors.fill: parent
                                hoverEnabled: true
                            }
                        }
                        TextField {
                            id: outFileField
                            objectName: "outFileField"

                            function getWidth() {
                                return entryDelegateRectangle.safeGetHasDuplicateOutputName()
                                        ? entryList.outputColumnWidth - dupeIndicatorLabel.Layout.preferredWidth - entryRowLayout.spacing
                                        : entryList.outputColumnWidth
                            }

                            Layout.preferredWidth: getWidth()
                            text: entryDelegateRectangle.safeGetOutFile()
                            enabled: !dlg.dialogBatchModel.extracting
                            validator: RegularExpressionValidator { regularExpression: /^\S.*$/ }
                            background: Rectangle {
                                color: "#3B3B43"
                                border.width: 1
                                radius: 0
                                border.color: outFileField.acceptableInput && !entryDelegateRectangle.safeGetHasDuplicateOutputName()
                                              ? "#171720" : outFileField.enabled ? "red" : "#171720"
                            }
                            onEditingFinished: {
                                const entry = entryDelegateRectangle.entry
                                if (!entry)
                                    return
                                entry.outFile = text
                                dlg.dialogBatchModel.checkAndSetDuplicateOutputs()
                            }
                        }

                        RowLayout {
                            id: rangeEditor
                            Layout.fillWidth: true

                            readonly property int rangeType: entryDelegateRectangle.safeGetRangeType()
                            readonly property bool editable: !dlg.dialogBatchModel.extracting

                            ComboBox {
                                id: rangeChooser
                                objectName: "rangeChooser"
                                Layout.preferredWidth: 160
                                implicitHeight: 28
                                enabled: rangeEditor.editable
                                model: [qsTr("Entire File", "batch extract method"), qsTr("Frames", "batch extract method"),
                                    qsTr("Time", "batch extract method")]
                                currentIndex: entryDelegateRectangle.safeGetRangeType()
                                onActivated: {
                                    if (entryDelegateRectangle.entry)
                                        entryDelegateRectangle.entry.rangeType = currentIndex
                                }
                            }
                            Label {
                                Layout.leftMargin: 5
                                visible: rangeEditor.rangeType !== BatchExtractEntry.RANGE_ENTIRE_FILE
                                text: qsTr("Start:")
                            }
                            RangeField {
                                objectName: "startFrameField"
                                Layout.preferredWidth: 90
                                visible: rangeEditor.rangeType === BatchExtractEntry.RANGE_FRAMES
                                enabled: rangeEditor.editable
                                rangeValid: entryDelegateRectangle.safeGetValidTimeRange()
                                text: String(entryDelegateRectangle.safeGetStartFrame())
                                validator: IntValidator {
                                    bottom: 0
                                    top: dlg.clampToInt(entryDelegateRectangle.safeGetTotalFrames() - 1)
                                }
                                onEditingFinished: {
                                    if (entryDelegateRectangle.entry)
                                        entryDelegateRectangle.entry.startFrame = text
                                }
                            }
                            RangeField {
                                objectName: "startTimeField"
                                Layout.preferredWidth: 130
                                visible: rangeEditor.rangeType === BatchExtractEntry.RANGE_IRIG
                                enabled: rangeEditor.editable
                                rangeValid: entryDelegateRectangle.safeGetValidTimeRange()
                                text: entryDelegateRectangle.safeGetStartTimeString()
                                onEditingFinished: {
                                    if (entryDelegateRectangle.entry)
                                        entryDelegateRectangle.entry.startTimeString = text
                                }
                            }
                            Label {
                                Layout.leftMargin: 5
                                visible: rangeEditor.rangeType !== BatchExtractEntry.RANGE_ENTIRE_FILE
                                text: qsTr("End:")
                            }
                            RangeField {
                                objectName: "endFrameField"
                                Layout.preferredWidth: 90
                                visible: rangeEditor.rangeType === BatchExtractEntry.RANGE_FRAMES
                                enabled: rangeEditor.editable
                                rangeValid: entryDelegateRectangle.safeGetValidTimeRange()
                                text: String(entryDelegateRectangle.safeGetEndFrame())
                                validator: IntValidator {
                                    bottom: 0
                                    top: dlg.clampToInt(entryDelegateRectangle.safeGetTotalFrames())
                                }
                                onEditingFinished: {
                                    if (entryDelegateRectangle.entry)
                                        entryDelegateRectangle.entry.endFrame = text
                                }
                            }
                            RangeField {
                                objectName: "endTimeField"
                                Layout.preferredWidth: 130
                                visible: rangeEditor.rangeType === BatchExtractEntry.RANGE_IRIG
                                enabled: rangeEditor.editable
                                rangeValid: entryDelegateRectangle.safeGetValidTimeRange()
                                text: entryDelegateRectangle.safeGetEndTimeString()
                                onEditingFinished: {
                                    if (entryDelegateRectangle.entry)
                                        entryDelegateRectangle.entry.endTimeString = text
                                }
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                        }

                        Rectangle {
                            objectName: "statusBadge"

                            function safeGetColor() {
                                const entry = entryDelegateRectangle.entry
                                if (!entry || entry.status === BatchExtractEntry.STATUS_EXTRACTING
                                        || entry.status === BatchExtractEntry.STATUS_NOT_STARTED)
                                    return "transparent"
                                return "#111111"
                            }

                            Layout.preferredWidth: 26
                            Layout.preferredHeight: 26
                            Layout.alignment: Qt.AlignVCenter
                            radius: 13
                            border.width: 0
                            color: safeGetColor()

                            BatchExtractProgressItemIcon {
                                objectName: "statusIcon"

                                function safeGetStatus() {
                                    const entry = entryDelegateRectangle.entry
                                    return entry ? entry.status : BatchExtractEntry.STATUS_NOT_STARTED
                                }

                                anchors.centerIn: parent
                                extractionInProgress: dlg.dialogBatchModel.extracting
                                status: safeGetStatus()
                            }
                        }

                        Button {
                            id: removeFileButton
                            objectName: "removeFileButton"
                            Layout.preferredWidth: 28
                            Layout.rightMargin: 8
                            Layout.fillHeight: true
                            enabled: !dlg.dialogBatchModel.extracting
                            hoverEnabled: true
                            contentItem: Label {
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: "\uf00d"
                                font.family: ZyloFonts.fontAwesome.name
                                font.pixelSize: 24
                                color: removeFileButton.hovered ? "black" : "white"
                            }
                            background: Rectangle {
                                radius: 4
                                color: removeFileButton.pressed || removeFileButton.hovered
                                       ? ZyloColors.corvixAccentDestructiveButtonBackground : "transparent"
                            }
                            onClicked: beforeDeleteAnimation.start()
                        }
                    }
                }
            }
        }
    }

    footer: DialogFooterRectangle {
        implicitWidth: dlg.width
        implicitHeight: 44

        RowLayout {
            objectName: "fileCount"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 8
            visible: !dlg.dialogBatchModel.extracting

            Text {
                objectName: "fileCountText"
                Layout.alignment: Qt.AlignHCenter
                padding: 0
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 18
                color: ZyloColors.cameraBarForegroundColor
                text: String(dlg.dialogBatchModel.entries.size)
            }
            Text {
                Layout.preferredWidth: 23
                padding: 0
                horizontalAlignment: Text.AlignLeft
                font.family: ZyloFonts.fontAwesome.name
                font.pixelSize: 20
                color: ZyloColors.cameraBarForegroundColor
                text: "\uf15b"
            }
        }

        ProgressBar {
            objectName: "overallProgressBar"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: buttonBarRowLayout.left
            anchors.margins: 8
            visible: dlg.dialogBatchModel.extracting
            from: 0
            to: 1
            value: dlg.dialogBatchModel.progress
        }

        RowLayout {
            id: buttonBarRowLayout
            objectName: "buttonBarRowLayout"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            RowLayout {
                objectName: "runningCount"
                Layout.fillHeight: true
                Layout.leftMargin: 0
                visible: dlg.dialogBatchModel.extracting

                Text {
                    objectName: "runningNumber"
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 18
                    color: ZyloColors.cameraBarForegroundColor
                    text: String(dlg.dialogBatchModel.currentEntryFileNumber)
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 18
                    color: ZyloColors.cameraBarForegroundColor
                    text: "/"
                }
                Text {
                    objectName: "runningTotal"
                    Layout.alignment: Qt.AlignHCenter
                    padding: 0
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 18
                    color: ZyloColors.cameraBarForegroundColor
                    text: String(dlg.dialogBatchModel.entries.size)
                }
                Text {
                    Layout.preferredWidth: 23
                    padding: 0
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 20
                    color: ZyloColors.cameraBarForegroundColor
                    text: "\uf15b"
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                id: okButton
                objectName: "okButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                enabled: dlg.dialogBatchModel.entries.size !== 0 && !dlg.dialogBatchModel.extracting
                text: qsTr("Start")
                onClicked: dlg.start()
            }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.rightMargin: 8
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 13
                text: dlg.dialogBatchModel.extracting ? qsTr("Cancel") : qsTr("Close")
                onClicked: dlg.cancelOrClose()
            }
        }
    }
}
