import QtQuick
import com.zylo.qorir

// The table of the tags of one preset (a calibration page).
TagsTable {
    required property UserCalibrationPageModel pageModel

    signal openAddTagDialogSpecificPreset(int preset)
    signal openEditTagDialogSpecificPreset(int preset, string tagName, string tagValue)

    tags: pageModel ? pageModel.tags : null
    lookup: pageModel && pageModel.cal ? pageModel.cal.zezTagsLookupListModel : null
    allPresetsList: false
    title: qsTr("Preset %1").arg(pageModel ? pageModel.index : -1)
    onAddRequested: openAddTagDialogSpecificPreset(pageModel.index)
    onEditRequested: (tagName, tagValue) => openEditTagDialogSpecificPreset(pageModel.index, tagName, tagValue)
}
