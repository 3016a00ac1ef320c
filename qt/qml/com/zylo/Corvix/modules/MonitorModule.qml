import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The view of a monitor module, made by its module model in the module's
// frame: the pictures of one stream of its document (1 the visible stream,
// any other the infrared one), fitted into the frame.
Item {
    id: root

    required property Module model
    required property Module moduleModel
    required property Backend backend
    required property CorvixModel corvixModel

    // Null until a document is set and once it closes.
    readonly property DocumentModel document: model ? model.documentModel : null
    readonly property bool visibleStream: model && model.stream === 1

    ImageView {
        id: view
        anchors.fill: parent
        preserveAspectRatio: true
    }

    Binding {
        target: view
        property: "image"
        when: root.document !== null
        value: !root.document ? undefined : root.visibleStream ? root.document.visibleImage : root.document.irImage
    }
}
