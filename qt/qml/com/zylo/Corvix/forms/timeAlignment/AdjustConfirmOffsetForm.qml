import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.Corvix as Corvix

// The second step of the time alignment: the infrared and the visible
// recording side by side, each stepped and slid alone until they show the
// same moment, then both played and stepped together by the offset that Set
// Offset takes from the frames on show, with the aligned (fused) picture as
// a third pane. Below, what each frame carries and the offsets, with their
// export. Zoom and maximized panes are the page's own and last as long as
// the window; everything else is the document's time alignment model.
Item {
    id: item

    required property DocumentModel documentModel
    required property var backend
    required property Corvix.GenericMessageDialog genericMessageDialog

    readonly property TimeAlignmentModel timeAlignment: documentModel ? documentModel.timeAlignment : null

    property int infoBreakoutHeight: 208
    property int infoBreakoutCenterSectionWidth: 186
    property int microsecondPrecision: 1
    property int primaryButtonFontAwesomePixelSize: 22
    property int windowHeaderHeight: 32
    property int topButtonWidth: 26
    property int topButtonHeight: 26
    property int textPixelSize: 14
    property int iconPixelSize: 20
    property int minimumTextSize: 11
    property bool showAlignedData: timeAlignment ? timeAlignment.wantFused : false
    property int alignWindowWidth: showAlignedData ? width / 3 - 10 : width / 2 - 10
    property int maximizedAlignWindowWidth: width - 16
    property string noValueIndicationString: "---"
    readonly property int irNumFrames: timeAlignment ? timeAlignment.irNumFrames : 0
    readonly property int visNumFrames: timeAlignment ? timeAlignment.visNumFrames : 0
    property bool eitherRecordingSourceHasFrames: irNumFrames > 0 || visNumFrames > 0
    //: A button's text: stop recording, or stop playing back.
    property string stopTxText: qsTr("Stop")
    //: Short for not available or not applicable.
    property string naTxText: qsTr("N/A")
    property string stepPreviousTxText: qsTr("Step to previous frame")
    property string stepNextTxText: qsTr("Step to next frame")
    readonly property TimeAlignmentFrameInfoModel irInfo: timeAlignment ? timeAlignment.irFrameInfo : null
    readonly property TimeAlignmentFrameInfoModel visInfo: timeAlignment ? timeAlignment.visFrameInfo : null
    property bool hasTLTimestampOffset: irInfo !== null && visInfo !== null && irInfo.hasTLTimestamp && visInfo.hasTLTimestamp
    property bool hasTLFrameCounterOffset: irInfo !== null && visInfo !== null && irInfo.hasTLFrameCounter
                                           && visInfo.hasTLFrameCounter
    property bool hasPCTimeOffset: irInfo !== null && visInfo !== null && irInfo.hasPCTimestamp && visInfo.hasPCTimestamp

    // A recording made from the wizard (live cameras only): its object, when
    // the document has one, says whether it runs.
    readonly property bool recording: documentModel && documentModel.record ? documentModel.record.recording === true : false
    readonly property bool playing: timeAlignment ? timeAlignment.playing : false
    // The panes' navigation bars, whose maximized flags the page follows.
    readonly property Corvix.AlignmentImageViewNavBar irNavBar: irAlignWindow.navBar
    readonly property Corvix.AlignmentImageViewNavBar visNavBar: visAlignWindow.navBar
    readonly property Corvix.AlignmentImageViewNavBar alignedNavBar: alignedAlignWindow.navBar
    readonly property bool irMaximized: irNavBar !== null && irNavBar.maximized
    readonly property bool visMaximized: visNavBar !== null && visNavBar.maximized
    readonly property bool alignedMaximized: alignedNavBar !== null && alignedNavBar.maximized
    readonly property bool anyPaneMaximized: irMaximized || visMaximized || alignedMaximized

    readonly property string microsecondsText: " \u00b5s"

    // A value of a frame as its box shows it.
    function frameValueText(info, has, text) {
        if (recording)
            return noValueIndicationString
        return info !== null && has ? text : naTxText
    }
    function timeOffsetText(has, value) {
        if (recording)
            return noValueIndicationString
        return has && isFinite(value)
                ? LocaleUtil.safeConvertFloatToLocaleString(value, microsecondPrecision) + microsecondsText
                : naTxText
    }

    // A frame step: a chevron that repeats while held.
    component StepButton: Button {
        id: stepButton
        property string glyph
        property int glyphPixelSize: item.primaryButtonFontAwesomePixelSize - 6
        property int glyphLeftPadding: 0
        property int glyphRightPadding: 0
        property string toolTipText
        implicitWidth: implicitHeight
        autoRepeat: true
        autoRepeatInterval: 300
        contentItem: Text {
            text: stepButton.glyph
            font.family: ZyloFonts.fontAwesome.name
            font.pixelSize: stepButton.glyphPixelSize
            leftPadding: stepButton.glyphLeftPadding
            rightPadding: stepButton.glyphRightPadding
            color: ZyloColors.cameraBarForegroundColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.timeout: 2000
        ToolTip.text: toolTipText
    }

    // The hourglass in a pane's place while a recording is made.
    component RecordingPlaceholder: Label {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        visible: item.recording
        text: "\uf254"
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: item.primaryButtonFontAwesomePixelSize * 2
        color: ZyloColors.cameraBarForegroundColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        background: Rectangle {
            color: "black"
            border.width: 0
        }
    }

    // One stream's own stepping: back, forward and a slider over its frames.
    component StreamStepRow: RowLayout {
        id: streamRow
        // (dir) and (frame) on the stream's model members.
        property var step: null
        property var jumpTo: null
        property int numFrames: 0
        property int frameNumber: 0
        Layout.fillWidth: true
        Layout.leftMargin: 6
        Layout.rightMargin: 6
        Layout.bottomMargin: 4
        spacing: 5
        enabled: !item.recording && numFrames > 0
        StepButton {
            objectName: "stepBackButton"
            glyph: "\uf053"
            glyphRightPadding: 1
            toolTipText: item.stepPreviousTxText
            onClicked: streamRow.step(-1)
        }
        StepButton {
            objectName: "stepForwardButton"
            glyph: "\uf054"
            glyphLeftPadding: 1
            toolTipText: item.stepNextTxText
            onClicked: streamRow.step(1)
        }
        Slider {
            objectName: "frameSlider"
            Layout.fillWidth: true
            from: 0
            to: streamRow.numFrames - 1
            value: streamRow.frameNumber
            onMoved: streamRow.jumpTo(Math.trunc(value))
        }
    }

    // A pane of the row: its navigation bar, its picture (the hourglass
    // while recording) and, for a stream, its own step row. The aligned
    // pane's bar carries the fusion choice, which goes to the model.
    component ImagePane: Rectangle {
        id: pane
        property string namePrefix
        property bool aligned: false
        property string title
        property bool imageryAvailable: false
        property var image
        property int numFrames: 0
        property int frameNumber: 0
        property var step: null
        property var jumpTo: null
        readonly property alias navBar: paneNavBar
        readonly property alias imageView: paneImageView

        color: "#111111"
        Layout.fillWidth: true
        Layout.fillHeight: true
        ColumnLayout {
            anchors.fill: parent
            Corvix.AlignmentImageViewNavBar {
                id: paneNavBar
                objectName: pane.namePrefix + "NavBar"
                Layout.preferredWidth: maximized ? item.maximizedAlignWindowWidth : item.alignWindowWidth
                Layout.preferredHeight: item.windowHeaderHeight
                imageView: paneImageView
                name: pane.title
                imageryAvailable: pane.imageryAvailable
                alignWindowWidth: item.alignWindowWidth
                maximizedWidth: item.maximizedAlignWindowWidth
                topButtonWidth: item.topButtonWidth
                topButtonHeight: item.topButtonHeight
                iconPixelSize: item.iconPixelSize
                showBlixOptions: pane.aligned
                fusionMode: pane.aligned && item.timeAlignment ? item.timeAlignment.fusionMode
                                                              : TimeAlignmentModel.FUSION_VISIBLE
                fusionBlend: pane.aligned && item.timeAlignment ? item.timeAlignment.fusionBlend : 0
                fusionAlpha: pane.aligned && item.timeAlignment ? item.timeAlignment.fusionAlpha : 0
                onFusionModeChanged: {
                    if (pane.aligned && item.timeAlignment)
                        item.timeAlignment.fusionMode = fusionMode
                }
                onFusionAlphaChanged: {
                    if (pane.aligned && item.timeAlignment)
                        item.timeAlignment.fusionAlpha = fusionAlpha
                }
                onFusionBlendChanged: {
                    if (pane.aligned && item.timeAlignment)
                        item.timeAlignment.fusionBlend = fusionBlend
                }
            }
            AlignmentImageView {
                id: paneImageView
                objectName: pane.namePrefix + "ImageView"
                property double zoomFactor: actualZoom >= 5.0 ? 0.5 : actualZoom >= 3.0 ? 0.2 : 0.1
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                Layout.bottomMargin: pane.aligned ? 4 : 0
                visible: !item.recording
                enabled: !paneNavBar.zoomEditInProgress
                image: pane.image
            }
            RecordingPlaceholder {}
            StreamStepRow {
                objectName: pane.namePrefix + "StepRow"
                visible: !pane.aligned
                numFrames: pane.numFrames
                frameNumber: pane.frameNumber
                step: pane.step
                jumpTo: pane.jumpTo
            }
        }
    }

    // A black box of the information row.
    component InfoBox: Rectangle {
        default property alias content: boxGrid.data
        property alias columns: boxGrid.columns
        Layout.preferredHeight: item.infoBreakoutHeight
        color: "black"
        border.width: 1
        GridLayout {
            id: boxGrid
            anchors.fill: parent
            anchors.margins: 6
        }
    }
    component InfoSpacer: Item {
        Layout.columnSpan: 2
        Layout.preferredHeight: 10
    }
    // A caption of a side box; the first fits its text to the space.
    component InfoCaption: Label {
        property bool fitted: false
        Layout.fillWidth: true
        elide: Text.ElideNone
        fontSizeMode: fitted ? Text.Fit : Text.FixedSize
        minimumPixelSize: item.minimumTextSize
    }
    // A value of a side box: text from the recording, shown as it is.
    component InfoValue: Label {
        textFormat: Text.PlainText
        elide: Text.ElideNone
    }
    component OffsetText: Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        RowLayout {
            objectName: "panesRow"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ImagePane {
                id: irAlignWindow
                objectName: "irAlignWindow"
                namePrefix: "ir"
                visible: !item.visMaximized && !item.alignedMaximized
                title: item.documentModel ? item.documentModel.alignment.irDisplayName : ""
                imageryAvailable: !item.recording && item.irNumFrames > 0
                image: item.timeAlignment ? item.timeAlignment.irImage : item.backend.dummyImage
                numFrames: item.irNumFrames
                frameNumber: item.timeAlignment ? item.timeAlignment.irFrameNumber : 0
                step: (dir) => item.timeAlignment.irStep(dir)
                jumpTo: (frame) => item.timeAlignment.irFrameNumber = frame
            }
            ImagePane {
                id: visAlignWindow
                objectName: "visAlignWindow"
                namePrefix: "vis"
                visible: !item.irMaximized && !item.alignedMaximized
                title: item.documentModel ? item.documentModel.alignment.visDisplayName : ""
                imageryAvailable: !item.recording && item.visNumFrames > 0
                image: item.timeAlignment ? item.timeAlignment.visImage : item.backend.dummyImage
                numFrames: item.visNumFrames
                frameNumber: item.timeAlignment ? item.timeAlignment.visFrameNumber : 0
                step: (dir) => item.timeAlignment.visStep(dir)
                jumpTo: (frame) => item.timeAlignment.visFrameNumber = frame
            }
            ImagePane {
                id: alignedAlignWindow
                objectName: "alignedAlignWindow"
                namePrefix: "aligned"
                aligned: true
                visible: !item.irMaximized && !item.visMaximized && item.showAlignedData
                //: The header of the pane of the aligned picture.
                title: qsTr("Aligned Image")
                imageryAvailable: !item.recording && item.irNumFrames > 0 && item.visNumFrames > 0
                image: item.timeAlignment ? item.timeAlignment.fusedImage : item.backend.dummyImage
            }
        }

        RowLayout {
            objectName: "playbackRow"
            Layout.fillWidth: true

            Button {
                objectName: "recordButton"
                visible: item.timeAlignment ? item.timeAlignment.isLive : false
                enabled: item.timeAlignment ? !item.playing : false
                contentItem: Text {
                    id: recordingIconText
                    objectName: "recordingIconText"
                    function safeGetText() {
                        if (!item.documentModel)
                            return ""
                        return item.recording ? "\uf28d" : "\uf111"
                    }
                    text: safeGetText()
                    color: "red"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: item.primaryButtonFontAwesomePixelSize
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    SequentialAnimation on color {
                        objectName: "recordingBlink"
                        loops: Animation.Infinite
                        alwaysRunToEnd: true
                        running: item.recording
                        ColorAnimation { from: "red"; to: ZyloColors.cameraBarForegroundColor; duration: 200 }
                        ColorAnimation { from: ZyloColors.cameraBarForegroundColor; to: "red"; duration: 500 }
                        PauseAnimation { duration: 800 }
                    }
                }
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                ToolTip.text: item.recording ? item.stopTxText : qsTr("Record")
                onClicked: {
                    if (item.recording)
                        item.documentModel.record.stop()
                    else
                        item.timeAlignment.record()
                }
            }
            StepButton {
                objectName: "alignedStepBackButton"
                glyph: "\uf053"
                glyphPixelSize: item.primaryButtonFontAwesomePixelSize - 3
                glyphRightPadding: 2
                toolTipText: item.stepPreviousTxText
                enabled: !item.recording && item.eitherRecordingSourceHasFrames
                onClicked: item.timeAlignment.alignedStep(-1)
            }
            Button {
                objectName: "playButton"
                enabled: !item.recording && item.eitherRecordingSourceHasFrames
                contentItem: Text {
                    objectName: "playButtonText"
                    text: item.playing ? "\uf04d" : "\uf04b"
                    color: item.playing ? "white" : ZyloColors.corvixAccentGreen
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: item.primaryButtonFontAwesomePixelSize
                    bottomPadding: 3
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.timeout: 2000
                ToolTip.text: item.playing ? item.stopTxText : qsTr("Play")
                onClicked: {
                    if (item.playing)
                        item.timeAlignment.stop()
                    else
                        item.timeAlignment.play()
                }
            }
            StepButton {
                objectName: "alignedStepForwardButton"
                glyph: "\uf054"
                glyphPixelSize: item.primaryButtonFontAwesomePixelSize - 3
                glyphLeftPadding: 2
                toolTipText: item.stepNextTxText
                enabled: !item.recording && item.eitherRecordingSourceHasFrames
                onClicked: item.timeAlignment.alignedStep(1)
            }
            Slider {
                objectName: "alignedFrameSlider"
                Layout.fillWidth: true
                enabled: !item.recording && item.eitherRecordingSourceHasFrames
                from: 0
                to: item.irNumFrames - 1
                value: item.timeAlignment ? item.timeAlignment.irFrameNumber : 0
                onMoved: item.timeAlignment.alignedJumpTo(Math.trunc(value))
            }
        }

        RowLayout {
            objectName: "informationRow"
            Layout.fillWidth: true
            Layout.preferredHeight: item.infoBreakoutHeight
            spacing: 8
            visible: !item.anyPaneMaximized
            enabled: !item.recording

            InfoBox {
                objectName: "irInfoBox"
                Layout.fillWidth: true
                columns: 2

                InfoCaption { fitted: true; text: qsTr("Transport Layer Time") }
                InfoValue {
                    objectName: "irTlTimeValue"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: item.frameValueText(item.irInfo, item.irInfo && item.irInfo.hasTLTimestamp,
                                              item.irInfo ? item.irInfo.tlTimestampString : "")
                }
                InfoCaption { text: qsTr("Transport Layer Frame") }
                InfoValue {
                    objectName: "irTlFrameValue"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: item.frameValueText(item.irInfo, item.irInfo && item.irInfo.hasTLFrameCounter,
                                              item.irInfo ? item.irInfo.tlFrameCounterString : "")
                }
                InfoSpacer {}
                InfoCaption { text: qsTr("Camera Time") }
                InfoValue {
                    objectName: "irCameraTimeValue"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: item.frameValueText(item.irInfo, item.irInfo && item.irInfo.hasCameraTime,
                                              item.irInfo ? item.irInfo.cameraTimeString : "")
                }
                InfoCaption { text: qsTr("Camera Frame") }
                InfoValue {
                    objectName: "irCameraFrameValue"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: item.frameValueText(item.irInfo, item.irInfo && item.irInfo.hasCameraFrameCounter,
                                              item.irInfo ? item.irInfo.cameraFrameCounterString : "")
                }
                InfoSpacer {}
                InfoCaption { text: qsTr("Time") }
                InfoValue {
                    objectName: "irTimeValue"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: item.recording ? item.noValueIndicationString : item.irInfo ? item.irInfo.timeString : ""
                }
                InfoCaption { text: qsTr("PC Time") }
                InfoValue {
                    objectName: "irPcTimeValue"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: item.frameValueText(item.irInfo, item.irInfo && item.irInfo.hasPCTimestamp,
                                              item.irInfo ? item.irInfo.pcTimestampString : "")
                }
                ColumnLayout {
                    Layout.columnSpan: 2
                    Layout.fillHeight: true
                    Item { Layout.fillHeight: true }
                    Switch {
                        objectName: "showAlignedDataSwitch"
                        text: qsTr("Show Aligned Data")
                        checked: item.showAlignedData
                        onToggled: item.timeAlignment.wantFused = checked
                    }
                }
            }

            InfoBox {
                objectName: "offsetInfoBox"
                Layout.preferredWidth: item.infoBreakoutCenterSectionWidth
                columns: 1

                OffsetText {
                    objectName: "tlTimeOffsetText"
                    text: item.timeOffsetText(item.hasTLTimestampOffset,
                                              item.timeAlignment ? item.timeAlignment.tlTimeOffset : 0)
                }
                OffsetText {
                    objectName: "tlFrameOffsetText"
                    text: item.recording ? item.noValueIndicationString
                          : item.hasTLFrameCounterOffset
                            ? qsTr("%1 frames").arg(item.timeAlignment ? item.timeAlignment.tlFrameOffsetText : "0")
                            : item.naTxText
                }
                Item { Layout.preferredHeight: 10 }
                OffsetText {}
                OffsetText {}
                Item { Layout.preferredHeight: 10 }
                OffsetText {}
                OffsetText {
                    objectName: "pcTimeOffsetText"
                    text: item.timeOffsetText(item.hasPCTimeOffset,
                                              item.timeAlignment ? item.timeAlignment.pcTimeOffset : 0)
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Button {
                        id: setOffsetButton
                        objectName: "setOffsetButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 32
                        enabled: !item.playing && item.eitherRecordingSourceHasFrames
                        contentItem: Text {
                            text: qsTr("Set Offset")
                            color: ZyloColors.cameraBarForegroundColor
                            rightPadding: 1
                            wrapMode: Text.WordWrap
                            fontSizeMode: Text.Fit
                            minimumPixelSize: 11
                            font.pixelSize: setOffsetButton.font.pixelSize
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: item.timeAlignment.setOffsetToCurrent()
                    }
                    Button {
                        objectName: "exportOffsetsButton"
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        enabled: !item.playing && item.eitherRecordingSourceHasFrames
                        contentItem: Text {
                            text: "\uf064"
                            color: ZyloColors.cameraBarForegroundColor
                            font.family: ZyloFonts.fontAwesome.name
                            font.pixelSize: item.primaryButtonFontAwesomePixelSize
                            rightPadding: 1
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        ToolTip.timeout: 2000
                        ToolTip.text: qsTr("Export Offsets to CSV")
                        onClicked: exportCSVDialog.open()
                    }
                }
                Item { Layout.fillHeight: true }
            }

            InfoBox {
                objectName: "visInfoBox"
                Layout.fillWidth: true
                columns: 2

                InfoValue {
                    objectName: "visTlTimeValue"
                    text: item.frameValueText(item.visInfo, item.visInfo && item.visInfo.hasTLTimestamp,
                                              item.visInfo ? item.visInfo.tlTimestampString : "")
                }
                InfoCaption { fitted: true; horizontalAlignment: Text.AlignRight; text: qsTr("Transport Layer Time") }
                InfoValue {
                    objectName: "visTlFrameValue"
                    text: item.frameValueText(item.visInfo, item.visInfo && item.visInfo.hasTLFrameCounter,
                                              item.visInfo ? item.visInfo.tlFrameCounterString : "")
                }
                InfoCaption { horizontalAlignment: Text.AlignRight; text: qsTr("Transport Layer Frame") }
                InfoSpacer {}
                InfoValue {
                    objectName: "visCameraTimeValue"
                    text: item.frameValueText(item.visInfo, item.visInfo && item.visInfo.hasCameraTime,
                                              item.visInfo ? item.visInfo.cameraTimeString : "")
                }
                InfoCaption { horizontalAlignment: Text.AlignRight; text: qsTr("Camera Time") }
                InfoValue {
                    objectName: "visCameraFrameValue"
                    text: item.frameValueText(item.visInfo, item.visInfo && item.visInfo.hasCameraFrameCounter,
                                              item.visInfo ? item.visInfo.cameraFrameCounterString : "")
                }
                InfoCaption { horizontalAlignment: Text.AlignRight; text: qsTr("Camera Frame") }
                InfoSpacer {}
                InfoValue {
                    objectName: "visTimeValue"
                    text: item.recording ? item.noValueIndicationString : item.visInfo ? item.visInfo.timeString : ""
                }
                InfoCaption { horizontalAlignment: Text.AlignRight; text: qsTr("Time") }
                InfoValue {
                    objectName: "visPcTimeValue"
                    text: item.frameValueText(item.visInfo, item.visInfo && item.visInfo.hasPCTimestamp,
                                              item.visInfo ? item.visInfo.pcTimestampString : "")
                }
                InfoCaption { horizontalAlignment: Text.AlignRight; text: qsTr("PC Time") }
                Item {
                    Layout.columnSpan: 2
                    Layout.fillHeight: true
                }
            }
        }
    }

    Label {
        objectName: "instructionsLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 510
        y: 0.17 * item.height
        z: 10
        padding: 20
        font.pixelSize: item.textPixelSize + 1
        wrapMode: Text.WordWrap
        visible: !item.recording && item.irNumFrames === 0 && item.visNumFrames === 0
        text: qsTr("Record a sample and use the playback to align the videos. After using the sliders to align the infrared and visible videos, click Set Offset, and then review the playback in the Aligned Data.")
              + "\n\n" + qsTr("Use the settings on Aligned Data to adjust the image to see the mixture of images desired.")
              + "\n\n" + qsTr("For the best results, we recommend using a clapperboard where the cameras are focused.")
        background: Rectangle {
            color: "black"
            border.width: 2
            border.color: ZyloColors.zyloAccentCoolGray
        }
    }

    OffsetsExportFileDialog {
        id: exportCSVDialog
        objectName: "exportCSVDialog"
        backend: item.backend
        genericMessageDialog: item.genericMessageDialog
        lineBreaks: "\n\n"
        writeOffsets: (name) => item.timeAlignment.exportOffsetsFromAdjustConfirmStep(name)
    }
}
