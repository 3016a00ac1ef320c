import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import com.zylo.qorir
import com.zylo.qorui

// Adds one tag to the tags of all presets or of one preset, or edits one:
// a definition picked from the tag database (its parameters filled in and
// its value typed, chosen from its list or from its suggestions) or a name
// and value of the user's own. Save stores the resulting name and value.
Dialog {
    id: tagDialog

    required property UserCalibrationModel ucModel
    property bool addToAllPresets: true
    property int presetNumber: -1
    property string editTagName
    property string editTagValue
    property bool verboseLogging: false

    // The state of one opening.
    property bool userDefinedMode: false
    property var selectedDef: null
    property var paramValues: ({})
    property bool suggestionTyped: false

    readonly property bool editing: editTagName !== ""
    readonly property var lookup: ucModel ? ucModel.zezTagsLookupListModel : null
    readonly property var filteredList: lookup ? (presetNumber === -1 ? lookup.allFilteredListModel
                                                                      : lookup.specFilteredListModel) : null
    readonly property string subFrameParam: "Sub-Frame"

    // Which value area the selection shows: "notSettable", "subFrameOnAll",
    // "free", "list" or "suggestions" (none without a selection).
    readonly property string valueArea: {
        if (userDefinedMode)
            return "free"
        if (!selectedDef)
            return ""
        if (!selectedDef.settable)
            return "notSettable"
        if (selectedDef.hasSubFrameParam && presetNumber < 0)
            return "subFrameOnAll"
        if (!selectedDef.textValuesExist)
            return "free"
        return selectedDef.textValueMustBeFromList ? "list" : "suggestions"
    }

    property string resultingTagName: userDefinedMode ? userNameField.text
                                      : selectedDef ? nameOfDefinition(selectedDef, paramValues) : ""
    property string resultingTagValue: {
        switch (valueArea) {
        case "free": return freeValueField.text
        case "list": return listBox.currentIndex >= 0 ? listBox.currentText : ""
        case "suggestions":
            return suggestionTyped ? suggestionField.text
                                   : suggestionBox.currentIndex >= 0 ? suggestionBox.currentText : ""
        }
        return ""
    }

    readonly property bool canSave: {
        if (userDefinedMode)
            return userNameField.text !== "" && freeValueField.text !== ""
        if (!selectedDef)
            return false
        if (selectedDef.hasNonSubFrameParams && resultingTagName.indexOf("%") >= 0)
            return false
        switch (valueArea) {
        case "free": return freeValueField.text !== ""
        case "list": return listBox.currentIndex >= 0
        case "suggestions":
            return suggestionTyped ? suggestionField.text !== "" : suggestionBox.currentIndex >= 0
        }
        return false
    }

    title: editing ? (addToAllPresets ? qsTr("Edit Tag - All Presets") : qsTr("Edit Tag - Preset %1").arg(presetNumber))
                   : (addToAllPresets ? qsTr("Add Tag - All Presets") : qsTr("Add Tag - Preset %1").arg(presetNumber))
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 1000
    height: 700
    anchors.centerIn: parent
    padding: 12

    Overlay.modal: Rectangle { color: "#dd111111" }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    // The name a definition gives: for a preset without its Sub-Frame part,
    // and every other parameter with a value put in its place.
    function nameOfDefinition(def, values) {
        var name = def.name
        if (def.hasSubFrameParam && presetNumber >= 0)
            name = name.split("_%" + subFrameParam + "%").join("")
        var params = def.paramsStringList
        for (var i = 0; i < params.length; ++i) {
            var p = params[i]
            if (p === subFrameParam)
                continue
            var v = values[p]
            if (v !== undefined && v !== "")
                name = name.split("%" + p + "%").join(v)
        }
        return name
    }

    function setParamValue(param, value) {
        var copy = Object.assign({}, paramValues)
        copy[param] = value
        paramValues = copy
    }

    function log(text) {
        if (verboseLogging)
            console.log("AddTagDialog:", text)
    }

    // Choosing a definition of the list.
    function selectDefinition(def) {
        selectedDef = def
        userDefinedMode = false
        paramValues = ({})
        freeValueField.text = ""
        suggestionField.text = ""
        suggestionTyped = false
        var first = def && def.textValuesExist ? 0 : -1
        listBox.currentIndex = first
        suggestionBox.currentIndex = first
    }

    function targetList() {
        if (addToAllPresets || presetNumber < 0)
            return ucModel.tags
        var page = ucModel.pages.at(presetNumber)
        return page ? page.tags : null
    }

    function save() {
        var target = targetList()
        if (!target)
            return false
        if (editing && userDefinedMode && resultingTagName !== editTagName)
            target.rename(editTagName, resultingTagName)
        return target.addOrReplace(resultingTagName, resultingTagValue) >= 0
    }

    function startEditing() {
        width = 700
        height = 600
        var allPresets = presetNumber < 0
        var baked = allPresets ? editTagName : editTagName + "_" + presetNumber
        var index = lookup ? lookup.findTagIndexInBifurcatedList(baked, allPresets) : -1
        var defs = lookup ? (allPresets ? lookup.allPresetsTagDefListModel : lookup.specPresetTagDefListModel) : null
        if (index < 0 || !defs || !defs.at(index)) {
            log("editing a tag of the user's own")
            userDefinedMode = true
            selectedDef = null
            userNameField.text = editTagName
            freeValueField.text = editTagValue
            width = 500
            height = 250
            return
        }
        var def = defs.at(index)
        log("editing a tag of the list: " + def.name)
        selectDefinition(def)
        var values = lookup.getParamValuesInTag(baked)
        var params = def.paramsStringList
        var filled = ({})
        for (var i = 0; i < params.length && i < values.length; ++i)
            filled[params[i]] = values[i]
        paramValues = filled
        var at = def.textValues.indexOf(editTagValue)
        if (def.textValuesExist && def.textValueMustBeFromList) {
            listBox.currentIndex = at
        } else if (def.textValuesExist) {
            suggestionBox.currentIndex = at
            suggestionTyped = at < 0
            suggestionField.text = at < 0 ? editTagValue : ""
        } else {
            freeValueField.text = editTagValue
        }
        if (def.hasParams) {
            width = 700 + 246
        } else {
            width = 450
            height = def.textValuesExist && !def.textValueMustBeFromList ? 590 : 490
        }
    }

    onAboutToShow: {
        if (lookup)
            lookup.filterText = ""
        if (editing)
            startEditing()
        else
            log(addToAllPresets ? "adding to all presets" : "adding to preset " + presetNumber)
    }

    onAccepted: save()

    onClosed: {
        userDefinedMode = false
        selectedDef = null
        paramValues = ({})
        suggestionTyped = false
        userNameField.text = ""
        freeValueField.text = ""
        suggestionField.text = ""
        filterField.text = ""
        if (lookup)
            lookup.filterText = ""
        editTagName = ""
        editTagValue = ""
        width = 1000
        height = 700
    }

    contentItem: RowLayout {
        spacing: 16

        // The definitions to pick from (only when adding).
        ColumnLayout {
            visible: !tagDialog.editing
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label { text: qsTr("Tag"); font.pixelSize: 15; font.bold: true }
            RowLayout {
                RadioButton {
                    id: predefinedRadio
                    objectName: "predefinedRadio"
                    text: qsTr("Predefined")
                    checked: !tagDialog.userDefinedMode
                    onToggled: if (checked) tagDialog.userDefinedMode = false
                }
                Text {
                    text: "\uf0b0"
                    font.family: ZyloFonts.fontAwesome.name
                    font.pixelSize: 16
                    color: "white"
                }
                TextField {
                    id: filterField
                    objectName: "filterField"
                    Layout.fillWidth: true
                    onTextChanged: if (tagDialog.lookup) tagDialog.lookup.filterText = text
                }
                FaIconButton {
                    objectName: "clearFilterButton"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    faIconText: "\uf00d"
                    faIconPixelSize: 16
                    text: qsTr("Clear Filter")
                    onClicked: filterField.text = ""
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "#111111"
                border.color: ZyloColors.zyloSecondaryCoolGray
                Text {
                    objectName: "noMatchText"
                    anchors.centerIn: parent
                    visible: definitionList.count === 0
                    text: qsTr("No tags match the filter text.")
                    font.pixelSize: 15
                    color: ZyloColors.zyloSecondaryCoolGray
                }
                ListView {
                    id: definitionList
                    objectName: "definitionList"
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    model: tagDialog.filteredList
                    delegate: Rectangle {
                        id: definitionRow
                        required property var item
                        required property int index
                        width: definitionList.width
                        height: 44
                        color: tagDialog.selectedDef === item && !tagDialog.userDefinedMode ? "#2a4d73"
                               : rowMouse.containsMouse ? "#33333b" : index % 2 === 0 ? "transparent" : "#1a1a20"
                        Column {
                            anchors.fill: parent
                            anchors.margins: 4
                            Text { text: definitionRow.item.name; textFormat: Text.PlainText; color: "white"; font.pixelSize: 14; font.bold: true }
                            Text {
                                width: parent.width
                                text: definitionRow.item.description
                                textFormat: Text.PlainText
                                color: "#aaaaaa"
                                font.pixelSize: 12
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            id: rowMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: tagDialog.selectDefinition(definitionRow.item)
                        }
                    }
                }
            }
        }

        // The selection's details, the user's own name, the value and the
        // parameters.
        ColumnLayout {
            Layout.preferredWidth: tagDialog.editing ? -1 : 420
            Layout.fillWidth: tagDialog.editing
            Layout.fillHeight: true
            spacing: 6

            GridLayout {
                columns: 2
                visible: !tagDialog.userDefinedMode
                Label { text: qsTr("Name"); font.bold: true }
                Label {
                    objectName: "resultingName"
                    text: tagDialog.selectedDef && !tagDialog.userDefinedMode ? tagDialog.resultingTagName : "---"
                }
                Label { text: qsTr("Description"); font.bold: true }
                Label {
                    Layout.maximumWidth: 300
                    wrapMode: Text.Wrap
                    text: tagDialog.selectedDef ? tagDialog.selectedDef.description : ""
                }
                Label { text: qsTr("Units"); font.bold: true }
                Label {
                    text: tagDialog.selectedDef && tagDialog.selectedDef.unitsString !== ""
                          ? tagDialog.selectedDef.unitsString : UserCalShared.notAvailableTxText
                }
                Label { text: qsTr("Data Type"); font.bold: true }
                Label {
                    text: tagDialog.selectedDef && tagDialog.selectedDef.dataTypeString !== ""
                          ? tagDialog.selectedDef.dataTypeString : UserCalShared.notAvailableTxText
                }
            }

            RowLayout {
                visible: !(tagDialog.editing && !tagDialog.userDefinedMode)
                RadioButton {
                    id: userDefinedRadio
                    objectName: "userDefinedRadio"
                    visible: !tagDialog.editing
                    text: qsTr("User Defined")
                    checked: tagDialog.userDefinedMode
                    onToggled: if (checked) tagDialog.userDefinedMode = true
                }
                Label { visible: tagDialog.editing; text: qsTr("Name") }
                TextField {
                    id: userNameField
                    objectName: "userNameField"
                    Layout.fillWidth: true
                    enabled: tagDialog.userDefinedMode
                }
            }

            Label {
                objectName: "notSettableNotice"
                visible: tagDialog.valueArea === "notSettable"
                Layout.maximumWidth: 400
                wrapMode: Text.Wrap
                color: ZyloColors.zyloAccentOrange
                text: qsTr("This tag should be set using the switch on the ZEZ Tags panel.")
            }
            Label {
                objectName: "subFrameNotice"
                visible: tagDialog.valueArea === "subFrameOnAll"
                Layout.maximumWidth: 400
                wrapMode: Text.Wrap
                color: ZyloColors.zyloAccentOrange
                text: qsTr("This tag can only be set on a specific preset, not All Presets.")
            }

            RowLayout {
                visible: tagDialog.valueArea === "free"
                Label { text: qsTr("Value") }
                TextField {
                    id: freeValueField
                    objectName: "freeValueField"
                    Layout.fillWidth: true
                }
            }
            RowLayout {
                visible: tagDialog.valueArea === "list"
                Label { text: qsTr("Value") }
                ComboBox {
                    id: listBox
                    objectName: "listBox"
                    Layout.fillWidth: true
                    model: tagDialog.selectedDef ? tagDialog.selectedDef.textValues : []
                }
            }
            ColumnLayout {
                visible: tagDialog.valueArea === "suggestions"
                Label { text: qsTr("Value") }
                RowLayout {
                    RadioButton {
                        objectName: "suggestedRadio"
                        text: qsTr("Suggested")
                        checked: !tagDialog.suggestionTyped
                        onToggled: if (checked) tagDialog.suggestionTyped = false
                    }
                    ComboBox {
                        id: suggestionBox
                        objectName: "suggestionBox"
                        Layout.fillWidth: true
                        enabled: !tagDialog.suggestionTyped
                        model: tagDialog.selectedDef ? tagDialog.selectedDef.textValues : []
                    }
                }
                RowLayout {
                    RadioButton {
                        objectName: "suggestionUserRadio"
                        text: qsTr("User Defined")
                        checked: tagDialog.suggestionTyped
                        onToggled: if (checked) tagDialog.suggestionTyped = true
                    }
                    TextField {
                        id: suggestionField
                        objectName: "suggestionField"
                        Layout.fillWidth: true
                        enabled: tagDialog.suggestionTyped
                    }
                }
            }

            Label {
                visible: paramsRepeater.count > 0
                text: qsTr("Parameters")
                font.bold: true
            }
            Repeater {
                id: paramsRepeater
                objectName: "paramsRepeater"
                model: tagDialog.selectedDef && !tagDialog.userDefinedMode ? tagDialog.selectedDef.paramsStringList : []
                RowLayout {
                    id: paramRow
                    required property string modelData
                    readonly property bool fixed: tagDialog.editing || modelData === tagDialog.subFrameParam
                    Label {
                        text: paramRow.modelData + (paramRow.fixed ? ": " + (paramRow.modelData === tagDialog.subFrameParam
                              ? tagDialog.presetNumber : (tagDialog.paramValues[paramRow.modelData] || "")) : "")
                    }
                    TextField {
                        objectName: "param_" + paramRow.modelData
                        visible: !paramRow.fixed
                        Layout.preferredWidth: 120
                        text: tagDialog.paramValues[paramRow.modelData] || ""
                        onTextEdited: tagDialog.setParamValue(paramRow.modelData, text)
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    footer: Rectangle {
        implicitHeight: 40
        color: "#22222b"
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Button {
                objectName: "saveButton"
                text: qsTr("Save")
                enabled: tagDialog.canSave
                onClicked: tagDialog.accept()
            }
            Button {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: tagDialog.reject()
            }
        }
    }
}
