import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.qorcamui

// The record information's Settings Overview page: the recording settings
// of the camera in words, section by section (mode, start, stop, periodic,
// the trigger buffers), and the previous and next file names. It only
// reads.
ScrollView {
    id: page
    objectName: "settingsOverviewScrollView"

    // The record information item whose document the page shows (its
    // predicates and texts), and its tab column's sizes.
    required property var recordInfoModuleItem
    required property var recordInfoColumnLayout

    // The file names the item writes as its recording objects announce them.
    readonly property alias lastFilenameLabel: lastFilenameLabel
    readonly property alias recordingFilenamePreviewLabel: recordingFilenamePreviewLabel
    readonly property alias snapshotFilenamePreviewLabel: snapshotFilenamePreviewLabel

    z: 1
    clip: true
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    GridLayout {
        id: settingsOverviewGridLayout
        objectName: "settingsOverviewGridLayout"

        readonly property int fillBothColumnsWidth: page.recordInfoColumnLayout.secondColumnWidth - 20
        readonly property int fillSingleColumnWidth: page.recordInfoColumnLayout.secondColumnWidth / 2 - 12
        readonly property int oneLineRectHeight: 30
        readonly property int twoLineRectHeight: 60
        readonly property int threeLineRectHeight: 90
        readonly property int fourLineRectHeight: 120
        readonly property int middleBarTopOffset: 30
        readonly property int smallerSpacing: 0
        readonly property color rectBorderColor: "#333333"
        readonly property color fieldNameBackColor: "#1b1b1b"
        readonly property int textPixelSize: 14

        function settings() {
            return page.recordInfoModuleItem.recordSettingsExists() ? page.recordInfoModuleItem.recordObject().settings
                                                               : null
        }
        // The periodic switch as the page shows it: followed
        // while the page shows, taken up as it shows again, so
        // that a switch seen on the Dashboard lays out nothing
        // on this hidden page.
        property bool shownPeriodic: false
        Binding on shownPeriodic {
            when: page.visible
            value: {
                const s = settingsOverviewGridLayout.settings()
                return !!s && s.periodic === true
            }
            restoreMode: Binding.RestoreNone
        }
        // A settings text, empty without settings.
        function settingsText(name) {
            const s = settings()
            return s ? String(s[name] ?? "") : ""
        }
        function bothPreAndPostTriggersAreOff() {
            const s = settings()
            return s ? s.pretriggerEnabled !== true && s.posttriggerEnabled !== true : false
        }
        function preAndPostTriggerSectionHeight() {
            return bothPreAndPostTriggersAreOff() ? threeLineRectHeight : fourLineRectHeight + 10
        }

        // As wide as a full-width box: the cells then get no
        // spare width, and the half boxes of a row line up
        // with the full ones.
        x: 10
        width: fillBothColumnsWidth
        columns: 2
        rowSpacing: 10

        Rectangle {
            Layout.columnSpan: 2
            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
            Layout.preferredHeight: 3
            color: "transparent"
            border.width: 0
        }

        SettingsSection {
            objectName: "modeSection"
            grid: settingsOverviewGridLayout
            middleBar: modeMiddleBarRectangle
            Layout.columnSpan: 2
            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
            //: The recording mode
            headerText: qsTr("Mode")

            SectionBar {
                id: modeMiddleBarRectangle
                grid: settingsOverviewGridLayout
                centred: true
            }
            SectionValue {
                objectName: "modeLabel"
                grid: settingsOverviewGridLayout
                anchors.top: modeMiddleBarRectangle.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                text: settingsOverviewGridLayout.settingsText("recordModeString")
            }
        }

        SettingsSection {
            objectName: "startConditionSection"
            grid: settingsOverviewGridLayout
            middleBar: startConMiddleBarRectangle
            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
            Layout.preferredHeight: settingsOverviewGridLayout.threeLineRectHeight
            //: How the recording will be started
            headerText: qsTr("Start Condition")

            SectionBar {
                id: startConMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            SectionColumn {
                bar: startConMiddleBarRectangle
                spacing: settingsOverviewGridLayout.smallerSpacing

                SectionValue {
                    id: startConditionLabel
                    objectName: "startConditionLabel"
                    grid: settingsOverviewGridLayout
                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                    text: settingsOverviewGridLayout.settingsText("startConditionString")
                }
                SectionValue {
                    id: startConditionDetailsLabel
                    objectName: "startConditionDetailsLabel"
                    grid: settingsOverviewGridLayout
                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                    visible: text !== ""
                    text: settingsOverviewGridLayout.settingsText("startConditionDetailsString")
                }
            }
        }

        SettingsSection {
            objectName: "stopConditionSection"
            grid: settingsOverviewGridLayout
            middleBar: stopConMiddleBarRectangle
            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
            Layout.preferredHeight: settingsOverviewGridLayout.threeLineRectHeight
            //: How the recording will be stopped
            headerText: qsTr("Stop Condition")

            SectionBar {
                id: stopConMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            SectionColumn {
                bar: stopConMiddleBarRectangle
                spacing: settingsOverviewGridLayout.smallerSpacing

                SectionValue {
                    id: stopConditionLabel
                    objectName: "stopConditionLabel"
                    grid: settingsOverviewGridLayout
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                    text: settingsOverviewGridLayout.settingsText("stopConditionString")
                }
                SectionValue {
                    id: stopConditionDetailsLabel
                    objectName: "stopConditionDetailsLabel"
                    grid: settingsOverviewGridLayout
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth - 6
                    visible: text !== ""
                    text: settingsOverviewGridLayout.settingsText("stopConditionDetailsString")
                }
            }
        }

        SettingsSection {
            id: periodicSection
            objectName: "periodicSection"

            function getPreferredHeight() {
                const s = settingsOverviewGridLayout.settings()
                if (!s)
                    return 0
                return settingsOverviewGridLayout.shownPeriodic ? settingsOverviewGridLayout.fourLineRectHeight
                                                                : settingsOverviewGridLayout.twoLineRectHeight
            }

            grid: settingsOverviewGridLayout
            middleBar: periodicMiddleBarRectangle
            Layout.columnSpan: 2
            Layout.topMargin: 2
            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
            Layout.preferredHeight: getPreferredHeight()
            //: Details of repeated recording
            headerText: qsTr("Periodic")

            SectionBar {
                id: periodicMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            SectionColumn {
                bar: periodicMiddleBarRectangle
                spacing: settingsOverviewGridLayout.smallerSpacing

                SectionValue {
                    objectName: "lineOneOfPeriodicLabel"

                    function getText() {
                        const s = settingsOverviewGridLayout.settings()
                        if (!s)
                            return ""
                        //: %1 is the length of the interval, HH:MM:SS
                        if (settingsOverviewGridLayout.shownPeriodic)
                            return qsTr("Interval of %1").arg(String(s.periodicIntervalString ?? ""))
                        //: Periodic recording is off
                        return qsTr("No")
                    }

                    grid: settingsOverviewGridLayout
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth - 6
                    text: getText()
                }
                SectionValue {
                    id: lineTwoOfPeriodicLabel
                    objectName: "lineTwoOfPeriodicLabel"

                    function safeGetVisible() {
                        return !!settingsOverviewGridLayout.settings() && settingsOverviewGridLayout.shownPeriodic
                    }
                    function getText() {
                        const s = settingsOverviewGridLayout.settings()
                        if (!s)
                            return ""
                        if (s.periodicManualStop === true)
                            //: The series ends when the user stops it
                            return qsTr("Until manually stopped")
                        //: The series ends after %1 repetitions
                        return qsTr("Repeating %1 times").arg(String(Math.trunc(Number(s.periodicNumSamples) || 0)))
                    }

                    grid: settingsOverviewGridLayout
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth - 6
                    visible: safeGetVisible()
                    text: getText()
                }
                SectionValue {
                    objectName: "lineThreeOfPeriodicLabel"

                    function getText() {
                        const s = settingsOverviewGridLayout.settings()
                        if (!s)
                            return ""
                        //: All recordings of the series go into one file
                        return s.periodicSingleFile === true ? qsTr("One file")
                                                               //: A file for each recording of the series
                                                             : qsTr("Separate files")
                    }

                    grid: settingsOverviewGridLayout
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth - 6
                    visible: lineTwoOfPeriodicLabel.safeGetVisible()
                    text: getText()
                }
            }
        }

        TriggerSection {
            objectName: "preTriggerSection"
            grid: settingsOverviewGridLayout
            middleBar: preTrigMiddleBarRectangle
            //: Details of the pre-trigger buffer
            headerText: qsTr("Pre-trigger Buffer")

            SectionBar {
                id: preTrigMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            SectionColumn {
                bar: preTrigMiddleBarRectangle
                spacing: 2

                TriggerValue {
                    id: preTrigLabel
                    objectName: "preTrigLabel"
                    grid: settingsOverviewGridLayout
                    text: settingsOverviewGridLayout.settingsText("pretriggerString")
                }
                TriggerValue {
                    id: preTrigDetailsLabel
                    objectName: "preTrigDetailsLabel"
                    grid: settingsOverviewGridLayout
                    visible: text !== ""
                    text: settingsOverviewGridLayout.settingsText("pretriggerDetailsString")
                }
            }
        }

        TriggerSection {
            objectName: "postTriggerSection"
            grid: settingsOverviewGridLayout
            middleBar: postTrigMiddleBarRectangle
            //: Details of the post-trigger buffer
            headerText: qsTr("Post-trigger Buffer")

            SectionBar {
                id: postTrigMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            SectionColumn {
                bar: postTrigMiddleBarRectangle
                spacing: 2

                TriggerValue {
                    id: postTrigLabel
                    objectName: "postTrigLabel"
                    grid: settingsOverviewGridLayout
                    text: settingsOverviewGridLayout.settingsText("posttriggerString")
                }
                TriggerValue {
                    id: postTrigDetailsLabel
                    objectName: "postTrigDetailsLabel"
                    grid: settingsOverviewGridLayout
                    visible: text !== ""
                    text: settingsOverviewGridLayout.settingsText("posttriggerDetailsString")
                }
            }
        }

        // The three file names start from their bindings;
        // the root's functions write them from then on.
        SettingsSection {
            objectName: "previousFileSection"
            grid: settingsOverviewGridLayout
            middleBar: previousFileMiddleBarRectangle
            Layout.columnSpan: 2
            Layout.topMargin: 5
            Layout.preferredWidth: settingsOverviewGridLayout.fillBothColumnsWidth
            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
            //: The name of the previous file written
            headerText: qsTr("Previous File")

            SectionBar {
                id: previousFileMiddleBarRectangle
                grid: settingsOverviewGridLayout
                centred: true
            }
            SectionValue {
                id: lastFilenameLabel
                objectName: "lastFilenameLabel"
                grid: settingsOverviewGridLayout
                anchors.top: previousFileMiddleBarRectangle.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                text: page.recordInfoModuleItem.notAvailableTranslatedString
            }
        }

        SettingsSection {
            objectName: "nextVideoFileSection"
            grid: settingsOverviewGridLayout
            middleBar: nextVideoFileMiddleBarRectangle
            Layout.topMargin: 4
            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
            //: The name of the next video to be written
            headerText: qsTr("Next Video File")

            SectionBar {
                id: nextVideoFileMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            PreviewValue {
                id: recordingFilenamePreviewLabel
                objectName: "recordingFilenamePreviewLabel"
                grid: settingsOverviewGridLayout
                anchors.top: nextVideoFileMiddleBarRectangle.bottom
                text: page.recordInfoModuleItem.backend
                      ? page.recordInfoModuleItem.backend.nextVideoFileBaseNamePreview(page.recordInfoModuleItem.documentModel)
                      : ""
            }
        }

        SettingsSection {
            objectName: "nextSnapshotFileSection"
            grid: settingsOverviewGridLayout
            middleBar: nextSnapshotFileMiddleBarRectangle
            Layout.topMargin: 4
            Layout.preferredWidth: settingsOverviewGridLayout.fillSingleColumnWidth
            Layout.preferredHeight: settingsOverviewGridLayout.twoLineRectHeight
            //: The name of the next still image to be written
            headerText: qsTr("Next Snapshot File")

            SectionBar {
                id: nextSnapshotFileMiddleBarRectangle
                grid: settingsOverviewGridLayout
            }
            PreviewValue {
                id: snapshotFilenamePreviewLabel
                objectName: "snapshotFilenamePreviewLabel"
                grid: settingsOverviewGridLayout
                anchors.top: nextSnapshotFileMiddleBarRectangle.bottom
                text: page.recordInfoModuleItem.backend
                      ? page.recordInfoModuleItem.backend.nextSnapshotFileBaseNamePreview(page.recordInfoModuleItem.documentModel)
                      : ""
            }
        }
    }

    // ---- the Settings Overview's section pattern ---------------------------

    // A framed section: a header band above its dividing bar (a SectionBar
    // child named by middleBar), the values below it.
    component SettingsSection: Rectangle {
        id: section
        required property Item grid
        property Item middleBar: null
        property string headerText: ""

        Layout.alignment: Qt.AlignHCenter
        color: "transparent"
        border.width: 1
        border.color: grid.rectBorderColor
        radius: 4

        Label {
            objectName: "sectionHeader"
            anchors.top: parent.top
            anchors.bottom: section.middleBar ? section.middleBar.top : parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            font.pixelSize: section.grid.textPixelSize
            font.bold: false
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: section.headerText
            background: Item {
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 1
                    radius: 3
                    border.width: 0
                    color: section.grid.fieldNameBackColor
                }
            }
        }
    }

    // A trigger buffer's section: its height shared with its neighbour.
    component TriggerSection: SettingsSection {
        Layout.topMargin: 2
        Layout.preferredWidth: grid.fillSingleColumnWidth
        Layout.preferredHeight: grid.preAndPostTriggerSectionHeight()
    }

    // Centred in its section, or 30 below its top.
    component SectionBar: Rectangle {
        required property Item grid
        property bool centred: false

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: centred ? parent.verticalCenter : undefined
        anchors.top: centred ? undefined : parent.top
        anchors.topMargin: centred ? 0 : grid.middleBarTopOffset
        height: 1
        border.width: 0
        color: grid.rectBorderColor
    }

    // The value lines below a section's bar.
    component SectionColumn: ColumnLayout {
        required property Item bar

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
    }

    // A value line: the camera's words, bold, wrapped, cut at the end.
    component SectionValue: Label {
        required property Item grid

        font.pixelSize: grid.textPixelSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    // A trigger buffer's line: shrunk to fit its 40 pixels, never cut.
    component TriggerValue: SectionValue {
        Layout.preferredWidth: grid.fillSingleColumnWidth - 6
        Layout.preferredHeight: 40
        elide: Text.ElideNone
        fontSizeMode: Text.Fit
    }

    // A next file's name: one line, its middle elided.
    component PreviewValue: SectionValue {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        leftPadding: 10
        rightPadding: 10
        wrapMode: Text.NoWrap
        elide: Text.ElideMiddle
    }
}
