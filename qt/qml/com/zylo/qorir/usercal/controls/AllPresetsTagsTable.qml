import QtQuick
import com.zylo.qorir

// The table of the tags that hold for every preset.
TagsTable {
    required property UserCalibrationModel ucModel

    signal openAddTagDialogForAllPresets()
    signal openEditTagDialogForAllPresets(string tagName, string tagValue)

    tags: ucModel ? ucModel.tags : null
    lookup: ucModel ? ucModel.zezTagsLookupListModel : null
    allPresetsList: true
    title: qsTr("All Presets")
    onAddRequested: openAddTagDialogForAllPresets()
    onEditRequested: (tagName, tagValue) => openEditTagDialogForAllPresets(tagName, tagValue)
}
