pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.Corvix
import com.zylo.qorir as Qorir
import com.zylo.qorcamui
import com.zylo.qorui
import "BadPixelDetection.js" as BadPixelDetection

// The last step of a correction run: how it ended, the bad pixels found per
// preset, and switches that put the new correction, the bad-pixel
// replacement and the bad-pixel map display into force on the document.
// Everything shown is a binding over the models given; the page keeps
// nothing of its own. A document without a camera (a recording) has no
// correction model and gets a blank page.
ColumnLayout {
    id: form

    required property Backend backend
    required property ImageryViewModuleModel imageryViewModuleModel
    required property Qorir.DocumentModel documentModel

    readonly property UserCorrectionWindowModel userCorrectionWindowModel: imageryViewModuleModel
                                                                           ? imageryViewModuleModel.userCorrectionWindowModel
                                                                           : null
    readonly property UserCorrectionModel corrModel: documentModel?.realtime?.userCorrection ?? null
    readonly property int designedWidth: width
    readonly property int tableWidth: designedWidth - 40
    readonly property int tableHeight: 400
    readonly property int headerFontPixelSize: 18
    readonly property int fontPixelSize: 14
    readonly property int reportRowHeight: 30
    readonly property int titleColumnWidth: 200
    readonly property int titleLeftMargin: 10
    readonly property int subtitleLeftMargin: 20
    readonly property int dataColumnsWidth: 130
    readonly property int squishPixelCountAndPercentageSlightly: 12
    readonly property color darkerBackground: Qt.darker(ZyloColors.cameraBarBackgroundColor, 2)
    readonly property string reportFileTranslatableText: qsTr("Report files") + " (*.html)"

    // The data cells of rows 2 to 9 line up with the values inside row 1's
    // darker cell.
    readonly property int insetWidth: dataColumnsWidth - squishPixelCountAndPercentageSlightly
    readonly property int insetMargin: squishPixelCountAndPercentageSlightly / 2

    readonly property bool succeeded: corrModel?.nucResult === UserCorrectionModel.SUCCESS
    readonly property bool factoryListFailed: corrModel?.nucResult === UserCorrectionModel.FAILED_TO_DOWNLOAD_FACTORY_BPL
    readonly property bool framesFailed: corrModel?.nucResult === UserCorrectionModel.FAILED_TO_ACQUIRE_FRAMES

    anchors.fill: parent

    function anyBadPixelDetectionPerformed() {
        return BadPixelDetection.anyPerformed(corrModel)
    }

    // A count as the camera gave it: decimal digits, no group separators.
    function countText(count) {
        return String(Math.trunc(Number(count ?? 0)))
    }

    // The share of the frame's pixels, two decimals, never localised. A
    // frame of no pixels has no share: "N/A" rather than a division by 0.
    function percentText(count) {
        const pixels = Number(corrModel?.numPixels ?? 0)
        if (!(pixels > 0))
            return "(" + qsTr("N/A", "No share of the frame's pixels: the frame size is unknown") + ")"
        return "(" + (Number(count ?? 0) / pixels * 100).toFixed(2) + "%)"
    }

    // A count at the left of its cell, its share of the frame at the right.
    component CountCell: RowLayout {
        id: countCell
        required property int count
        spacing: 0

        Text {
            objectName: "countText"
            font.pixelSize: form.fontPixelSize
            color: "white"
            elide: Text.ElideNone
            wrapMode: Text.NoWrap
            text: form.countText(countCell.count)
        }
        Item {
            Layout.fillWidth: true
        }
        Text {
            objectName: "percentText"
            font.pixelSize: form.fontPixelSize
            color: "white"
            elide: Text.ElideNone
            wrapMode: Text.NoWrap
            text: form.percentText(countCell.count)
        }
    }

    // A low and a high count.
    component PairCell: Text {
        id: pairCell
        required property int low
        required property int high
        Layout.preferredWidth: form.insetWidth
        Layout.preferredHeight: form.reportRowHeight
        Layout.leftMargin: form.insetMargin
        font.pixelSize: form.fontPixelSize
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        text: form.countText(low) + " / " + form.countText(high)
    }

    // A row title in the column at the left.
    component Subtitle: Text {
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredHeight: form.reportRowHeight
        Layout.leftMargin: form.subtitleLeftMargin
        font.pixelSize: form.fontPixelSize
        color: "white"
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    // A title on a darker band.
    component TitleBand: Rectangle {
        id: band
        property alias title: bandTitle.text
        Layout.column: 0
        Layout.fillWidth: true
        Layout.preferredHeight: form.reportRowHeight
        color: form.darkerBackground

        Text {
            id: bandTitle
            anchors.left: parent.left
            anchors.leftMargin: form.titleLeftMargin
            anchors.verticalCenter: parent.verticalCenter
            width: form.titleColumnWidth
            font.pixelSize: form.fontPixelSize
            color: "white"
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
        }
    }

    // ---- How the run ended ---------------------------------------------------

    Item {
        objectName: "topFiller"
        Layout.fillHeight: true
        visible: !form.anyBadPixelDetectionPerformed()
                 || (form.corrModel?.nucState === UserCorrectionModel.DONE && (form.factoryListFailed || form.framesFailed))
    }

    Text {
        objectName: "acquisitionCompleteText"
        Layout.preferredWidth: form.designedWidth
        Layout.topMargin: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: form.headerFontPixelSize
        color: "white"
        visible: form.succeeded
        text: qsTr("Acquisition complete.", "The correction run ended well")
    }
    Text {
        objectName: "processFailedText"
        Layout.preferredWidth: form.designedWidth
        Layout.topMargin: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: form.headerFontPixelSize
        color: ZyloColors.zyloAccentOrange
        visible: form.factoryListFailed || form.framesFailed
        text: qsTr("The correction process failed.", "The correction run ended without a correction")
    }
    Text {
        objectName: "checkImageryViewText"
        Layout.preferredWidth: form.designedWidth
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: form.headerFontPixelSize
        color: "white"
        visible: form.succeeded
        text: qsTr("Check the Imagery View to see the corrected image.", "After a run that ended well")
    }
    Text {
        objectName: "factoryListFailedText"
        Layout.preferredWidth: form.designedWidth
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: form.headerFontPixelSize
        color: ZyloColors.zyloAccentOrange
        visible: form.factoryListFailed
        text: qsTr("Unable to download factory Bad Pixel List.", "Why the correction run failed")
    }
    Text {
        objectName: "framesFailedText"
        Layout.preferredWidth: form.designedWidth
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: form.headerFontPixelSize
        color: ZyloColors.zyloAccentOrange
        visible: form.framesFailed
        text: qsTr("Unable to acquire frames.", "Why the correction run failed")
    }
    Text {
        objectName: "noDetectionText"
        Layout.preferredWidth: form.designedWidth
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: form.fontPixelSize
        color: "white"
        visible: !form.anyBadPixelDetectionPerformed() && form.succeeded
        text: qsTr("(Bad Pixel Detection not performed)", "After a run that looked for no bad pixels")
    }

    // ---- The bad pixels found, one column per preset -------------------------

    Item {
        id: reportBox
        objectName: "reportBox"
        Layout.preferredWidth: form.tableWidth
        Layout.preferredHeight: form.tableHeight
        Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
        visible: form.anyBadPixelDetectionPerformed() && form.succeeded

        Rectangle {
            id: borderReportRectangle
            objectName: "borderReportRectangle"
            anchors.top: parent.top
            anchors.left: parent.left
            width: form.tableWidth
            height: form.tableHeight - saveReportButton.height
            color: "transparent"
            border.width: 2
            border.color: ZyloColors.cameraBarForegroundColor
            radius: 3

            GridLayout {
                id: reportGrid
                objectName: "reportGrid"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 10
                width: form.tableWidth - anchors.margins * 2
                height: parent.height - anchors.margins * 2
                rowSpacing: 3
                // However many presets the camera reports, the cells stay
                // inside the box.
                clip: true

                readonly property bool showAd: !!form.corrModel?.detectADBadPixels
                                               && !!form.corrModel?.canDetectADBadPixels
                readonly property bool twoSources: !!form.corrModel?.haveSourceTwo
                readonly property bool showGain: !!form.corrModel?.detectGainBadPixels
                                                 && !!form.corrModel?.canDetectGainBadPixels
                readonly property bool showTwinkling: !!form.corrModel?.detectTwinklingPixels
                                                      && !!form.corrModel?.canDetectTwinklingPixels
                // The run's per-preset records, in list order; made anew
                // whenever the model hands over another list.
                readonly property var presets: {
                    const list = form.corrModel?.nucPresets ?? null
                    const records = []
                    for (let row = 0; list && row < list.rowCount(); ++row)
                        records.push(list.at(row))
                    return records
                }

                TitleBand {
                    objectName: "totalTitle"
                    Layout.row: 1
                    title: form.userCorrectionWindowModel?.totalBadPixelsTxText ?? ""
                }
                Subtitle {
                    objectName: "existingTitle"
                    Layout.row: 2
                    text: form.userCorrectionWindowModel?.existingPlusFactoryTxText ?? ""
                }
                Subtitle {
                    objectName: "newTitle"
                    Layout.row: 3
                    text: form.userCorrectionWindowModel?.newTxText ?? ""
                }
                TitleBand {
                    id: classificationBand
                    objectName: "classificationBand"
                    Layout.row: 4
                    // Follows the presets as they come and go, so the band
                    // always reaches over the last column.
                    Layout.columnSpan: presetHeaderRepeater.count + 1
                    Layout.topMargin: 15
                    title: form.userCorrectionWindowModel?.badPixelClassificationTxText ?? ""
                }
                Subtitle {
                    objectName: "adTitle"
                    Layout.row: 5
                    visible: reportGrid.showAd
                    text: form.userCorrectionWindowModel?.adCountLowHighTxText ?? ""
                }
                Subtitle {
                    objectName: "firstSourceTitle"
                    Layout.row: 6
                    Layout.leftMargin: form.subtitleLeftMargin * 2
                    visible: reportGrid.showAd && reportGrid.twoSources
                    text: form.userCorrectionWindowModel?.firstSourceTxText ?? ""
                }
                Subtitle {
                    objectName: "secondSourceTitle"
                    Layout.row: 7
                    Layout.leftMargin: form.subtitleLeftMargin * 2
                    visible: reportGrid.showAd && reportGrid.twoSources
                    text: form.userCorrectionWindowModel?.secondSourceTxText ?? ""
                }
                Subtitle {
                    objectName: "responsivityTitle"
                    Layout.row: 8
                    visible: reportGrid.showGain
                    text: form.userCorrectionWindowModel?.responsivityLowHighTxText ?? ""
                }
                Subtitle {
                    objectName: "twinklerTitle"
                    Layout.row: 9
                    visible: reportGrid.showTwinkling
                    text: form.userCorrectionWindowModel?.twinklerPixelsTxText ?? ""
                }

                // Row 0: the column headings.
                Repeater {
                    id: presetHeaderRepeater
                    model: reportGrid.presets
                    delegate: Text {
                        required property int index
                        required property var modelData
                        objectName: "presetHeader"
                        Layout.row: 0
                        Layout.column: index + 1
                        Layout.preferredWidth: form.dataColumnsWidth
                        Layout.preferredHeight: form.reportRowHeight
                        Layout.bottomMargin: 2
                        font.pixelSize: form.fontPixelSize + 1
                        color: "white"
                        leftPadding: 3
                        rightPadding: 3
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        text: qsTr("Preset %1", "Column header on a report grid, camera preset. The argument is the preset number.")
                              .arg(form.countText(modelData?.preset))
                    }
                }
                // Row 1: all bad pixels, on the band's background.
                Repeater {
                    model: reportGrid.presets
                    delegate: Rectangle {
                        id: numBadPixelsDelegate
                        required property int index
                        required property var modelData
                        objectName: "totalCell"
                        Layout.row: 1
                        Layout.column: index + 1
                        Layout.preferredWidth: form.dataColumnsWidth
                        Layout.preferredHeight: form.reportRowHeight
                        color: form.darkerBackground

                        CountCell {
                            anchors.centerIn: parent
                            width: form.insetWidth
                            count: numBadPixelsDelegate.modelData?.numBadPixels ?? 0
                        }
                    }
                }
                // Row 2: the map the camera had and its factory list.
                Repeater {
                    model: reportGrid.presets
                    delegate: CountCell {
                        id: numExistingBadPixelsDelegate
                        required property int index
                        required property var modelData
                        objectName: "existingCell"
                        Layout.row: 2
                        Layout.column: index + 1
                        Layout.preferredWidth: form.insetWidth
                        Layout.maximumWidth: Layout.preferredWidth
                        Layout.preferredHeight: form.reportRowHeight
                        Layout.leftMargin: form.insetMargin
                        count: (numExistingBadPixelsDelegate.modelData?.numExistingBadPixels ?? 0)
                               + (numExistingBadPixelsDelegate.modelData?.numFactoryBadPixels ?? 0)
                    }
                }
                // Row 3: found by this run.
                Repeater {
                    model: reportGrid.presets
                    delegate: CountCell {
                        id: numNewBadPixelsDelegate
                        required property int index
                        required property var modelData
                        objectName: "newCell"
                        Layout.row: 3
                        Layout.column: index + 1
                        Layout.preferredWidth: form.insetWidth
                        Layout.maximumWidth: Layout.preferredWidth
                        Layout.preferredHeight: form.reportRowHeight
                        Layout.leftMargin: form.insetMargin
                        count: numNewBadPixelsDelegate.modelData?.numNewBadPixels ?? 0
                    }
                }
                // Rows 5 to 7: outside the A/D count limits, with one source
                // or per source.
                Repeater {
                    model: reportGrid.presets
                    delegate: PairCell {
                        required property int index
                        required property var modelData
                        objectName: "adCell"
                        Layout.row: 5
                        Layout.column: index + 1
                        visible: reportGrid.showAd && !reportGrid.twoSources
                        low: modelData?.numPixelsBelowADMinSrc1 ?? 0
                        high: modelData?.numPixelsAboveADMaxSrc1 ?? 0
                    }
                }
                Repeater {
                    model: reportGrid.presets
                    delegate: PairCell {
                        required property int index
                        required property var modelData
                        objectName: "firstSourceCell"
                        Layout.row: 6
                        Layout.column: index + 1
                        visible: reportGrid.showAd && reportGrid.twoSources
                        low: modelData?.numPixelsBelowADMinSrc1 ?? 0
                        high: modelData?.numPixelsAboveADMaxSrc1 ?? 0
                    }
                }
                Repeater {
                    model: reportGrid.presets
                    delegate: PairCell {
                        required property int index
                        required property var modelData
                        objectName: "secondSourceCell"
                        Layout.row: 7
                        Layout.column: index + 1
                        visible: reportGrid.showAd && reportGrid.twoSources
                        low: modelData?.numPixelsBelowADMinSrc2 ?? 0
                        high: modelData?.numPixelsAboveADMaxSrc2 ?? 0
                    }
                }
                // Row 8: outside the responsivity limits.
                Repeater {
                    model: reportGrid.presets
                    delegate: PairCell {
                        required property int index
                        required property var modelData
                        objectName: "responsivityCell"
                        Layout.row: 8
                        Layout.column: index + 1
                        visible: reportGrid.showGain
                        low: modelData?.numPixelsBelowGainMin ?? 0
                        high: modelData?.numPixelsAboveGainMax ?? 0
                    }
                }
                // Row 9: pixels that flicker.
                Repeater {
                    model: reportGrid.presets
                    delegate: CountCell {
                        id: numTwinklingPixelsDelegate
                        required property int index
                        required property var modelData
                        objectName: "twinklerCell"
                        Layout.row: 9
                        Layout.column: index + 1
                        Layout.preferredWidth: form.insetWidth
                        Layout.maximumWidth: Layout.preferredWidth
                        Layout.preferredHeight: form.reportRowHeight
                        Layout.leftMargin: form.insetMargin
                        visible: reportGrid.showTwinkling
                        count: numTwinklingPixelsDelegate.modelData?.numTwinklingPixels ?? 0
                    }
                }

                // Keeps the rows packed at the top of the box.
                Item {
                    Layout.row: 99
                    Layout.column: 0
                    Layout.fillHeight: true
                }
            }
        }

        Button {
            id: saveReportButton
            objectName: "saveReportButton"
            anchors.right: parent.right
            anchors.top: borderReportRectangle.bottom
            anchors.topMargin: 3
            leftPadding: 10
            rightPadding: 10
            text: qsTr("Save Report", "Asks for the file to save the bad-pixel report in")
            onClicked: {
                saveReportDialog.defaultName = form.userCorrectionWindowModel?.generateReportFilename() ?? ""
                saveReportDialog.open()
            }
        }
    }

    Item {
        objectName: "bottomFiller"
        Layout.fillHeight: true
    }

    // ---- What the document uses of the run ----------------------------------

    GridLayout {
        id: switchesGridLayout
        objectName: "switchesGridLayout"
        readonly property int switchColumnWidth: Layout.preferredWidth / 2

        Layout.preferredWidth: form.tableWidth - Layout.leftMargin - Layout.rightMargin
        Layout.leftMargin: 40
        Layout.rightMargin: Layout.leftMargin
        Layout.bottomMargin: 14
        Layout.alignment: Qt.AlignHCenter | Qt.AlignBottom
        visible: form.succeeded

        Switch {
            id: useCorrectionSwitch
            objectName: "useCorrectionSwitch"
            Layout.row: 0
            Layout.column: 0
            Layout.preferredWidth: switchesGridLayout.switchColumnWidth
            font.pixelSize: form.fontPixelSize
            visible: form.documentModel ? (form.documentModel.hasNucMask & form.documentModel.availablePresets) !== 0
                                        : false
            text: qsTr("Use Correction", "Switch: apply the new user correction to the live image")
            checked: form.documentModel ? form.documentModel.applyNuc : false
            onToggled: form.documentModel.applyNuc = checked
        }
        Switch {
            id: replaceBadPixelsSwitch
            objectName: "replaceBadPixelsSwitch"
            // Under "Use Correction" while that shows, else in its place.
            Layout.row: useCorrectionSwitch.visible ? 1 : 0
            Layout.column: 0
            Layout.preferredWidth: switchesGridLayout.switchColumnWidth
            font.pixelSize: form.fontPixelSize
            visible: form.anyBadPixelDetectionPerformed()
            text: qsTr("Use Bad Pixel Replacement", "Switch: replace the bad pixels found in the live image")
            checked: form.documentModel ? form.documentModel.applyBP : false
            onToggled: form.documentModel.applyBP = checked
        }
        // Keeps the third switch in its place whether one or two stand at
        // the left.
        Item {
            Layout.row: 0
            Layout.rowSpan: 2
            Layout.column: 1
            Layout.preferredWidth: 40
        }
        Switch {
            id: displayBadPixelsSwitch
            objectName: "displayBadPixelsSwitch"
            Layout.row: 0
            Layout.column: 2
            Layout.preferredWidth: switchesGridLayout.switchColumnWidth
            font.pixelSize: form.fontPixelSize
            visible: form.anyBadPixelDetectionPerformed()
            text: qsTr("Display Bad Pixel Map", "Switch: draw the bad pixels over the live image")
            checked: form.documentModel ? form.documentModel.showBadPixels : false
            onToggled: form.documentModel.showBadPixels = checked
        }
    }

    WidgetFileDialog {
        id: saveReportDialog
        objectName: "saveReportDialog"
        title: qsTr("Save Report File", "Title of the dialog that asks for the bad-pixel report's file")
        selectFolder: false
        selectMultiple: false
        selectExisting: false
        folder: form.backend ? form.backend.lastDirectoryOpened : ""
        nameFilters: [form.reportFileTranslatableText]
        selectedNameFilter: form.reportFileTranslatableText
        // The folder first, so that the next dialog starts there whatever
        // the report call does.
        onAccepted: {
            form.backend.lastDirectoryOpened = PathUtil.directoryFromFullPath(fileUrl)
            form.imageryViewModuleModel.userCorrectionWindowModel.saveBadPixelReport(fileUrl.toString())
        }
    }
}
