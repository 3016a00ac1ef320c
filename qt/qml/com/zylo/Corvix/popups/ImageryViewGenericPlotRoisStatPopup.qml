import QtQuick
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The statistic of a new plot module, for the ROI the ROI chooser handed
// over (none: all ROIs, as the chooser's options say). A temporal plot or a
// plain line profile gets the plain statistic buttons; the line profile of a
// filled ROI gets one row per statistic with a vertical and a horizontal
// slice button, drawn with the ROI's shape. A choice writes its options,
// then asks the root object for the module, which reads and clears them,
// then asks the owner to close the chain of popups, whose closing clears
// `roiModel`: that order and no other. The popup never closes itself.
// While it fades out the cleared ROI already shows the plain form.
Popup {
    id: roisStatsPopup

    required property Backend backend
    required property ImageryViewModuleModel ivmModel

    property DocumentModel documentModel: ivmModel ? ivmModel.documentModel : null
    // Typed, so that a ROI deleted while the popup shows reads as null.
    property RoiModel roiModel: null
    property int destinationModuleKind: 0
    property bool showStandardDeviationStat: destinationModuleKind === ModuleKind.LINE_PROFILE_PLOT
    property bool showThickProfileTypeButtons: destinationModuleKind === ModuleKind.LINE_PROFILE_PLOT
                                               && (roiModel ? roiModel.isFilled : false)
    property int primaryLabelPixelSize: App.submenuFontPixelSize
    property int buttonHeight: showThickProfileTypeButtons ? 46 : 40
    property int buttonWidth: width - padding * 2
    property int roiVHIconButtonWidth: 60

    signal closeActionsPlotRoisPopups()

    function closeCleanUp() {
        closeActionsPlotRoisPopups()
    }

    // The module of the chosen kind for the popup's document and ROI.
    function beginInsert() {
        //: A generic default name for a new module; always replaced, there for contingency
        const name = qsTr("None")
        backend.beginNewModuleInsertOnAllTabs(destinationModuleKind, documentModel, name, roiModel, null, false)
    }

    // A plain statistic button: the statistic (and the unit of the slider,
    // for the plot's axis) for a temporal plot only.
    function choosePlainStatistic(statistic) {
        if (destinationModuleKind === ModuleKind.TEMPORAL_PLOT) {
            const options = backend.newModuleOptions
            options.hasStatistic = true
            options.statistic = statistic
            options.hasSliderDisplayUnit = true
            options.sliderDisplayUnit = ivmModel.sliderDisplayUnit
        }
        beginInsert()
        closeCleanUp()
    }

    // The standard deviation has no temporal-plot statistic: no option.
    function choosePlainWithoutOption() {
        beginInsert()
        closeCleanUp()
    }

    // A slice button: direction and statistic of a thick line profile.
    function chooseSlice(direction, statistic) {
        if (destinationModuleKind === ModuleKind.LINE_PROFILE_PLOT) {
            const options = backend.newModuleOptions
            options.hasThickProfileType = true
            options.thickProfileType = direction
            options.hasThickProfileStatistic = true
            options.thickProfileStatistic = statistic
        }
        beginInsert()
        closeCleanUp()
    }

    width: showThickProfileTypeButtons ? 383 : 233
    height: 60 + buttonHeight * (showStandardDeviationStat ? 5 : 4) - (showStandardDeviationStat ? 0 : 4)
    padding: 5
    // Escape closes a popup only while it has the focus.
    focus: true

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }
    onAboutToHide: roiModel = null

    // The 30 x 30 box of a statistic glyph, framed in white; the glyph's
    // own parts follow the frame.
    component GlyphBox: Item {
        width: 30
        height: 30
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: "white"
        }
    }
    // An arrow of the icon font; its line box decides where the bar meets it.
    component GlyphArrow: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        font.family: ZyloFonts.fontAwesome.name
        font.pixelSize: 18
        color: "white"
        horizontalAlignment: Text.AlignHCenter
    }
    component GlyphBar: Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        color: "white"
        border.width: 0
    }
    // A letter in the default family.
    component GlyphLetter: Text {
        anchors.centerIn: parent
        font.pixelSize: 22
        font.bold: true
        color: "white"
        horizontalAlignment: Text.AlignHCenter
    }
    // A statistic's name: 10 right of its glyph, wrapped, centred in height.
    component StatLabel: Text {
        anchors.leftMargin: 10
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: roisStatsPopup.primaryLabelPixelSize
        color: "white"
        wrapMode: Text.WordWrap
    }
    component PlainStatButton: Button {
        Layout.preferredHeight: roisStatsPopup.buttonHeight
        Layout.preferredWidth: roisStatsPopup.buttonWidth
    }
    component FilledRow: Item {
        Layout.preferredHeight: roisStatsPopup.buttonHeight
        Layout.preferredWidth: roisStatsPopup.buttonWidth
        visible: roisStatsPopup.showThickProfileTypeButtons
    }
    // A slice button of a row, its content the ROI's shape with the
    // direction's arrow.
    component SliceButton: Button {
        id: sliceButton
        property bool vertical: false
        property int statistic: LineProfileItemModel.STAT_MEAN
        //: Tooltip of a button: the data are combined vertically for the statistic
        readonly property string verticalTip: qsTr("Vertical")
        //: Tooltip of a button: the data are combined horizontally for the statistic
        readonly property string horizontalTip: qsTr("Horizontal")
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: roisStatsPopup.roiVHIconButtonWidth
        contentItem: RoiShapeSliceDirectionIcon {
            anchors.centerIn: parent
            roiType: roisStatsPopup.roiModel ? roisStatsPopup.roiModel.type : RoiModel.IMAGE
            roiIsoType: roisStatsPopup.roiModel ? roisStatsPopup.roiModel.isothermType : RoiModel.ISO_INTERVAL
            sliceDirectionVertical: sliceButton.vertical
        }
        ToolTip.text: vertical ? verticalTip : horizontalTip
        ToolTip.visible: hovered
        ToolTip.delay: 500
        onClicked: roisStatsPopup.chooseSlice(vertical ? LineProfileItemModel.TYPE_VERT : LineProfileItemModel.TYPE_HORZ,
                                              statistic)
    }

    ColumnLayout {
        id: popupContents
        objectName: "popupContents"
        anchors.top: parent.top
        width: roisStatsPopup.width - 10
        focus: true

        Label {
            id: headerLabel
            objectName: "headerLabel"
            function getSafeText() {
                //: A popup header with several statistics to choose from underneath
                let text = qsTr("Statistics")
                if (roisStatsPopup.destinationModuleKind === ModuleKind.LINE_PROFILE_PLOT
                        && roisStatsPopup.showThickProfileTypeButtons) {
                    //: The same header, where thickness means that the line-profile statistic is computed from a two-dimensional ROI
                    text = qsTr("Statistics by Thickness Orientation")
                }
                return text
            }
            text: getSafeText()
            color: "white"
        }
        Rectangle {
            objectName: "separator"
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            color: ZyloColors.zyloSecondaryCoolGray
            border.width: 0
        }

        // ---- the plain statistic buttons ----
        PlainStatButton {
            id: plotMinStatButton
            objectName: "plotMinStatButton"
            visible: !roisStatsPopup.showThickProfileTypeButtons
            contentItem: Item {
                GlyphBox {
                    id: minIconItem
                    objectName: "minIconItem"
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.top: parent.top
                    GlyphArrow {
                        id: minText
                        objectName: "minText"
                        anchors.top: parent.top
                        anchors.topMargin: 4
                        text: "\uf063"
                    }
                    GlyphBar {
                        objectName: "minBar"
                        anchors.top: minText.bottom
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                    }
                }
                StatLabel {
                    objectName: "plotMinStatLabel"
                    anchors.left: minIconItem.right
                    anchors.right: parent.right
                    //: Statistic choice, minimum
                    text: qsTr("Minimum")
                }
            }
            onClicked: roisStatsPopup.choosePlainStatistic(TemporalPlotItemModel.STAT_MIN)
        }
        PlainStatButton {
            id: plotMaxStatButton
            objectName: "plotMaxStatButton"
            visible: !roisStatsPopup.showThickProfileTypeButtons
            contentItem: Item {
                GlyphBox {
                    id: maxIconItem
                    objectName: "maxIconItem"
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    GlyphBar {
                        objectName: "maxBar"
                        anchors.top: parent.top
                        anchors.topMargin: 4
                        anchors.bottom: maxText.top
                        anchors.bottomMargin: 1
                    }
                    GlyphArrow {
                        id: maxText
                        objectName: "maxText"
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 3
                        text: "\uf062"
                    }
                }
                StatLabel {
                    objectName: "plotMaxStatLabel"
                    anchors.left: maxIconItem.right
                    anchors.right: parent.right
                    //: Statistic choice, maximum
                    text: qsTr("Maximum")
                }
            }
            onClicked: roisStatsPopup.choosePlainStatistic(TemporalPlotItemModel.STAT_MAX)
        }
        PlainStatButton {
            id: plotMeanStatButton
            objectName: "plotMeanStatButton"
            visible: !roisStatsPopup.showThickProfileTypeButtons
            contentItem: Item {
                GlyphBox {
                    id: meanIconItem
                    objectName: "meanIconItem"
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    GlyphLetter {
                        id: meanText
                        objectName: "meanText"
                        text: "x\u0304"
                    }
                }
                StatLabel {
                    objectName: "plotMeanStatLabel"
                    anchors.left: meanIconItem.right
                    anchors.right: parent.right
                    //: Statistic choice, the mathematical mean (average)
                    text: qsTr("Mean")
                }
            }
            onClicked: roisStatsPopup.choosePlainStatistic(TemporalPlotItemModel.STAT_MEAN)
        }
        PlainStatButton {
            id: plotSumStatButton
            objectName: "plotSumStatButton"
            visible: !roisStatsPopup.showThickProfileTypeButtons
            contentItem: Item {
                GlyphBox {
                    id: sumIconItem
                    objectName: "sumIconItem"
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    GlyphLetter {
                        id: sumText
                        objectName: "sumText"
                        text: "\u01a9"
                    }
                }
                StatLabel {
                    objectName: "plotSumStatLabel"
                    anchors.left: sumIconItem.right
                    anchors.right: parent.right
                    //: Statistic choice, sum
                    text: qsTr("Sum")
                }
            }
            onClicked: roisStatsPopup.choosePlainStatistic(TemporalPlotItemModel.STAT_SUM)
        }
        PlainStatButton {
            id: plotStdDevStatButton
            objectName: "plotStdDevStatButton"
            visible: roisStatsPopup.showStandardDeviationStat && !roisStatsPopup.showThickProfileTypeButtons
            contentItem: Item {
                GlyphBox {
                    id: stdDevIconItem
                    objectName: "stdDevIconItem"
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    GlyphLetter {
                        id: stdDevText
                        objectName: "stdDevText"
                        text: "\u03bb"
                    }
                }
                StatLabel {
                    objectName: "plotStdDevStatLabel"
                    anchors.left: stdDevIconItem.right
                    anchors.right: parent.right
                    //: Statistic choice, standard deviation
                    text: qsTr("Standard Deviation")
                }
            }
            onClicked: roisStatsPopup.choosePlainWithoutOption()
        }

        // ---- the rows by thickness orientation ----
        FilledRow {
            id: plotMinStatFilledButtonsItem
            objectName: "plotMinStatFilledButtonsItem"
            Item {
                anchors.fill: parent
                GlyphBox {
                    id: minFilledIconItem
                    objectName: "minFilledIconItem"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    GlyphArrow {
                        id: minFilledText
                        objectName: "minFilledText"
                        anchors.top: parent.top
                        anchors.topMargin: 4
                        text: "\uf063"
                    }
                    GlyphBar {
                        objectName: "minFilledBar"
                        anchors.top: minFilledText.bottom
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                    }
                }
                StatLabel {
                    objectName: "plotMinStatFilledLabel"
                    anchors.left: minFilledIconItem.right
                    anchors.right: verticalPlotMinFilledButton.left
                    //: Button text of a statistic choice, minimum
                    text: qsTr("Minimum")
                }
                SliceButton {
                    id: verticalPlotMinFilledButton
                    objectName: "verticalPlotMinFilledButton"
                    anchors.right: horizontalPlotMinFilledButton.left
                    anchors.rightMargin: 8
                    vertical: true
                    statistic: LineProfileItemModel.STAT_MIN
                }
                SliceButton {
                    id: horizontalPlotMinFilledButton
                    objectName: "horizontalPlotMinFilledButton"
                    anchors.right: parent.right
                    statistic: LineProfileItemModel.STAT_MIN
                }
            }
        }
        FilledRow {
            id: plotMaxStatFilledButtonsItem
            objectName: "plotMaxStatFilledButtonsItem"
            Item {
                anchors.fill: parent
                GlyphBox {
                    id: maxFilledIconItem
                    objectName: "maxFilledIconItem"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    GlyphBar {
                        objectName: "maxFilledBar"
                        anchors.top: parent.top
                        anchors.topMargin: 4
                        anchors.bottom: maxFilledText.top
                        anchors.bottomMargin: 1
                    }
                    GlyphArrow {
                        id: maxFilledText
                        objectName: "maxFilledText"
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 3
                        text: "\uf062"
                    }
                }
                StatLabel {
                    objectName: "plotMaxStatFilledLabel"
                    anchors.left: maxFilledIconItem.right
                    anchors.right: verticalPlotMaxFilledButton.left
                    //: Button text of a statistic choice, maximum
                    text: qsTr("Maximum")
                }
                SliceButton {
                    id: verticalPlotMaxFilledButton
                    objectName: "verticalPlotMaxFilledButton"
                    anchors.right: horizontalPlotMaxFilledButton.left
                    anchors.rightMargin: 8
                    vertical: true
                    statistic: LineProfileItemModel.STAT_MAX
                }
                SliceButton {
                    id: horizontalPlotMaxFilledButton
                    objectName: "horizontalPlotMaxFilledButton"
                    anchors.right: parent.right
                    statistic: LineProfileItemModel.STAT_MAX
                }
            }
        }
        FilledRow {
            id: plotMeanStatFilledButtonsItem
            objectName: "plotMeanStatFilledButtonsItem"
            Item {
                anchors.fill: parent
                GlyphBox {
                    id: meanFilledIconItem
                    objectName: "meanFilledIconItem"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    GlyphLetter {
                        id: meanFilledText
                        objectName: "meanFilledText"
                        text: "x\u0304"
                    }
                }
                StatLabel {
                    objectName: "plotMeanStatFilledLabel"
                    anchors.left: meanFilledIconItem.right
                    anchors.right: verticalPlotMeanFilledButton.left
                    //: Button text of a statistic choice, the mathematical mean (average)
                    text: qsTr("Mean")
                }
                SliceButton {
                    id: verticalPlotMeanFilledButton
                    objectName: "verticalPlotMeanFilledButton"
                    anchors.right: horizontalPlotMeanFilledButton.left
                    anchors.rightMargin: 8
                    vertical: true
                    statistic: LineProfileItemModel.STAT_MEAN
                }
                SliceButton {
                    id: horizontalPlotMeanFilledButton
                    objectName: "horizontalPlotMeanFilledButton"
                    anchors.right: parent.right
                    statistic: LineProfileItemModel.STAT_MEAN
                }
            }
        }
        FilledRow {
            id: plotSumStatFilledButtonsItem
            objectName: "plotSumStatFilledButtonsItem"
            Item {
                anchors.fill: parent
                GlyphBox {
                    id: sumFilledIconItem
                    objectName: "sumFilledIconItem"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    GlyphLetter {
                        id: sumFilledText
                        objectName: "sumFilledText"
                        text: "\u01a9"
                    }
                }
                StatLabel {
                    objectName: "plotSumStatFilledLabel"
                    anchors.left: sumFilledIconItem.right
                    anchors.right: verticalPlotSumStatFilledButton.left
                    //: Button text of a statistic choice, sum
                    text: qsTr("Sum")
                }
                SliceButton {
                    id: verticalPlotSumStatFilledButton
                    objectName: "verticalPlotSumStatFilledButton"
                    anchors.right: horizontalPlotSumFilledButton.left
                    anchors.rightMargin: 8
                    vertical: true
                    statistic: LineProfileItemModel.STAT_SUM
                }
                SliceButton {
                    id: horizontalPlotSumFilledButton
                    objectName: "horizontalPlotSumFilledButton"
                    anchors.right: parent.right
                    statistic: LineProfileItemModel.STAT_SUM
                }
            }
        }
        FilledRow {
            id: plotStdDevStatFilledButtonsItem
            objectName: "plotStdDevStatFilledButtonsItem"
            visible: roisStatsPopup.showStandardDeviationStat && roisStatsPopup.showThickProfileTypeButtons
            Item {
                anchors.fill: parent
                GlyphBox {
                    id: stdDevFilledIconItem
                    objectName: "stdDevFilledIconItem"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    GlyphLetter {
                        id: stdDevFilledText
                        objectName: "stdDevFilledText"
                        text: "\u03bb"
                    }
                }
                StatLabel {
                    objectName: "plotStdDevStatFilledLabel"
                    anchors.left: stdDevFilledIconItem.right
                    anchors.right: plotStdDevStatFilledVerticalButton.left
                    //: Button text of a statistic choice, standard deviation
                    text: qsTr("Standard Deviation")
                }
                SliceButton {
                    id: plotStdDevStatFilledVerticalButton
                    objectName: "plotStdDevStatFilledVerticalButton"
                    anchors.right: horizontalPlotStdDevFilledButton.left
                    anchors.rightMargin: 8
                    vertical: true
                    statistic: LineProfileItemModel.STAT_STD_DEV
                }
                SliceButton {
                    id: horizontalPlotStdDevFilledButton
                    objectName: "horizontalPlotStdDevFilledButton"
                    anchors.right: parent.right
                    statistic: LineProfileItemModel.STAT_STD_DEV
                }
            }
        }
    }
}
