// The scene-graph views as a person should see them, in one window: the
// minimap over a generated recording at four angles with mirrors, the
// 72-pixel level-and-span strip in its states, the segmented palette view
// and palette gradients, the preview provider's picture of the recording.
// The driver (ViewsShot.cpp) sets `frame`, `paletteNames` and
// `previewSource`, brings the strips into their states, photographs the
// window and times the paints in `measureWindow`.

import QtQuick
import QtQuick.Window
import com.zylo.qorir 1.0
import QorirViewTests 1.0
import QorirViewShot 1.0

Window {
    id: window
    width: 1600
    height: 1180
    visible: true
    color: "#202020"
    title: "Scene-graph views"

    property var frame
    property var paletteNames: []
    property string previewSource: ""
    readonly property bool previewReady: preview.status === Image.Ready
    property alias stripColumn: strips
    readonly property var stripDocuments: [plainDoc, collapsedDoc, expandedDoc, scrolledDoc, segmentedDoc]

    component Caption: Text {
        color: "#e0e0e0"
        font.pixelSize: 13
    }

    component StripDocument: StandInDocument {
        Component.onCompleted: {
            usePalette("Ironbow")
            imageEnhancement.setSyntheticHistogram(18, 42, 3)
            imageEnhancement.report(22, 36)
        }
    }

    StripDocument { id: plainDoc }
    StripDocument {
        id: collapsedDoc
        Component.onCompleted: {
            rois.addIsotherm(2, 24, 30, "#ff3030")
            rois.addIsotherm(2, 27, 33, "#30c030")
            rois.addIsotherm(2, 29, 35, "#3080ff")
            rois.addIsotherm(0, 38, 0, "#ffd000")
        }
    }
    StripDocument {
        id: expandedDoc
        Component.onCompleted: {
            rois.addIsotherm(2, 24, 30, "#ff3030")
            rois.addIsotherm(2, 27, 33, "#30c030")
            rois.addIsotherm(2, 29, 35, "#3080ff")
            rois.addIsotherm(3, 31, 37, "#ff60ff")
        }
    }
    StripDocument {
        id: scrolledDoc
        Component.onCompleted: {
            rois.addIsotherm(2, 24, 30, "#ff3030")
            rois.addIsotherm(2, 25, 31, "#30c030")
            rois.addIsotherm(2, 26, 32, "#3080ff")
            rois.addIsotherm(2, 27, 33, "#ff60ff")
            rois.addIsotherm(2, 28, 34, "#00e0e0")
        }
    }
    StripDocument {
        id: segmentedDoc
        Component.onCompleted: {
            segmentation.minValue = 23
            segmentation.maxValue = 38
            segmentation.enabled = true
        }
    }

    Column {
        x: 16
        y: 12
        spacing: 10

        Caption { text: "Minimap: a generated recording (a bright L at the top-left, a dark square at the top-right, brighter to the right) at four angles, without and with mirrors; the yellow outline is displayRect" }

        Grid {
            columns: 6
            spacing: 8
            Repeater {
                model: [
                    {angle: 0, h: false, v: false}, {angle: 90, h: false, v: false}, {angle: 180, h: false, v: false},
                    {angle: 270, h: false, v: false}, {angle: 0, h: true, v: false}, {angle: 90, h: true, v: false},
                    {angle: 180, h: true, v: false}, {angle: 270, h: true, v: false}, {angle: 0, h: false, v: true},
                    {angle: 90, h: false, v: true}, {angle: 180, h: true, v: true}, {angle: 270, h: false, v: true},
                ]
                delegate: Column {
                    spacing: 2
                    Rectangle {
                        width: 230
                        height: 180
                        color: "#111111"
                        ImageView {
                            id: minimap
                            anchors.fill: parent
                            anchors.margins: 4
                            image: window.frame || ViewInspector.emptyImage()
                            angle: modelData.angle
                            hFlip: modelData.h
                            vFlip: modelData.v
                        }
                        Rectangle {
                            x: minimap.x + minimap.displayRect.x
                            y: minimap.y + minimap.displayRect.y
                            width: minimap.displayRect.width
                            height: minimap.displayRect.height
                            color: "transparent"
                            border.color: "#ffd000"
                            border.width: 1
                        }
                    }
                    Caption {
                        text: "angle " + modelData.angle + (modelData.h ? ", hFlip" : "") + (modelData.v ? ", vFlip" : "")
                    }
                }
            }
        }

        Caption { text: "Level-and-span histogram, 72 px high on #333333: no isotherm; overlapping isotherms collapsed; expanded; five rows scrolled by one; segmentation on" }

        Column {
            id: strips
            spacing: 6
            Repeater {
                model: [
                    {name: "no isotherm", doc: plainDoc, keep: false},
                    {name: "collapsed", doc: collapsedDoc, keep: false},
                    {name: "expanded", doc: expandedDoc, keep: true},
                    {name: "scrolled", doc: scrolledDoc, keep: true},
                    {name: "segmentation", doc: segmentedDoc, keep: false},
                ]
                delegate: Row {
                    spacing: 8
                    property alias histogram: strip
                    Rectangle {
                        width: 1000
                        height: 72
                        color: "#333333"
                        LevelAndSpanHistogram {
                            id: strip
                            anchors.fill: parent
                            document: modelData.doc
                            keepExpanded: modelData.keep
                            numberFormat: "f"
                            numberPrecision: 1
                        }
                    }
                    Caption {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.name
                    }
                }
            }
        }

        Caption { text: "Segmented palette view (segmentation off, on 23..38) and palette gradients, 1 x 256 drawn 24 px wide and 160 x 30" }

        Row {
            spacing: 14
            SegmentedPaletteView {
                width: 30
                height: 256
                docModel: plainDoc
            }
            SegmentedPaletteView {
                width: 30
                height: 256
                docModel: segmentedDoc
            }
            Item { width: 10; height: 1 }
            Column {
                spacing: 4
                Image {
                    id: preview
                    width: 200
                    height: 160
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    source: window.previewSource
                }
                Caption { text: "image://preview/ of the recording" }
            }
            Repeater {
                model: window.paletteNames.slice(0, 6)
                delegate: Column {
                    spacing: 4
                    Row {
                        spacing: 6
                        Image {
                            width: 24
                            height: 256
                            smooth: false
                            source: "image://palettes/" + modelData
                        }
                        Column {
                            spacing: 6
                            Image {
                                width: 160
                                height: 30
                                smooth: false
                                sourceSize: Qt.size(160, 30)
                                source: "image://palettes/" + modelData
                            }
                            Caption { text: modelData; width: 160; elide: Text.ElideRight }
                        }
                    }
                }
            }
        }
    }

    // The paint times: the minimap at a 1280 x 1024 frame's own size, the
    // strip over a document with overlapping isotherms, kept expanded.
    property Window measureWindow: Window {
        width: 1280
        height: 1024 + 88
        color: "#202020"
        title: "Paint times"
        property alias minimap: timedMinimap
        property alias histogram: timedHistogram
        property alias document: measureDoc

        StripDocument {
            id: measureDoc
            Component.onCompleted: {
                rois.addIsotherm(2, 24, 30, "#ff3030")
                rois.addIsotherm(2, 27, 33, "#30c030")
                rois.addIsotherm(2, 29, 35, "#3080ff")
            }
        }
        TimedImageView {
            id: timedMinimap
            width: 1280
            height: 1024
        }
        Rectangle {
            y: 1024 + 8
            width: 1280
            height: 72
            color: "#333333"
            TimedHistogram {
                id: timedHistogram
                anchors.fill: parent
                document: measureDoc
                keepExpanded: true
                numberFormat: "f"
                numberPrecision: 1
            }
        }
    }
}
