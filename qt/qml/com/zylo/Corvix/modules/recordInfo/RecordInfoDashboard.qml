import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui

// The record information's Dashboard page: the path of the frames from the
// camera through the computer's memory to its disk, each stage coloured by
// the recording state with its rates, fill and progress; the times, counts
// and rates of this period and of all periods; the memory budget. It only
// reads: every value is worked out afresh from the item's predicates.
ScrollView {
    id: page
    objectName: "dashboardScrollView"

    // The record information item whose document the page shows (its
    // predicates and texts), and its tab column's sizes.
    required property var recordInfoModuleItem
    required property var recordInfoColumnLayout

    // The next file's line, which the item makes compute its text again.
    readonly property alias secondLineDiskDetailsLabel: secondLineDiskDetailsLabel
    // The times of the statistics table, each a time over its date in one
    // cell, by the names of their lines.
    readonly property alias startTimeCurrentLabel: startTimeCurrentCell.timeLabel
    readonly property alias startTimeDateCurrentLabel: startTimeCurrentCell.dateLabel
    readonly property alias startTimePeriodicLabel: startTimePeriodicCell.timeLabel
    readonly property alias startTimeDatePeriodicLabel: startTimePeriodicCell.dateLabel
    readonly property alias endTimeCurrentLabel: endTimeCurrentCell.timeLabel
    readonly property alias endTimeDateCurrentLabel: endTimeCurrentCell.dateLabel
    readonly property alias endTimePeriodicLabel: endTimePeriodicCell.timeLabel
    readonly property alias endTimeDatePeriodicLabel: endTimePeriodicCell.dateLabel

    z: 1
    clip: true
    // The column's rows decide how far the page scrolls.
    contentWidth: dashboardColumnLayout.width
    contentHeight: dashboardColumnLayout.implicitHeight
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    ScrollBar.horizontal.policy: ScrollBar.AsNeeded

    ColumnLayout {
        id: dashboardColumnLayout
        objectName: "dashboardColumnLayout"

        readonly property int tableFirstColumnWidth: width / 3 - 4 - 20
        readonly property int tableRestOfColumnsWidth: width / 3 - 4 + 10

        visible: page.recordInfoColumnLayout.selectedListViewTabIndex === 0
        width: page.recordInfoColumnLayout.secondColumnWidth + 6
        // At least the page; taller when its rows need it.
        height: Math.max(page.recordInfoColumnLayout.bothColumnsHeight, implicitHeight)
        spacing: 10

        Rectangle {
            objectName: "dashboardTopDivider"
            Layout.preferredHeight: 1
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            color: page.recordInfoModuleItem.perimeterColor
            border.width: 0
        }

        GridLayout {
            id: diagramGridLayout
            objectName: "diagramGridLayout"

            readonly property int diagramHeight: 230
            readonly property int textHeaderHeight: 24
            readonly property int smallPixelSize: 14
            readonly property int largePixelSize: 18
            readonly property int graphicalAreaHeight: diagramHeight - textHeaderHeight
            readonly property int diagramFirstColumnWidth: 180
            readonly property int diagramSecondColumnWidth: page.recordInfoColumnLayout.secondColumnWidth
                                                            - diagramFirstColumnWidth - columnSpacing
            readonly property int computerIconPixelSize: 34
            readonly property int computerIconAreaSize: 38
            readonly property int genericIconPixelSize: 34
            readonly property int genericIconAreaSize: 38
            readonly property int cameraIconPixelSize: 28
            readonly property int diskIconPixelSize: 32
            readonly property int indentComputerIcon: computerIconPixelSize / 2
            readonly property color arrowWhite: "#ffffff"
            readonly property color arrowGreen: "#00cc00"
            readonly property color arrowYellow: "#fefe00"
            readonly property color arrowLightRed: Qt.lighter("red", 1.3)

            // The path from the camera into the computer: yellow
            // while the pre-trigger buffer fills, else green.
            function cameraPathColor() {
                return page.recordInfoModuleItem.isFillingPretrigger() ? arrowYellow : arrowGreen
            }

            columns: 2
            rows: 2
            Layout.preferredWidth: parent.width - 10
            Layout.preferredHeight: diagramHeight

            Label {
                id: recordModeLabel
                objectName: "recordModeLabel"

                function safeGetText() {
                    let text = qsTr("Unknown Mode")
                    if (page.recordInfoModuleItem.recordSettingsExists()) {
                        const mode = page.recordInfoModuleItem.recordObject().settings.recordMode
                        if (mode === RecordSettingsModel.TO_DISK)
                            text = qsTr("Record to Disk Mode")
                        else if (mode === RecordSettingsModel.TO_MEMORY)
                            //: The frames are recorded to memory first
                            text = qsTr("Record to Memory Mode")
                    }
                    return text
                }

                Layout.row: 0
                Layout.column: 1
                Layout.preferredHeight: 12
                Layout.preferredWidth: diagramGridLayout.diagramSecondColumnWidth
                font.pixelSize: diagramGridLayout.smallPixelSize
                horizontalAlignment: Label.AlignHCenter
                verticalAlignment: Label.AlignVCenter
                elide: Label.ElideNone
                wrapMode: Label.NoWrap
                fontSizeMode: Label.Fit
                textFormat: Text.PlainText
                text: safeGetText()
            }

            // ---- the camera ----

            Item {
                id: leftSideDiagramItem
                objectName: "leftSideDiagramItem"
                Layout.row: 1
                Layout.column: 0
                Layout.preferredWidth: diagramGridLayout.diagramFirstColumnWidth
                Layout.preferredHeight: diagramGridLayout.textHeaderHeight

                Label {
                    id: cameraSequencingModeLabel
                    objectName: "cameraSequencingModeLabel"

                    function safeGetText() {
                        let text = qsTr("Not Connected")
                        if (page.recordInfoModuleItem.isConnected()) {
                            const document = page.recordInfoModuleItem.documentModel
                            if (document.isSequencing === true)
                                text = document.isSuperframing === true
                                        //: The presets are collapsed into a single frame
                                        ? qsTr("Superframing")
                                        //: All of the camera's presets in series
                                        : qsTr("Preset Sequencing")
                            else
                                //: Recording in one preset
                                text = qsTr("Single Preset")
                        }
                        return text
                    }

                    // A hidden frame-rate label still lends its edge.
                    anchors.bottom: cameraFrameRatelabel.top
                    anchors.bottomMargin: 0
                    anchors.horizontalCenter: cameraIconLabel.horizontalCenter
                    height: 44
                    width: diagramGridLayout.diagramFirstColumnWidth - 20
                    font.pixelSize: diagramGridLayout.smallPixelSize
                    verticalAlignment: Label.AlignBottom
                    horizontalAlignment: Label.AlignHCenter
                    wrapMode: Label.WordWrap
                    fontSizeMode: Label.Fit
                    textFormat: Text.PlainText
                    text: safeGetText()
                }

                Label {
                    id: cameraFrameRatelabel
                    objectName: "cameraFrameRatelabel"

                    // The fallback also for a connected camera
                    // whose status or streams are missing.
                    function safeGetText() {
                        let text = "0.0 Hz"
                        if (page.recordInfoModuleItem.isConnected()) {
                            const rates = page.recordInfoModuleItem.streamRatesText("cameraFrameRate")
                            if (rates !== null)
                                text = rates + " Hz"
                        }
                        return text
                    }

                    anchors.bottom: cameraIconLabel.top
                    anchors.bottomMargin: 10
                    anchors.horizontalCenter: cameraIconLabel.horizontalCenter
                    height: 20
                    font.pixelSize: diagramGridLayout.smallPixelSize
                    verticalAlignment: Label.AlignTop
                    horizontalAlignment: Label.AlignHCenter
                    visible: page.recordInfoModuleItem.isConnected()
                    textFormat: Text.PlainText
                    text: safeGetText()
                }

                Label {
                    id: cameraIconLabel
                    objectName: "cameraIconLabel"

                    function safeGetColor() {
                        return diagramGridLayout.cameraPathColor()
                    }

                    anchors.centerIn: parent
                    width: diagramGridLayout.genericIconAreaSize
                    height: diagramGridLayout.genericIconAreaSize
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: diagramGridLayout.cameraIconPixelSize
                    horizontalAlignment: Label.AlignHCenter
                    verticalAlignment: Label.AlignVCenter
                    color: safeGetColor()
                    text: "\uf030"
                }

                Label {
                    id: cameraStatusLabel
                    objectName: "cameraStatusLabel"

                    function safeGetText() {
                        if (!page.recordInfoModuleItem.recordStatusExists())
                            return ""
                        const record = page.recordInfoModuleItem.recordObject()
                        const settings = record.settings
                        return page.recordInfoModuleItem.getStatusText(
                                    record.status.status, settings ? settings.pretriggerEnabled : false,
                                    record.status.pretriggerBufferFull, record.status.posttriggerRecording,
                                    record.stopCalled, record.abortCalled)
                    }

                    anchors.top: cameraIconLabel.bottom
                    anchors.topMargin: 10
                    anchors.horizontalCenter: cameraIconLabel.horizontalCenter
                    width: diagramGridLayout.diagramFirstColumnWidth - 10
                    height: 65
                    font.pixelSize: diagramGridLayout.largePixelSize
                    horizontalAlignment: Label.AlignHCenter
                    verticalAlignment: Label.AlignTop
                    elide: Label.ElideNone
                    wrapMode: Label.WordWrap
                    fontSizeMode: Label.Fit
                    textFormat: Text.PlainText
                    text: safeGetText()
                }

                RightArrow {
                    id: cameraToComputerRightArrow
                    objectName: "cameraToComputerRightArrow"

                    function safeGetColor() {
                        return diagramGridLayout.cameraPathColor()
                    }

                    anchors.left: cameraIconLabel.right
                    anchors.leftMargin: 14
                    anchors.verticalCenter: cameraIconLabel.verticalCenter
                    width: designedWidth
                    height: designedHeight
                    color: safeGetColor()
                }
            }

            // ---- the computer, its memory and its disk ----

            Item {
                id: graphicalAreaItem
                objectName: "graphicalAreaItem"
                Layout.row: 1
                Layout.column: 1
                Layout.preferredHeight: diagramGridLayout.graphicalAreaHeight
                Layout.preferredWidth: diagramGridLayout.diagramSecondColumnWidth
                Layout.topMargin: 0
                Layout.bottomMargin: 0

                Rectangle {
                    objectName: "computerFrameRectangle"
                    anchors.fill: parent
                    anchors.leftMargin: diagramGridLayout.indentComputerIcon
                    anchors.rightMargin: 6
                    anchors.topMargin: 0
                    anchors.bottomMargin: 0
                    color: "transparent"
                    border.width: 4
                    border.color: page.recordInfoModuleItem.perimeterColor
                    radius: 2
                }

                // The page's grey, over the frame's left side
                // where the computer sits on it.
                Rectangle {
                    id: computerIconHolderRectangle
                    objectName: "computerIconHolderRectangle"
                    z: 1
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: diagramGridLayout.computerIconAreaSize
                    height: diagramGridLayout.computerIconAreaSize + 40
                    border.width: 0
                    color: "#272727"

                    Label {
                        id: computerIconLabel
                        objectName: "computerIconLabel"

                        function safeGetColor() {
                            return diagramGridLayout.cameraPathColor()
                        }

                        anchors.centerIn: parent
                        width: diagramGridLayout.computerIconAreaSize
                        height: diagramGridLayout.computerIconAreaSize
                        font.family: ZyloFonts.fontAwesome.name
                        font.pixelSize: diagramGridLayout.computerIconPixelSize
                        horizontalAlignment: Label.AlignHCenter
                        verticalAlignment: Label.AlignVCenter
                        color: safeGetColor()
                        text: "\uf108"
                    }
                }

                UpRightArrow {
                    id: computerToMemoryUpRightArrow
                    objectName: "computerToMemoryUpRightArrow"

                    function safeGetColor() {
                        if (page.recordInfoModuleItem.isFillingPretrigger())
                            return diagramGridLayout.arrowYellow
                        if (page.recordInfoModuleItem.isRecording() || page.recordInfoModuleItem.pretriggerReady())
                            return diagramGridLayout.arrowGreen
                        return diagramGridLayout.arrowWhite
                    }

                    anchors.left: computerIconHolderRectangle.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: computerIconHolderRectangle.top
                    anchors.verticalCenterOffset: 10
                    width: designedWidth
                    height: designedHeight
                    color: safeGetColor()
                }

                // -- memory --

                Label {
                    id: ramWriteRateLabel
                    objectName: "ramWriteRateLabel"

                    function safeGetText() {
                        let text = page.recordInfoModuleItem.idleTranslatedString
                        if (page.recordInfoModuleItem.realtimeExists()
                                && page.recordInfoModuleItem.realtimeObject().connected === true
                                && page.recordInfoModuleItem.isRecordingOrFilling()) {
                            const rates = page.recordInfoModuleItem.streamRatesText("measuredFrameRate")
                            if (rates !== null)
                                text = rates + " Hz"
                        }
                        return text
                    }

                    anchors.bottom: ramIconLabel.top
                    anchors.bottomMargin: 6
                    anchors.horizontalCenter: ramIconLabel.horizontalCenter
                    width: 120
                    font.pixelSize: diagramGridLayout.smallPixelSize
                    horizontalAlignment: Label.AlignHCenter
                    elide: Label.ElideNone
                    wrapMode: Label.NoWrap
                    fontSizeMode: Label.HorizontalFit
                    textFormat: Text.PlainText
                    text: safeGetText()
                }

                Label {
                    id: ramIconLabel
                    objectName: "ramIconLabel"

                    function safeGetColor() {
                        if (page.recordInfoModuleItem.exceededMemoryLimit())
                            return diagramGridLayout.arrowLightRed
                        if (page.recordInfoModuleItem.isFillingPretrigger() || page.recordInfoModuleItem.isWritingToDisk())
                            return diagramGridLayout.arrowYellow
                        if (page.recordInfoModuleItem.isRecording() || page.recordInfoModuleItem.pretriggerReady())
                            return diagramGridLayout.arrowGreen
                        return diagramGridLayout.arrowWhite
                    }

                    anchors.top: parent.top
                    anchors.topMargin: 36
                    anchors.left: parent.left
                    anchors.leftMargin: computerToMemoryUpRightArrow.width + computerIconHolderRectangle.width + 12
                    width: diagramGridLayout.genericIconAreaSize
                    height: diagramGridLayout.genericIconAreaSize
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: diagramGridLayout.genericIconPixelSize
                    horizontalAlignment: Label.AlignHCenter
                    verticalAlignment: Label.AlignVCenter
                    color: safeGetColor()
                    text: "\uf2db"
                }

                Item {
                    id: ramDetailsItem
                    objectName: "ramDetailsItem"
                    readonly property int statusIconWidth: 30

                    anchors.left: ramIconLabel.right
                    anchors.leftMargin: 10
                    anchors.top: ramIconLabel.top
                    anchors.topMargin: -4
                    width: 266
                    height: 50

                    ColumnLayout {
                        id: ramDetailsColumnLayout
                        objectName: "ramDetailsColumnLayout"

                        function getHeight() {
                            let height = ramDetailsItem.height
                            if (!secondLineRamDetailsLabel.visible)
                                height -= secondLineRamDetailsLabel.Layout.preferredHeight
                            if (!ramProgressAndIconRowLayout.visible)
                                height -= ramProgressAndIconRowLayout.Layout.preferredHeight
                            return height
                        }

                        anchors.left: parent.left
                        anchors.leftMargin: 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: ramDetailsItem.width - ramDetailsItem.statusIconWidth
                        height: getHeight()
                        spacing: 3

                        Label {
                            id: firstLineRamDetailsLabel
                            objectName: "firstLineRamDetailsLabel"

                            function safeGetText() {
                                if (!page.recordInfoModuleItem.recordSettingsExists())
                                    return ""
                                if (page.recordInfoModuleItem.exceededMemoryLimit())
                                    //: There is no more memory to fill: an error
                                    return qsTr("Memory limit exceeded")
                                if (page.recordInfoModuleItem.isFillingPretrigger())
                                    //: The buffer that keeps the frames from before the trigger is filling
                                    return qsTr("Pre-Trigger Buffer")
                                if (page.recordInfoModuleItem.pretriggerReady())
                                    //: The buffer of the frames from before the trigger is full
                                    return qsTr("Pre-Trigger Ready")
                                const mode = page.recordInfoModuleItem.recordObject().settings.recordMode
                                if (mode === RecordSettingsModel.TO_DISK)
                                    //: The memory buffer between the camera link and the disk
                                    return qsTr("Write Buffer")
                                if (mode === RecordSettingsModel.TO_MEMORY)
                                    //: Recording straight into memory
                                    return qsTr("Memory")
                                return ""
                            }

                            Layout.preferredWidth: ramDetailsColumnLayout.width
                            Layout.preferredHeight: 14
                            Layout.margins: 1
                            elide: Label.ElideNone
                            wrapMode: Label.NoWrap
                            fontSizeMode: Label.Fit
                            textFormat: Text.PlainText
                            text: safeGetText()
                        }

                        // Kept for a second line; never shown.
                        Label {
                            id: secondLineRamDetailsLabel
                            objectName: "secondLineRamDetailsLabel"

                            function safeGetText() {
                                return ""
                            }
                            function safeGetVisible() {
                                return false
                            }

                            Layout.preferredWidth: ramDetailsColumnLayout.width
                            Layout.preferredHeight: 14
                            Layout.margins: 1
                            elide: Label.ElideNone
                            wrapMode: Label.NoWrap
                            fontSizeMode: Label.Fit
                            visible: safeGetVisible()
                            textFormat: Text.PlainText
                            text: safeGetText()
                        }

                        RowLayout {
                            id: ramProgressAndIconRowLayout
                            objectName: "ramProgressAndIconRowLayout"

                            function getVisible() {
                                const record = page.recordInfoModuleItem.recordObject()
                                if (!record || !record.status)
                                    return false
                                const code = record.status.status
                                if (page.recordInfoModuleItem.isIdleCode(code))
                                    return !!record.settings && record.settings.pretriggerEnabled === true
                                return code === RecordStatusModel.RECORDING || code === RecordStatusModel.WRITING
                            }

                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredHeight: 14
                            Layout.margins: 1
                            spacing: 8
                            visible: getVisible()

                            BorderedProgressBar {
                                id: ramBorderedProgressBar
                                objectName: "ramBorderedProgressBar"

                                function safeGetValue() {
                                    const item = page.recordInfoModuleItem
                                    if (item.isFillingPretrigger() || item.pretriggerReady())
                                        return item.finiteFraction(item.recordObject().status.pretriggerBufferFullPercent)
                                    if (item.isRecordingOrWriting() && item.recordSettingsExists()) {
                                        const record = item.recordObject()
                                        const mode = record.settings.recordMode
                                        if (mode === RecordSettingsModel.TO_DISK)
                                            return item.finiteFraction(record.status.queueFullPercent)
                                        if (mode === RecordSettingsModel.TO_MEMORY)
                                            return item.finiteFraction(record.status.acquireProgress)
                                    }
                                    return 0
                                }
                                function safeGetInnerBarColor() {
                                    const item = page.recordInfoModuleItem
                                    if (item.exceededMemoryLimit())
                                        return diagramGridLayout.arrowLightRed
                                    if (item.isFillingPretrigger())
                                        return diagramGridLayout.arrowYellow
                                    if (item.isRecording() || item.pretriggerReady() || item.isWritingToDisk())
                                        return diagramGridLayout.arrowGreen
                                    return diagramGridLayout.arrowWhite
                                }

                                Layout.fillWidth: true
                                Layout.preferredHeight: 14
                                Layout.topMargin: 1
                                Layout.alignment: Qt.AlignVCenter
                                value: safeGetValue()
                                innerBarColor: safeGetInnerBarColor()
                            }

                            Label {
                                id: ramProgressPercentageLabel
                                objectName: "ramProgressPercentageLabel"

                                // The bar's own value, within its range.
                                function getText() {
                                    return page.recordInfoModuleItem.percentText(ramBorderedProgressBar.value)
                                }
                                function getColor() {
                                    return page.recordInfoModuleItem.exceededMemoryLimit() ? diagramGridLayout.arrowLightRed
                                                                                      : diagramGridLayout.arrowWhite
                                }

                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 16
                                horizontalAlignment: Label.AlignHCenter
                                color: getColor()
                                textFormat: Text.PlainText
                                text: getText()
                            }
                        }

                        Rectangle {
                            Layout.fillHeight: true
                            color: "transparent"
                        }
                    }

                    RecordInfoProgressItemIcon {
                        id: ramStatusIcon
                        objectName: "ramStatusIcon"
                        anchors.left: ramDetailsColumnLayout.right
                        anchors.leftMargin: 0
                        anchors.verticalCenter: ramDetailsColumnLayout.verticalCenter
                        anchors.verticalCenterOffset: 10
                        error: page.recordInfoModuleItem.exceededMemoryLimit()
                        inProgress: !error && page.recordInfoModuleItem.isRecordingOrFilling()
                        good: !error && !inProgress && (page.recordInfoModuleItem.isRecording()
                                                         || page.recordInfoModuleItem.pretriggerReady()
                                                         || page.recordInfoModuleItem.isWritingToDisk())
                    }
                }

                // -- disk --

                DownArrow {
                    id: memoryToDiskDownArrow
                    objectName: "memoryToDiskDownArrow"

                    function getColor() {
                        let color = diagramGridLayout.arrowWhite
                        if (page.recordInfoModuleItem.isWritingToDisk())
                            color = diagramGridLayout.arrowYellow
                        else if (page.recordInfoModuleItem.isRecording() && page.recordInfoModuleItem.recordSettingsExists()
                                 && page.recordInfoModuleItem.recordObject().settings.recordMode === RecordSettingsModel.TO_DISK)
                            color = diagramGridLayout.arrowGreen
                        return color
                    }

                    anchors.horizontalCenter: ramIconLabel.horizontalCenter
                    anchors.verticalCenter: computerIconHolderRectangle.verticalCenter
                    width: designedWidth
                    height: designedHeight
                    color: getColor()
                }

                Label {
                    id: diskIconLabel
                    objectName: "diskIconLabel"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 36
                    anchors.horizontalCenter: ramIconLabel.horizontalCenter
                    width: diagramGridLayout.genericIconAreaSize
                    height: diagramGridLayout.genericIconAreaSize
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: diagramGridLayout.diskIconPixelSize
                    horizontalAlignment: Label.AlignHCenter
                    verticalAlignment: Label.AlignVCenter
                    color: memoryToDiskDownArrow.color
                    text: "\uf1c0"
                }

                Label {
                    id: diskWriteRateLabel
                    objectName: "diskWriteRateLabel"

                    function getText() {
                        const item = page.recordInfoModuleItem
                        let text = item.idleTranslatedString
                        if (item.realtimeExists() && !item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory()
                                && item.realtimeObject().connected === true
                                && (item.isRecording() || item.isWritingToDisk())) {
                            const rates = item.streamRatesText("writeRate")
                            if (rates !== null)
                                text = rates + " Hz"
                        }
                        return text
                    }

                    anchors.top: diskIconLabel.bottom
                    anchors.topMargin: 6
                    anchors.horizontalCenter: diskIconLabel.horizontalCenter
                    width: 120
                    font.pixelSize: diagramGridLayout.smallPixelSize
                    elide: Label.ElideNone
                    wrapMode: Label.NoWrap
                    fontSizeMode: Label.HorizontalFit
                    horizontalAlignment: Label.AlignHCenter
                    textFormat: Text.PlainText
                    text: getText()
                }

                Item {
                    id: diskDetailsItem
                    objectName: "diskDetailsItem"
                    readonly property int statusIconWidth: 30

                    anchors.left: diskIconLabel.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: diskIconLabel.verticalCenter
                    width: 266
                    height: 50

                    ColumnLayout {
                        id: diskDetailsColumnLayout
                        objectName: "diskDetailsColumnLayout"

                        function getHeight() {
                            let height = diskDetailsItem.height
                            if (!firstLineDiskDetailsLabel.visible)
                                height -= firstLineDiskDetailsLabel.Layout.preferredHeight
                            if (!diskProgressAndIconRowLayout.visible)
                                height -= diskProgressAndIconRowLayout.Layout.preferredHeight
                            return height
                        }

                        anchors.left: parent.left
                        anchors.leftMargin: 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: diskDetailsItem.width - diskDetailsItem.statusIconWidth
                        height: getHeight()
                        spacing: 3

                        Label {
                            id: firstLineDiskDetailsLabel
                            objectName: "firstLineDiskDetailsLabel"
                            Layout.preferredWidth: diskDetailsColumnLayout.width
                            Layout.preferredHeight: 14
                            Layout.margins: 1
                            visible: !(page.recordInfoModuleItem.isRecording() || page.recordInfoModuleItem.isWritingToDisk()
                                       || page.recordInfoModuleItem.isWaitingAndPeriodicAndSingleFileRecording())
                            //: Above the name of the next file that a recording will write
                            text: qsTr("Next file:")
                        }

                        Label {
                            id: secondLineDiskDetailsLabel
                            objectName: "secondLineDiskDetailsLabel"

                            // Flipped by the root whenever the next
                            // file may have changed: the preview is a
                            // call that announces nothing.
                            property bool forceEvaluateKludge: false

                            function safeGetFilename() {
                                const item = page.recordInfoModuleItem
                                const document = item.documentModel
                                if (!document || !item.backend)
                                    return ""
                                if (item.isWaitingAndPeriodicAndSeparateFilesRecordingAndMemory())
                                    return item.backend.nextVideoFileBaseNamePreview(document)
                                if (item.isRecording() || item.isWritingToDisk()
                                        || item.isWaitingAndPeriodicAndSingleFileRecording())
                                    return item.backend.fileNameFromFullPath(
                                                String(item.recordObject().status.filename ?? ""))
                                return forceEvaluateKludge ? item.backend.nextVideoFileBaseNamePreview(document)
                                                           : item.backend.nextVideoFileBaseNamePreview(document)
                            }

                            Layout.preferredHeight: 14
                            Layout.preferredWidth: diskDetailsColumnLayout.width
                            Layout.margins: 1
                            elide: Label.ElideMiddle
                            wrapMode: Label.NoWrap
                            fontSizeMode: Label.Fit
                            textFormat: Text.PlainText
                            text: safeGetFilename()
                        }

                        RowLayout {
                            id: diskProgressAndIconRowLayout
                            objectName: "diskProgressAndIconRowLayout"

                            function getVisible() {
                                return page.recordInfoModuleItem.isRecording() || page.recordInfoModuleItem.isWritingToDisk()
                            }

                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredHeight: 14
                            Layout.margins: 1
                            spacing: 8
                            visible: getVisible()

                            BorderedProgressBar {
                                id: diskProgressBar
                                objectName: "diskProgressBar"

                                function safeGetValue() {
                                    const record = page.recordInfoModuleItem.recordObject()
                                    if (!record || !record.status)
                                        return 0
                                    const code = record.status.status
                                    const fraction = page.recordInfoModuleItem.finiteFraction
                                    if (code === RecordStatusModel.WRITING)
                                        return fraction(record.status.writeProgress)
                                    const toMemory = !!record.settings
                                            && record.settings.recordMode === RecordSettingsModel.TO_MEMORY
                                    if (code === RecordStatusModel.RECORDING && !toMemory)
                                        return fraction(record.status.acquireProgress)
                                    return 0
                                }
                                function safeGetIndeterminate() {
                                    const record = page.recordInfoModuleItem.recordObject()
                                    if (!record || !record.status)
                                        return true
                                    const code = record.status.status
                                    if (code === RecordStatusModel.WRITING)
                                        return false
                                    if (code === RecordStatusModel.RECORDING) {
                                        const stop = record.settings ? record.settings.stopCondition : -1
                                        return stop !== RecordSettingsModel.STOP_NUM_FRAMES
                                                && stop !== RecordSettingsModel.STOP_DURATION
                                    }
                                    return true
                                }

                                Layout.fillWidth: true
                                Layout.preferredHeight: 14
                                Layout.topMargin: 1
                                Layout.alignment: Qt.AlignVCenter
                                value: safeGetValue()
                                indeterminate: safeGetIndeterminate()
                            }

                            Label {
                                id: diskProgressPercentageLabel
                                objectName: "diskProgressPercentageLabel"

                                function getText() {
                                    return diskProgressBar.indeterminate ? page.recordInfoModuleItem.notAvailableTranslatedString
                                                                         : page.recordInfoModuleItem.percentText(diskProgressBar.value)
                                }

                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 16
                                Layout.alignment: Qt.AlignVCenter
                                horizontalAlignment: Label.AlignHCenter
                                textFormat: Text.PlainText
                                text: getText()
                            }
                        }

                        Rectangle {
                            Layout.fillHeight: true
                            color: "transparent"
                        }
                    }

                    RecordInfoProgressItemIcon {
                        id: diskStatusIcon
                        objectName: "diskStatusIcon"
                        anchors.left: diskDetailsColumnLayout.right
                        anchors.leftMargin: 0
                        anchors.verticalCenter: diskDetailsColumnLayout.verticalCenter
                        anchors.verticalCenterOffset: 10
                        visible: diskProgressAndIconRowLayout.getVisible()
                        inProgress: !diskProgressBar.indeterminate
                        error: false
                    }
                }
            }
        }

        // ---- period headers ----

        Rectangle {
            objectName: "dashboardBottomDivider"
            Layout.preferredHeight: 1
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            color: page.recordInfoModuleItem.perimeterColor
            border.width: 0
        }

        GridLayout {
            id: periodicHeaderGridLayout
            objectName: "periodicHeaderGridLayout"
            columns: 3
            rows: 1
            visible: tableStatsGridLayout.periodicColumns
            Layout.topMargin: 2
            Layout.leftMargin: 10
            Layout.preferredWidth: page.recordInfoColumnLayout.secondColumnWidth
            // Within the column: a row wider than the column
            // would widen every other row of it, so that the
            // header's coming and going laid out and drew the
            // whole page again instead of moving what is below.
            Layout.maximumWidth: dashboardColumnLayout.width - Layout.leftMargin
            Layout.preferredHeight: 20

            Rectangle {
                Layout.preferredWidth: dashboardColumnLayout.tableFirstColumnWidth
                color: "transparent"
            }
            Label {
                objectName: "thisPeriodHeaderLabel"
                Layout.preferredWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                font.bold: true
                horizontalAlignment: Label.AlignHCenter
                //: The values of the current period of the recording
                text: qsTr("This Period")
            }
            Label {
                objectName: "allPeriodsHeaderLabel"
                Layout.preferredWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                font.bold: true
                horizontalAlignment: Label.AlignHCenter
                //: The values summed over all periods of the recording
                text: qsTr("All Periods")
            }
        }

        // ---- statistics ----

        GridLayout {
            id: tableStatsGridLayout
            objectName: "tableStatsGridLayout"

            // Whether the table has the period columns (and the
            // header above it shows): read once here, so that a
            // switch evaluates the predicate once, not per cell.
            readonly property bool periodicColumns: page.recordInfoModuleItem.isPeriodic()

            function getSecondColumnWidth() {
                return periodicColumns ? dashboardColumnLayout.tableRestOfColumnsWidth
                                       : 2 * dashboardColumnLayout.tableRestOfColumnsWidth
            }
            function status() {
                return page.recordInfoModuleItem.recordObject().status
            }
            // The root object's formatting, while there is one.
            function formats(shows) {
                return shows && page.recordInfoModuleItem.backend ? page.recordInfoModuleItem.backend : null
            }
            function timeText(shows, name) {
                const backend = formats(shows)
                return backend ? backend.convertDateTimeToLocaleTimeString(status()[name])
                               : page.recordInfoModuleItem.notAvailableTranslatedString
            }
            function dateText(shows, name) {
                const backend = formats(shows)
                return backend ? backend.convertDateTimeToLocaleDateString(status()[name]) : ""
            }
            function durationText(name) {
                const backend = formats(page.recordInfoModuleItem.hasRecorded())
                return backend ? backend.convertTimeToFriendlyString(status()[name], false)
                               : page.recordInfoModuleItem.notAvailableTranslatedString
            }
            // Counts in plain digits.
            function countText(name) {
                if (!page.recordInfoModuleItem.hasRecorded())
                    return page.recordInfoModuleItem.notAvailableTranslatedString
                const value = Number(status()[name])
                return isFinite(value) ? value.toFixed(0) : page.recordInfoModuleItem.notAvailableTranslatedString
            }
            // The recorder's unsigned count read in C++: every
            // 64-bit value exact, all bits set for no count.
            function droppedText(name) {
                const backend = formats(page.recordInfoModuleItem.hasRecorded())
                if (!backend)
                    return page.recordInfoModuleItem.notAvailableTranslatedString
                const digits = backend.recordDroppedFramesText(status(), name)
                return digits !== "" ? digits : page.recordInfoModuleItem.notAvailableTranslatedString
            }
            function ratesText(name) {
                if (!page.recordInfoModuleItem.hasRecorded())
                    return page.recordInfoModuleItem.notAvailableTranslatedString
                return page.recordInfoModuleItem.streamRatesText(name) ?? ""
            }

            readonly property int firstColumnWidth: dashboardColumnLayout.tableFirstColumnWidth
            readonly property int restColumnWidth: dashboardColumnLayout.tableRestOfColumnsWidth

            columns: 3
            rowSpacing: 7
            Layout.preferredWidth: dashboardColumnLayout.width - 10
            Layout.fillHeight: true
            Layout.leftMargin: 10

            StatsName { Layout.row: 0; text: qsTr("Start Time:") }
            StatsTimeCell {
                id: startTimeCurrentCell
                Layout.row: 0
                Layout.column: 1
                cellWidth: tableStatsGridLayout.getSecondColumnWidth()
                timeObjectName: "startTimeCurrentLabel"
                dateObjectName: "startTimeDateCurrentLabel"
                timeText: tableStatsGridLayout.timeText(page.recordInfoModuleItem.hasRecorded(), "startTime")
                dateText: tableStatsGridLayout.dateText(page.recordInfoModuleItem.hasRecorded(), "startTime")
            }
            StatsTimeCell {
                id: startTimePeriodicCell
                Layout.row: 0
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                cellWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                timeObjectName: "startTimePeriodicLabel"
                dateObjectName: "startTimeDatePeriodicLabel"
                timeText: tableStatsGridLayout.timeText(page.recordInfoModuleItem.hasRecorded(), "periodicStartTime")
                dateText: tableStatsGridLayout.dateText(page.recordInfoModuleItem.hasRecorded(), "periodicStartTime")
            }

            StatsName { Layout.row: 1; text: qsTr("End Time:") }
            StatsTimeCell {
                id: endTimeCurrentCell
                Layout.row: 1
                Layout.column: 1
                cellWidth: tableStatsGridLayout.getSecondColumnWidth()
                timeObjectName: "endTimeCurrentLabel"
                dateObjectName: "endTimeDateCurrentLabel"
                timeText: tableStatsGridLayout.timeText(page.recordInfoModuleItem.isDoneOrWaiting(), "endTime")
                dateText: tableStatsGridLayout.dateText(page.recordInfoModuleItem.isDoneOrWaiting(), "endTime")
            }
            StatsTimeCell {
                id: endTimePeriodicCell
                Layout.row: 1
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                cellWidth: dashboardColumnLayout.tableRestOfColumnsWidth
                timeObjectName: "endTimePeriodicLabel"
                dateObjectName: "endTimeDatePeriodicLabel"
                timeText: tableStatsGridLayout.timeText(page.recordInfoModuleItem.isDone(), "periodicEndTime")
                dateText: tableStatsGridLayout.dateText(page.recordInfoModuleItem.isDone(), "periodicEndTime")
            }

            StatsName { Layout.row: 2; text: qsTr("Duration:") }
            StatsValue {
                objectName: "durationCurrentLabel"
                Layout.row: 2
                Layout.column: 1
                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                text: tableStatsGridLayout.durationText("totalDuration")
            }
            StatsValue {
                objectName: "durationPeriodicLabel"
                Layout.row: 2
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                text: tableStatsGridLayout.durationText("periodicTotalDuration")
            }

            StatsName {
                objectName: "periodCountNameLabel"
                Layout.row: 4
                visible: tableStatsGridLayout.periodicColumns
                text: qsTr("Period Count:")
            }
            StatsValue {
                objectName: "periodCountCurrentLabel"
                Layout.row: 4
                Layout.column: 1
                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                visible: tableStatsGridLayout.periodicColumns
                text: tableStatsGridLayout.countText("periodicSamplesAcquired")
            }
            StatsValue {
                objectName: "periodCountPeriodicLabel"
                Layout.row: 4
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                text: page.recordInfoModuleItem.hasRecorded() && tableStatsGridLayout.status().periodicManualStop === true
                      //: The periodic recording ends only when the user stops it
                      ? qsTr("Manual Stop") : tableStatsGridLayout.countText("periodicNumSamples")
            }

            StatsName { objectName: "framesAcquiredNameLabel"; Layout.row: 5; text: qsTr("Frames Acquired:") }
            StatsValue {
                objectName: "framesAcquiredCurrentLabel"
                Layout.row: 5
                Layout.column: 1
                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                text: tableStatsGridLayout.countText("totalFramesAcquired")
            }
            StatsValue {
                objectName: "framesAcquiredPeriodicLabel"
                Layout.row: 5
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                text: tableStatsGridLayout.countText("periodicTotalFramesAcquired")
            }

            StatsName { Layout.row: 6; text: qsTr("Frames Dropped:") }
            StatsValue {
                objectName: "framesDroppedCurrentLabel"
                Layout.row: 6
                Layout.column: 1
                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                text: tableStatsGridLayout.droppedText("droppedFrames")
            }
            StatsValue {
                objectName: "framesDroppedPeriodicLabel"
                Layout.row: 6
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                text: tableStatsGridLayout.droppedText("periodicDroppedFrames")
            }

            StatsName { Layout.row: 7; text: qsTr("Average Frame Rate (Hz):") }
            StatsValue {
                objectName: "frameRateCurrentLabel"
                Layout.row: 7
                Layout.column: 1
                Layout.preferredWidth: tableStatsGridLayout.getSecondColumnWidth()
                text: tableStatsGridLayout.ratesText("frameRate")
            }
            StatsValue {
                objectName: "frameRatePeriodicLabel"
                Layout.row: 7
                Layout.column: 2
                visible: tableStatsGridLayout.periodicColumns
                text: tableStatsGridLayout.ratesText("periodicFrameRate")
            }

            Rectangle {
                objectName: "tableStatsSeparator"
                Layout.row: 8
                Layout.column: 0
                Layout.columnSpan: tableStatsGridLayout.periodicColumns ? 3 : 2
                Layout.preferredHeight: 1
                Layout.fillWidth: true
                Layout.rightMargin: 10
                color: page.recordInfoModuleItem.perimeterColor
                border.width: 0
            }
        }

        // ---- memory ----

        GridLayout {
            id: memoryUsageGridLayout
            objectName: "memoryUsageGridLayout"

            // The computer's memory for recording; the root
            // model's, reporting 0 GiB throughout here.
            property QtObject memoryBudget: page.recordInfoModuleItem.backend && page.recordInfoModuleItem.backend.corvixModel
                                            ? page.recordInfoModuleItem.backend.corvixModel.recordMemoryLimit : null

            readonly property bool hasStatus: page.recordInfoModuleItem.recordStatusExists()
            readonly property double totalGiB: budgetValue("totalGiB")
            readonly property double pretriggerGiB: statusValue("pretriggerMemoryUsedGiB")
            readonly property double recordingGiB: {
                const record = page.recordInfoModuleItem.recordObject()
                return statusValue(record && record.recording === true ? "memoryUsedGiB"
                                                                       : "expectedMemoryUsageGiB")
            }
            readonly property double posttriggerGiB: statusValue("expectedPosttriggerMemoryUsageGiB")
            readonly property double usableGiB: budgetValue("usableGiB") + pretriggerGiB
            readonly property double inUseGiB: budgetValue("inUseGiB") - pretriggerGiB
            readonly property double safetyGiB: budgetValue("safetyGiB")
            readonly property bool enough: hasStatus
                                           && page.recordInfoModuleItem.recordObject().status.enoughMemoryToRecord !== false
            readonly property color notEnoughColor: "#800000"

            function statusValue(name) {
                return page.recordInfoModuleItem.recordStatusExists()
                        ? Number(page.recordInfoModuleItem.recordObject().status[name]) : 0
            }
            function budgetValue(name) {
                return memoryBudget ? Number(memoryBudget[name]) : 0
            }
            // The width that stands for that amount: within the
            // bar, none for a total or an amount that gives no
            // finite width.
            function segmentWidth(amount) {
                const total = totalGiB
                if (!isFinite(total) || total <= 0)
                    return 0
                const width = memoryBarItem.width * amount / total
                return isFinite(width) ? Math.min(Math.max(width, 0), memoryBarItem.width) : 0
            }
            // Two decimals after a point in every locale.
            function figure(value) {
                return Number(value).toFixed(2)
            }

            columns: 6
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20

            Item {
                id: memoryBarItem
                objectName: "memoryBarItem"
                Layout.columnSpan: 6
                Layout.fillWidth: true
                Layout.preferredHeight: 24

                MemorySegment {
                    objectName: "memoryTrackSegment"
                    implicitWidth: 200
                    width: memoryBarItem.width
                    color: "#48484F"
                }
                MemorySegment {
                    objectName: "memoryUsableSegment"
                    width: memoryUsageGridLayout.hasStatus
                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.usableGiB) : 0
                    color: "#436743"
                }
                MemorySegment {
                    id: memoryRecordingSegment
                    objectName: "memoryRecordingSegment"
                    width: memoryUsageGridLayout.hasStatus
                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.recordingGiB
                                                                + memoryUsageGridLayout.pretriggerGiB) : 0
                    color: !memoryUsageGridLayout.hasStatus ? "transparent"
                                                             : memoryUsageGridLayout.enough ? "#009E0F"
                                                                                            : memoryUsageGridLayout.notEnoughColor
                }
                MemorySegment {
                    objectName: "memoryPretriggerSegment"
                    width: memoryUsageGridLayout.hasStatus
                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.pretriggerGiB) : 0
                    color: !memoryUsageGridLayout.hasStatus ? "transparent"
                                                             : memoryUsageGridLayout.enough ? "#E06666"
                                                                                            : memoryUsageGridLayout.notEnoughColor
                }
                // Its right end on the recording's.
                MemorySegment {
                    objectName: "memoryPosttriggerSegment"
                    x: memoryUsageGridLayout.hasStatus ? Math.max(0, memoryRecordingSegment.width - width) : 0
                    width: memoryUsageGridLayout.hasStatus
                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.posttriggerGiB) : 0
                    color: !memoryUsageGridLayout.hasStatus ? "transparent"
                                                             : memoryUsageGridLayout.enough ? "#2B78E4"
                                                                                            : memoryUsageGridLayout.notEnoughColor
                }
                MemorySegment {
                    objectName: "memoryInUseSegment"
                    x: memoryBarItem.width - width
                    width: memoryUsageGridLayout.hasStatus
                           ? memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.inUseGiB) : 0
                    color: "#9999FF"
                }
                MemorySegment {
                    objectName: "memorySafetySegment"
                    x: memoryBarItem.width - width
                    width: memoryUsageGridLayout.segmentWidth(memoryUsageGridLayout.safetyGiB)
                    color: "#FF9900"
                }
            }

            MemoryDot { color: "#E06666" }
            MemoryLegendLabel {
                objectName: "pretriggerLegendLabel"
                text: memoryUsageGridLayout.hasStatus
                      ? qsTr("Pre-trigger: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.pretriggerGiB)) : ""
            }
            MemoryDot { color: "#009E0F" }
            MemoryLegendLabel {
                objectName: "recordingLegendLabel"
                text: memoryUsageGridLayout.hasStatus
                      ? qsTr("Recording: %1 GB").arg(memoryUsageGridLayout.figure(
                                                         memoryUsageGridLayout.recordingGiB - memoryUsageGridLayout.posttriggerGiB)) : ""
            }
            MemoryDot { color: "#2B78E4" }
            MemoryLegendLabel {
                objectName: "posttriggerLegendLabel"
                text: memoryUsageGridLayout.hasStatus
                      ? qsTr("Post-trigger: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.posttriggerGiB)) : ""
            }
            MemoryDot { color: "#436743" }
            MemoryLegendLabel {
                objectName: "usableLegendLabel"
                text: memoryUsageGridLayout.hasStatus
                      ? qsTr("Usable: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.usableGiB)) : ""
            }
            MemoryDot { color: "#9999FF" }
            MemoryLegendLabel {
                objectName: "inUseLegendLabel"
                text: memoryUsageGridLayout.hasStatus
                      ? qsTr("In Use: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.inUseGiB)) : ""
            }
            MemoryDot { color: "#FF9900" }
            MemoryLegendLabel {
                objectName: "safetyLegendLabel"
                text: qsTr("Safety: %1 GB").arg(memoryUsageGridLayout.figure(memoryUsageGridLayout.safetyGiB))
            }
        }

        Rectangle {
            objectName: "dashboardFiller"
            color: "transparent"
            border.width: 0
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
        }
    }

    // ---- the Dashboard's pieces ---------------------------------------------

    // A row name of the statistics table, in its first column.
    component StatsName: Label {
        Layout.column: 0
        Layout.preferredWidth: parent ? parent.firstColumnWidth : 0
        verticalAlignment: Label.AlignVCenter
        textFormat: Text.PlainText
    }

    // A value of the statistics table; the width of a period column unless
    // it says otherwise.
    component StatsValue: Label {
        Layout.preferredWidth: parent ? parent.restColumnWidth : 0
        horizontalAlignment: Label.AlignHCenter
        verticalAlignment: Label.AlignVCenter
        textFormat: Text.PlainText
    }

    // A moment: its time over its date, the date 2 pixels smaller and shown
    // only with a text. The cell keeps two lines' height either way (an
    // empty label still measures one line).
    component StatsTimeCell: ColumnLayout {
        id: timeCell
        property int cellWidth: 0
        property string timeText: ""
        property string dateText: ""
        property string timeObjectName: ""
        property string dateObjectName: ""
        readonly property alias timeLabel: timeLine
        readonly property alias dateLabel: dateLine

        spacing: 2
        Layout.preferredWidth: cellWidth
        Layout.preferredHeight: timeLine.contentHeight + timeLine.topPadding + timeLine.bottomPadding
                                + dateLine.contentHeight + dateLine.topPadding + dateLine.bottomPadding + spacing

        Label {
            id: timeLine
            objectName: timeCell.timeObjectName
            Layout.preferredWidth: timeCell.cellWidth
            horizontalAlignment: Label.AlignHCenter
            verticalAlignment: Label.AlignVCenter
            textFormat: Text.PlainText
            text: timeCell.timeText
        }
        Label {
            id: dateLine
            objectName: timeCell.dateObjectName
            Layout.preferredWidth: timeCell.cellWidth
            font.pixelSize: timeLine.font.pixelSize - 2
            horizontalAlignment: Label.AlignHCenter
            verticalAlignment: Label.AlignVCenter
            visible: text !== ""
            textFormat: Text.PlainText
            text: timeCell.dateText
        }
    }

    // A part of the memory bar, 8 high in the bar's middle; none drawn
    // without a width.
    component MemorySegment: Rectangle {
        implicitHeight: 8
        height: implicitHeight
        radius: 4
        y: parent ? parent.height / 2 - height / 2 : 0
        visible: width > 0
        border.width: 0
    }

    component MemoryDot: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        border.width: 0
    }

    component MemoryLegendLabel: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
    }
}
