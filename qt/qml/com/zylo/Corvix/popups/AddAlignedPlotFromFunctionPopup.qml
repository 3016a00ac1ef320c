import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// Asks how the data of several recordings are lined up in time before a
// temporal plot of a function over them is made: by absolute time, by time
// from each file's start, or by frame number. A choice goes into the options
// of the next new module, whose insertion it then starts. The information
// button shows larger buttons with a description each; the popup grows
// upwards then, and is minimal again at its opening place once hidden.
Popup {
    id: popup

    required property MeasurementFunctionsModuleModel mfModuleModel
    required property Backend backend

    property int functionIndex: 0
    property int iconWidth: 46
    property int iconHeight: 32
    property bool showExpoundedDetails: false
    property int titleHeight: iconHeight
    property int textPixelSize: App.submenuFontPixelSize
    property int minimalButtonWidth: 260
    property int minimalButtonHeight: 36
    property int minimalTextWidth: minimalButtonWidth - iconWidth
    property int expoundedButtonWidth: 360
    property int expoundedButtonHeight: 90
    property int expoundedDescPixelSize: 13
    property int expoundedTextWidth: expoundedButtonWidth - iconWidth - 10
    property int expoundedDescriptionHeight: expoundedButtonHeight - titleHeight
    property int rowSpacing: 5
    property point originalXY: Qt.point(0, 0)
    // How far the expounded popup stands above its minimal place: what it
    // grew, so that its bottom edge stays where it was. Its opener's
    // placement rule reads it.
    readonly property int expoundedRise: showExpoundedDetails ? 3 * (expoundedButtonHeight - minimalButtonHeight) : 0
    property int buttonLeftMargin: 3
    property int buttonRightMargin: 3
    property int buttonTopBump: 4
    //: A generic default name for a new module; it is always replaced and exists for contingency
    property string genericNoneTranslatableString: qsTr("None")

    padding: 3
    focus: true

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 175 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 175 } }

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Qt.lighter(ZyloColors.cameraBarBackgroundColor)
    }

    onVisibleChanged: {
        if (visible) {
            originalXY = Qt.point(x, y)
        } else {
            switchToMinimalView()
            x = originalXY.x
            y = originalXY.y
        }
    }

    function switchToExpoundedView() {
        showExpoundedDetails = true
        width = expoundedButtonWidth + 6 + buttonLeftMargin + buttonRightMargin
        height = 3 * expoundedButtonHeight + headerRectangle.Layout.preferredHeight + 24
    }

    function switchToMinimalView() {
        showExpoundedDetails = false
        width = minimalButtonWidth + 6 + buttonLeftMargin + buttonRightMargin
        height = 3 * minimalButtonHeight + headerRectangle.Layout.preferredHeight + 24
    }

    function choose(alignment) {
        backend.newModuleOptions.hasTemporalAlignment = true
        backend.newModuleOptions.temporalAlignment = alignment
        finishAddingNewModuleAndClose()
    }

    function finishAddingNewModuleAndClose() {
        const list = backend && backend.corvixModel ? backend.corvixModel.functionViewListModel : null
        const view = list ? list.at(functionIndex) : null
        const func = view ? view.func : null
        backend.beginNewModuleInsertOnAllTabs(ModuleKind.TEMPORAL_PLOT, null, genericNoneTranslatableString, null,
                                              func, false)
        backend.workspaceDirty = true
        close()
    }

    component AlignmentButton: Button {
        id: alignmentButton

        property alias iconItem: iconHolder.data
        property alias titleText: titleLabel.text
        property alias descriptionText: descriptionLabel.text
        property alias titleObjectName: titleLabel.objectName
        property alias descriptionObjectName: descriptionLabel.objectName
        property bool descriptionFillsHeight: false
        property int iconTopMargin: 0
        property int alignment: TemporalPlotItemModel.ALIGN_REL_TIME

        Layout.preferredWidth: popup.showExpoundedDetails ? popup.expoundedButtonWidth : popup.minimalButtonWidth
        Layout.preferredHeight: popup.showExpoundedDetails ? popup.expoundedButtonHeight : popup.minimalButtonHeight
        Layout.leftMargin: popup.buttonLeftMargin
        Layout.rightMargin: popup.buttonRightMargin
        onClicked: popup.choose(alignment)

        contentItem: ColumnLayout {
            spacing: 0
            RowLayout {
                Layout.preferredHeight: popup.minimalButtonHeight
                Layout.topMargin: popup.showExpoundedDetails ? popup.buttonTopBump : 0
                spacing: popup.rowSpacing
                Item {
                    id: iconHolder
                    Layout.preferredWidth: popup.iconWidth
                    Layout.preferredHeight: popup.iconHeight
                    Layout.alignment: Qt.AlignVCenter
                    Layout.topMargin: alignmentButton.iconTopMargin
                }
                Text {
                    id: titleLabel
                    Layout.preferredWidth: popup.showExpoundedDetails ? popup.expoundedTextWidth : popup.minimalTextWidth
                    Layout.alignment: Qt.AlignVCenter
                    font.pixelSize: popup.textPixelSize
                    color: "white"
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Text {
                id: descriptionLabel
                Layout.preferredWidth: popup.expoundedTextWidth
                Layout.preferredHeight: popup.expoundedDescriptionHeight
                Layout.leftMargin: popup.iconWidth + popup.rowSpacing
                Layout.fillHeight: alignmentButton.descriptionFillsHeight
                visible: popup.showExpoundedDetails
                font.pixelSize: popup.expoundedDescPixelSize
                color: "white"
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignTop
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideNone
            }
        }
    }

    contentItem: Item {
        implicitWidth: buttonColumnLayout.implicitWidth
        implicitHeight: buttonColumnLayout.implicitHeight

        ColumnLayout {
            id: buttonColumnLayout
            objectName: "buttonColumnLayout"
            x: 0
            y: 0
            width: implicitWidth
            height: implicitHeight

            Rectangle {
                id: headerRectangle
                objectName: "headerRectangle"
                Layout.preferredWidth: popup.showExpoundedDetails ? popup.expoundedButtonWidth : popup.minimalButtonWidth
                Layout.preferredHeight: 26
                color: "black"
                border.width: 0

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 16
                    color: "white"
                    verticalAlignment: Text.AlignVCenter
                    //: Title of the popup that adds a temporal plot of a function result and lets the user choose how the data of more than one file are aligned
                    text: qsTr("Align Temporal Data")
                }
                Button {
                    id: expoundButton
                    objectName: "expoundButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.height
                    height: parent.height
                    visible: !popup.showExpoundedDetails
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 22
                    text: "\uf05a"
                    onClicked: popup.switchToExpoundedView()
                    contentItem: Text {
                        text: expoundButton.text
                        font: expoundButton.font
                        color: expoundButton.hovered ? ZyloColors.zyloAccentBlue : "#FAFAFA"
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        color: "transparent"
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: ZyloColors.cameraBarBackgroundColor
                    border.width: 0
                }
            }

            AlignmentButton {
                id: absTimeButton
                objectName: "absTimeButton"
                alignment: TemporalPlotItemModel.ALIGN_ABS_TIME
                titleObjectName: "absTimeActionText"
                descriptionObjectName: "absTimeDescriptionText"
                titleText: qsTr("Absolute Time")
                descriptionText: qsTr("Driven by the slowest data source. If there is no overlap in timestamps, the plot is empty.")
                iconTopMargin: 3
                iconItem: AlignByAbsoluteTimeIcon {
                    id: absTimeIcon
                }
            }
            AlignmentButton {
                id: relTimeButton
                objectName: "relTimeButton"
                alignment: TemporalPlotItemModel.ALIGN_REL_TIME
                titleObjectName: "relTimeActionText"
                descriptionObjectName: "relTimeDescriptionText"
                titleText: qsTr("Relative Time")
                descriptionText: qsTr("Driven by the slowest data source. Starts the data at the beginning of all files.")
                iconTopMargin: 3
                iconItem: AlignByRelativeTimeIcon {
                    id: relTimeIcon
                }
            }
            AlignmentButton {
                id: frmTimeButton
                objectName: "frmTimeButton"
                Layout.bottomMargin: 3
                alignment: TemporalPlotItemModel.ALIGN_FRAME
                titleObjectName: "frmTimeActionText"
                descriptionObjectName: "frmTimeDescriptionText"
                descriptionFillsHeight: true
                titleText: qsTr("Frame Number")
                descriptionText: qsTr("Time is ignored. Frame numbers are used, regardless of the speed of each source.")
                iconItem: Text {
                    id: frmTimeIconText
                    objectName: "frmTimeIconText"
                    width: popup.iconWidth
                    height: popup.iconHeight
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 22
                    color: "white"
                    text: "#"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
