import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// The alignment wizard's last step: whether the previewed fusion mode goes
// to the image view once the alignment is accepted. Its preview comes later.
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend
    property bool useQuvoFusionPreviewModeAsActual: true
}
