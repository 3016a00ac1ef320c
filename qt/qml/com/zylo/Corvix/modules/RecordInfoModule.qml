import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The view of a record information module, made by its module model in the
// module's frame: the record information item as a module host, with the
// module's own tab size and two tabs. The item follows the module's
// document; without one (a module restored from a workspace comes back
// without its camera) it shows the disconnected panel, whose "Close Module"
// takes the module out of its frame.
FocusScope {
    id: recordInfoModule

    required property var model
    required property RecordInfoModuleModel moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    // Read by nobody here; kept for whatever the module's window offers.
    readonly property var app: model?.frame?.tab?.window?.windowView ?? null
    // The document under a name that child items with a `model` of their
    // own still reach.
    readonly property var documentModel: model ? model.documentModel : null

    anchors.fill: parent

    RecordInfoModuleItem {
        id: recordInfoModuleItem
        objectName: "recordInfoModuleItem"
        anchors.fill: parent
        documentModel: recordInfoModule.model ? recordInfoModule.model.documentModel : null
        hasModuleModel: true
        recordInfoModuleModel: recordInfoModule.moduleModel
        backend: recordInfoModule.backend
    }
}
