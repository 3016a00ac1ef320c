import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorui

// The Performance panel of the full edition: how much memory recordings may
// take, edited live on the memory-limit object (the dialog sets it from the
// store at each opening, Save stores it and Cancel sets it back), over a bar
// of the memory's bands; and the packet-resend switch, stored at once.
AppSettingsItemPanel {
    id: performanceSettingsScrollView
    objectName: "performanceSettingsScrollView"
    fullEditionIndex: 8

    readonly property var memory: dialog.memoryLimit
    readonly property double totalGiB: memory ? memory.totalGiB : 0
    readonly property double limitGiB: memory ? memory.limitGiB : 0
    readonly property double inUseGiB: memory ? memory.inUseGiB : 0
    readonly property double safetyGiB: memory ? memory.safetyGiB : 0
    property alias memoryLimitSlider: memoryLimitSlider
    property alias memoryLimitTextField: memoryLimitTextField
    property alias memoryBands: memoryBands
    property alias disableGigePacketResendSwitch: disableGigePacketResendSwitch

    // An amount of the bar's legends: one decimal in the locale's form.
    function amountText(gib) {
        return LocaleUtil.safeConvertFloatToLocaleString(gib, 1)
    }

    // A share of the bar's width; none while the object reports no memory.
    function bandWidth(gib, width) {
        return totalGiB > 0 ? Math.max(0, Math.min(width, width * gib / totalGiB)) : 0
    }

    // The typed limit, or NaN for what is no amount of memory.
    function typedAmount(text) {
        let value = NaN
        try {
            value = Number.fromLocaleString(Qt.locale(), text.trim())
        } catch (error) {
            value = Number(text.trim())
        }
        return isFinite(value) && value >= 0 ? value : NaN
    }

    component Dot: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        Layout.alignment: Qt.AlignVCenter
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 15
        spacing: 5

        Slider {
            id: memoryLimitSlider
            objectName: "memoryLimitSlider"
            Layout.fillWidth: true
            from: 0
            to: performanceSettingsScrollView.totalGiB
            // Flipped by a clamped move: the binding runs again and puts the
            // handle back on the object's limit even when the clamped limit
            // is the one already held and the object says nothing.
            property bool kludgeValueUpdate: false
            value: kludgeValueUpdate ? performanceSettingsScrollView.limitGiB : performanceSettingsScrollView.limitGiB

            onMoved: {
                const panel = performanceSettingsScrollView
                const highest = panel.totalGiB - panel.safetyGiB
                let limit = value
                if (limit > highest) {
                    limit = highest
                    kludgeValueUpdate = !kludgeValueUpdate
                }
                if (panel.memory)
                    panel.memory.limitGiB = limit
            }

            background: Item {
                id: memoryBands
                objectName: "memoryBands"
                x: memoryLimitSlider.leftPadding
                y: memoryLimitSlider.topPadding + memoryLimitSlider.availableHeight / 2 - 4
                implicitWidth: 200
                implicitHeight: 8
                width: memoryLimitSlider.availableWidth
                height: 8

                Rectangle {
                    objectName: "availableBand"
                    width: parent.width
                    height: 8
                    radius: 4
                    color: "#48484F"
                }
                Rectangle {
                    objectName: "limitBand"
                    width: memoryLimitSlider.visualPosition * parent.width
                    height: 8
                    radius: 4
                    color: "#2B78E4"
                }
                Rectangle {
                    objectName: "inUseBand"
                    anchors.right: parent.right
                    width: performanceSettingsScrollView.bandWidth(performanceSettingsScrollView.inUseGiB, parent.width)
                    height: 8
                    radius: 4
                    color: "#9999FF"
                }
                Rectangle {
                    objectName: "safetyBand"
                    anchors.right: parent.right
                    width: performanceSettingsScrollView.bandWidth(performanceSettingsScrollView.safetyGiB, parent.width)
                    height: 8
                    radius: 4
                    color: "#FF9900"
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Dot { color: "#2B78E4" }
            Label {
                text: qsTr("Record Memory")
            }
            TextField {
                id: memoryLimitTextField
                objectName: "memoryLimitTextField"
                Layout.preferredWidth: 90
                text: performanceSettingsScrollView.amountText(performanceSettingsScrollView.limitGiB)
                // The field may set more than the slider allows; never what
                // is no amount of memory. Either way it shows the object's
                // limit again.
                onEditingFinished: {
                    const panel = performanceSettingsScrollView
                    const value = panel.typedAmount(text)
                    if (!isNaN(value) && panel.memory)
                        panel.memory.limitGiB = value
                    text = Qt.binding(() => panel.amountText(panel.limitGiB))
                }
            }
            Label {
                text: qsTr("GB")
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "totalMemoryLabel"
                Layout.fillWidth: true
                text: qsTr("Total %1 GB").arg(performanceSettingsScrollView.amountText(performanceSettingsScrollView.totalGiB))
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Dot { color: "#48484F" }
            Label {
                objectName: "availableMemoryLabel"
                Layout.fillWidth: true
                text: qsTr("Available %1 GB").arg(performanceSettingsScrollView.amountText(
                    performanceSettingsScrollView.totalGiB
                    - (performanceSettingsScrollView.limitGiB + performanceSettingsScrollView.safetyGiB)))
            }
            Dot { color: "#9999FF" }
            Label {
                objectName: "inUseMemoryLabel"
                Layout.fillWidth: true
                text: qsTr("In Use %1 GB").arg(performanceSettingsScrollView.amountText(performanceSettingsScrollView.inUseGiB))
            }
            Dot { color: "#FF9900" }
            Label {
                objectName: "safetyMemoryLabel"
                Layout.fillWidth: true
                text: qsTr("Safety %1 GB").arg(performanceSettingsScrollView.amountText(performanceSettingsScrollView.safetyGiB))
            }
        }
        Switch {
            id: disableGigePacketResendSwitch
            objectName: "disableGigePacketResendSwitch"
            Layout.topMargin: 5
            text: qsTr("Disable Gige Vision Packet Resends")
            checked: performanceSettingsScrollView.dialog.model
                     ? performanceSettingsScrollView.dialog.model.disableGigePacketResend : false
            onToggled: performanceSettingsScrollView.dialog.model.disableGigePacketResend = checked
        }
    }
}
