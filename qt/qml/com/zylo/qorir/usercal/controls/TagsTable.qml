import QtQuick
import QtQuick.Controls
import com.zylo.qorir
import com.zylo.qorui

// The table of one tag list (the calibration's or a preset's): a header with
// an add button and the title, then one row per tag whose name and value are
// edited in place, with an edit and a remove button. A value whose
// definition requires it to come from its list cannot be typed here.
Item {
    id: tagsTable

    property var tags: null
    property var lookup: null
    property bool allPresetsList: true
    property string title

    signal addRequested()
    signal editRequested(string tagName, string tagValue)

    readonly property int tagCount: tags ? tags.size : 0

    implicitWidth: 600
    height: 32 + (tagCount > 0 ? tagCount * 33 : 70)

    function valueFromListOnly(name) {
        if (!lookup)
            return false
        var defs = allPresetsList ? lookup.allPresetsTagDefListModel : lookup.specPresetTagDefListModel
        var index = lookup.findIndexByName(name, allPresetsList)
        return index >= 0 && defs.at(index).textValueMustBeFromList
    }

    Row {
        id: header
        height: 32
        spacing: 8
        FaIconButton {
            objectName: "addTagButton"
            width: 32
            height: 32
            faIconText: "\uf067"
            faIconPixelSize: 18
            text: qsTr("Add Tag")
            onClicked: tagsTable.addRequested()
        }
        Text {
            objectName: "tableTitle"
            height: 32
            text: tagsTable.title
            font.pixelSize: 15
            font.bold: true
            color: "white"
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        objectName: "noTagsBox"
        visible: tagsTable.tagCount === 0
        y: 32
        width: parent.width
        height: 64
        color: "transparent"
        border.color: ZyloColors.zyloSecondaryCoolGray
        radius: 3
        Text {
            anchors.centerIn: parent
            text: qsTr("No additional tags")
            font.pixelSize: 15
            color: ZyloColors.zyloSecondaryCoolGray
        }
    }

    Column {
        y: 32
        width: parent.width
        Repeater {
            objectName: "tagRows"
            model: tagsTable.tags
            Row {
                id: tagRow
                required property int index
                required property string name
                required property string value
                height: 33
                spacing: 6
                TextField {
                    objectName: "nameField"
                    width: Math.max(120, (tagsTable.width - 96) * 0.4)
                    height: 30
                    text: tagRow.name
                    onEditingFinished: if (text !== tagRow.name) tagsTable.tags.setNameAt(tagRow.index, text)
                }
                TextField {
                    objectName: "valueField"
                    width: Math.max(120, (tagsTable.width - 96) * 0.6)
                    height: 30
                    text: tagRow.value
                    enabled: !tagsTable.valueFromListOnly(tagRow.name)
                    onEditingFinished: if (text !== tagRow.value) tagsTable.tags.setValueAt(tagRow.index, text)
                }
                FaIconButton {
                    objectName: "editTagButton"
                    width: 32
                    height: 30
                    faIconText: "\uf040"
                    faIconPixelSize: 16
                    onClicked: tagsTable.editRequested(tagRow.name, tagRow.value)
                }
                FaIconButton {
                    objectName: "removeTagButton"
                    width: 32
                    height: 30
                    faIconText: "\uf00d"
                    faIconPixelSize: 16
                    onClicked: tagsTable.tags.removeAt(tagRow.index)
                }
            }
        }
    }
}
