import QtQuick
import QtQuick.Controls
import com.zylo.ZyloStyle
import QtQuick.Layouts
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui

// The values side of the statistics table's delta section, in its least
// form: the header strip and one band per delta, as high as the names
// side's, so that the sections after it stay level. Its value cells come
// with the delta measurements.
ListView {
    id: deltaStatsListView

    required property var statsModel
    required property StatsModuleModel moduleModel
    required property var deltaListModel
    required property int headerHeight
    required property int lineHeight
    required property int sectionSeparatorHeight
    required property string notAvailableTranslatableText
    required property int meanWidth
    required property int sumWidth
    required property int intensityWidth
    required property int stdDevWidth
    required property int minPosWidth
    required property int maxPosWidth
    required property int centerPosWidth
    required property int numPixelsWidth
    required property int singlePixelAreaWidth
    required property int areaWidth
    required property int lengthWidth
    required property int emissivityWidth
    required property int distanceWidth

    readonly property var app: statsModel?.frame?.tab?.window?.windowView

    function safeGetListWidth() {
        return meanWidth + sumWidth + intensityWidth + stdDevWidth + minPosWidth + maxPosWidth + centerPosWidth
                + numPixelsWidth + singlePixelAreaWidth + areaWidth + lengthWidth + emissivityWidth + distanceWidth
    }

    z: 1
    spacing: 0
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    model: typeof modelData !== "undefined" && modelData && modelData.deltaListModel ? modelData.deltaListModel : null
    implicitWidth: safeGetListWidth()
    implicitHeight: lineHeight * ((deltaListModel ? deltaListModel.size : 0) + 1) + sectionSeparatorHeight

    header: Rectangle {
        implicitWidth: deltaStatsListView.safeGetListWidth()
        implicitHeight: deltaStatsListView.headerHeight
        color: "black"
    }

    delegate: Rectangle {
        required property StatsDeltaModel modelData

        width: deltaStatsListView.safeGetListWidth()
        height: deltaStatsListView.lineHeight
        color: "#48484F"
    }
}
