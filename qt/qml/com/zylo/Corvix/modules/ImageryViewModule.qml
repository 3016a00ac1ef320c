import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The view of an image view module, made by its module model in the module's
// frame: the document's picture, fitted into the frame, with its ROIs.
Item {
    id: root

    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    // Null once the document object goes.
    readonly property DocumentModel document: model ? model.documentModel : null

    RoiImageView {
        id: view
        anchors.fill: parent
        rois: root.document ? root.document.rois : null
    }

    // Each picture the document's worker publishes.
    Binding {
        target: view
        property: "image"
        when: root.document !== null
        value: root.document ? root.document.image : undefined
    }
}
