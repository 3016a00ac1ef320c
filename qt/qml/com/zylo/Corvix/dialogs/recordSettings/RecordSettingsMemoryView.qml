import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// How much memory the camera's next recording is expected to take against
// what the computer can give to recordings: one bar of overlapping
// segments over the budget's total, and a legend of six figures. The
// expected use grows from the left (pre-trigger part, recording, then the
// post-trigger part, all dark red when there is not enough), over the
// usable memory; the memory in use and the safety margin grow from the
// right. It only reads.
GridLayout {
    id: memoryView
    objectName: "memoryView"

    required property var dialog

    readonly property var budget: dialog.backend.corvixModel.recordMemoryLimit
    readonly property var settings: dialog.settingsModel
    readonly property bool hasSettings: !!settings
    readonly property double pretriggerGiB: settings ? settings.expectedPretriggerMemoryUsageGiB : 0
    readonly property double posttriggerGiB: settings ? settings.expectedPosttriggerMemoryUsageGiB : 0
    readonly property double expectedGiB: settings ? settings.expectedMemoryUsageGiB : 0
    readonly property double inUseGiB: budget.inUseGiB - dialog.safeGetPretriggerMemoryUsedGiB()
    readonly property bool ok: dialog.expectedEnoughMemoryToRecord
    readonly property color notEnoughColor: "#800000"

    // The width that stands for that amount of the budget's total: none for
    // an empty budget or an amount that gives no finite width. Not capped at
    // the track, so an expected use beyond the total shows past its end.
    function barWidth(amount) {
        const total = budget.totalGiB
        if (!(total > 0))
            return 0
        const width = barArea.width * amount / total
        return isFinite(width) ? Math.max(0, width) : 0
    }

    // A figure with two decimals in the system locale; without settings the
    // first three read a bare 0.
    function figure(value, needsSettings) {
        if (needsSettings && !hasSettings)
            return 0
        return dialog.backend.safeConvertFloatToLocaleString(value, 2)
    }

    // A segment of the bar, centred on the bar area's height; a legend dot.
    component Bar: Rectangle {
        implicitHeight: 8
        height: implicitHeight
        radius: 4
        y: parent ? parent.height / 2 - height / 2 : 0
    }
    component Dot: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
    }

    columns: 6

    Item {
        id: barArea
        objectName: "memoryBarArea"
        Layout.columnSpan: 6
        Layout.fillWidth: true
        Layout.preferredHeight: 24

        Bar {
            objectName: "memoryTrackBar"
            implicitWidth: 200
            width: barArea.width
            color: "#48484F"
        }
        Bar {
            objectName: "memoryUsableBar"
            width: memoryView.barWidth(memoryView.dialog.usableGiB)
            color: "#436743"
        }
        Bar {
            objectName: "memoryExpectedBar"
            width: memoryView.barWidth(memoryView.expectedGiB + memoryView.pretriggerGiB)
            color: memoryView.ok ? "#009E0F" : memoryView.notEnoughColor
        }
        Bar {
            objectName: "memoryPretriggerBar"
            width: memoryView.barWidth(memoryView.pretriggerGiB)
            color: memoryView.ok ? "#E06666" : memoryView.notEnoughColor
        }
        Bar {
            objectName: "memoryPosttriggerBar"
            x: memoryView.barWidth(memoryView.expectedGiB + memoryView.pretriggerGiB) - width
            width: memoryView.barWidth(memoryView.posttriggerGiB)
            color: memoryView.ok ? "#2B78E4" : memoryView.notEnoughColor
        }
        Bar {
            objectName: "memoryInUseBar"
            anchors.right: parent.right
            width: memoryView.barWidth(memoryView.inUseGiB)
            color: "#9999FF"
        }
        Bar {
            objectName: "memorySafetyBar"
            anchors.right: parent.right
            width: memoryView.barWidth(memoryView.budget.safetyGiB)
            color: "#FF9900"
        }
    }

    Dot { color: "#E06666" }
    Label {
        objectName: "memoryPretriggerLabel"
        Layout.fillWidth: true
        //: Amount of memory used for pre-trigger recording
        text: qsTr("Pre-trigger: %1 GB").arg(memoryView.figure(memoryView.pretriggerGiB, true))
    }
    Dot { color: "#009E0F" }
    Label {
        objectName: "memoryRecordingLabel"
        Layout.fillWidth: true
        //: Amount of memory used for the primary recording
        text: qsTr("Recording: %1 GB").arg(memoryView.figure(memoryView.expectedGiB - memoryView.posttriggerGiB, true))
    }
    Dot { color: "#2B78E4" }
    Label {
        objectName: "memoryPosttriggerLabel"
        Layout.fillWidth: true
        //: Amount of memory used for post-trigger recording
        text: qsTr("Post-trigger: %1 GB").arg(memoryView.figure(memoryView.posttriggerGiB, true))
    }
    Dot { color: "#436743" }
    Label {
        objectName: "memoryUsableLabel"
        Layout.fillWidth: true
        //: Usable memory on the computer
        text: qsTr("Usable: %1 GB").arg(memoryView.figure(memoryView.dialog.usableGiB, false))
    }
    Dot { color: "#9999FF" }
    Label {
        objectName: "memoryInUseLabel"
        Layout.fillWidth: true
        //: Memory currently used up on the computer
        text: qsTr("In Use: %1 GB").arg(memoryView.figure(memoryView.inUseGiB, false))
    }
    Dot { color: "#FF9900" }
    Label {
        objectName: "memorySafetyLabel"
        Layout.fillWidth: true
        //: Memory the application leaves available to the system as a safety precaution
        text: qsTr("Safety: %1 GB").arg(memoryView.figure(memoryView.budget.safetyGiB, false))
    }
}
