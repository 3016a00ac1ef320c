import QtQuick
import com.zylo.Corvix
import com.zylo.qorir

// A step of the alignment wizard that only a live camera pair reaches; its
// controls come later, the window already shows it at its place.
Item {
    id: item

    required property DocumentModel documentModel
    required property Backend backend
}
