import QtQuick
import com.zylo.Corvix

// A frame view of a layout: frame `frameIndex` of the layout's tab (none when
// the tab holds fewer frames), with the layout's models passed on unchanged.
DynamicFrame {
    required property Item layout
    required property int frameIndex

    frame: layout.tabModel && layout.tabModel.frames ? layout.tabModel.frames.at(frameIndex) : null
    backend: layout.backend
    windowModel: layout.windowModel
    tabModel: layout.tabModel
    editModuleNameDialog: layout.editModuleNameDialog
    layoutTransitionItem: layout.layoutTransitionItem
}
