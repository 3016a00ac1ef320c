import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.Corvix

// The Modules panel: the unit a newly opened file's playback bar starts in
// (full edition) and the bins a new histogram module starts with. Both are
// staged in the controls; the bins field takes ASCII digits only, and only
// a count from the model's minimum to its maximum is acceptable.
AppSettingsPanel {
    id: modulesSettingsScrollView
    objectName: "modulesSettingsScrollView"
    fullEditionIndex: 2
    playerEditionIndex: 2
    clipRows: true

    readonly property var model: dialog.model
    property alias sliderDisplayUnitDefaultComboBox: sliderDisplayUnitDefaultComboBox
    property alias histogramInitialBinsTextField: histogramInitialBinsTextField
    readonly property int binsMinimum: model ? model.histogramBinsMinimum : 2
    readonly property int binsMaximum: model ? model.histogramBinsMaximum : 8192
    // The count in the field when it is one Save can take, else -1. The
    // text is digits only, so no locale's separators can cut it short.
    readonly property int acceptableBins: {
        const text = histogramInitialBinsTextField.text
        if (!/^[0-9]{1,4}$/.test(text))
            return -1
        const bins = parseInt(text, 10)
        return bins >= binsMinimum && bins <= binsMaximum ? bins : -1
    }

    AppSettingsSectionTitle {
        visible: !dialog.isPlayer
        panelWidth: modulesSettingsScrollView.width
        text: qsTr("Imagery View Module")
    }
    Text {
        visible: !dialog.isPlayer
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: modulesSettingsScrollView.secondColumnWidth - 80
        font.pixelSize: 13
        color: "white"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: qsTr("When a new file is opened, the playback bar will start with this unit:")
    }
    // Bound to the stored unit, and set from it on each opening; a pick
    // only moves the index, which Save writes.
    ComboBox {
        id: sliderDisplayUnitDefaultComboBox
        objectName: "sliderDisplayUnitDefaultComboBox"
        visible: !dialog.isPlayer
        Layout.preferredWidth: 220
        Layout.topMargin: 4
        Layout.leftMargin: 12
        Layout.bottomMargin: 20
        model: modulesSettingsScrollView.model ? modulesSettingsScrollView.model.sliderDisplayUnitStringList : []
        currentIndex: modulesSettingsScrollView.model ? modulesSettingsScrollView.model.sliderDisplayUnitDefault : 0
    }

    AppSettingsSectionTitle {
        panelWidth: modulesSettingsScrollView.width
        text: qsTr("Histogram Module")
    }
    // Wrapped within the panel as the unit's text is: at its own width the
    // line would run past the panel.
    Text {
        Layout.preferredWidth: modulesSettingsScrollView.secondColumnWidth - 80
        font.pixelSize: 13
        color: "white"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: qsTr("When a new Histogram Module is created, the bins setting will start with this value. It can be set from 2 to 8192.")
    }
    TextField {
        id: histogramInitialBinsTextField
        objectName: "histogramInitialBinsTextField"
        Layout.preferredWidth: 80
        Layout.topMargin: 4
        Layout.leftMargin: 12
        font.pixelSize: 13
        // No more digits than the maximum (8192) has; the range is checked
        // beside.
        validator: RegularExpressionValidator {
            regularExpression: /^[0-9]{0,4}$/
        }
        extraValidatorAcceptableInput: modulesSettingsScrollView.acceptableBins >= 0
    }
}
