import QtQuick
import com.zylo.qorui

// Behind a header cell of the time offsets grid.
Rectangle {
    anchors.fill: parent
    color: ZyloColors.zyloSecondaryCoolGray
}
