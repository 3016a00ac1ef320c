import QtQuick
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The minimap over a main view of a known size, on a recording the
// project's writers made: where the shown part is framed, the pan a press
// sets, a fitted view, no document and a quarter turn.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: area
        width: 800
        height: 600
    }

    Component {
        id: mainViewComponent
        RoiImageView {
            width: 640
            height: 480
        }
    }

    TestCase {
        id: testCase
        name: "ImageryViewMinimap"
        when: windowShown

        property var backend: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            for (let i = area.children.length - 1; i >= 0; --i)
                area.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
        }

        // A main view of 640 x 480 and a minimap of 60 x 54 over it.
        function makeMinimap(document) {
            const main = mainViewComponent.createObject(area, { image: document.image, realSize: document.imageSize })
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/controls/ImageryViewMinimap.qml")
            verify(component.status === Component.Ready, component.errorString())
            const minimap = component.createObject(area, { backend: backend, document: document, roiImageView: main,
                                                           width: 60, height: 54, x: 700 })
            verify(minimap !== null)
            return minimap
        }

        function compareRect(item, x, y, w, h, tag) {
            fuzzyCompare(item.x, x, 1e-9, tag + " x")
            fuzzyCompare(item.y, y, 1e-9, tag + " y")
            fuzzyCompare(item.width, w, 1e-9, tag + " width")
            fuzzyCompare(item.height, h, 1e-9, tag + " height")
        }

        function test_frameAndPanOfAZoomedView() {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, "map", 2, 640, 480)
            const minimap = makeMinimap(module.documentModel)
            const main = minimap.roiImageView
            main.zoom = 2
            main.pan = Qt.point(320, 240)
            const frame = findChild(minimap, "minimapFrame")
            const shown = findChild(minimap, "minimapView").displayRect
            compare(shown, Qt.rect(0, 4.5, 60, 45))
            compareRect(frame, 15, 15.75, 30, 22.5, "zoom 2")
            verify(frame.visible)
            const pointer = findChild(minimap, "minimapMouseArea")
            pointer.centreOn({ x: 45, y: 31.5 })
            compare(main.pan, Qt.point(640, 336))
            fuzzyCompare(frame.x + frame.width / 2, 45, 1e-9)
            fuzzyCompare(frame.y + frame.height / 2, 31.5, 1e-9)
            // A press (whole pixels) centres the frame on the pointer.
            main.pan = Qt.point(320, 240)
            mousePress(minimap, 45, 32)
            fuzzyCompare(main.pan.x, 640, 1e-9)
            fuzzyCompare(main.pan.y, (32 - 4.5 - 11.25) / 45 * 960, 1e-9)
            fuzzyCompare(frame.y + frame.height / 2, 32, 1e-9)
            // A drag past the thumbnail's edge holds the view at the picture's.
            mouseMove(minimap, 80, 31.5)
            compare(main.pan.x, 640)
            mouseRelease(minimap, 80, 31.5)

            // Fitted: no frame, no pan, yet the focus.
            main.zoom = 0
            verify(!frame.visible)
            const kept = main.pan
            mouseClick(minimap, 10, 10)
            compare(main.pan, kept)
            verify(findChild(minimap, "minimapMouseArea").focus, "the press takes the focus")

            // A frame as wide as the minimap is hidden, but a press still pans.
            main.zoom = 0.5
            verify(!frame.visible)
            mouseClick(minimap, 30, 27)
            verify(!isNaN(main.pan.x) && !isNaN(main.pan.y))
        }

        function test_quarterTurnSwapsTheSides() {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, "turned", 2, 640, 480)
            const minimap = makeMinimap(module.documentModel)
            const main = minimap.roiImageView
            main.angle = 90
            main.zoom = 2
            compare(main.adjustedImageSize, Qt.size(480, 640))
            const shown = findChild(minimap, "minimapView").displayRect
            fuzzyCompare(shown.width, 40.5, 1e-9)
            fuzzyCompare(shown.height, 54, 1e-9)
            fuzzyCompare(shown.x, 9.75, 1e-9)
            const frame = findChild(minimap, "minimapFrame")
            fuzzyCompare(frame.width, 640 / (480 * 2) * 40.5, 1e-9)
            fuzzyCompare(frame.height, 480 / (640 * 2) * 54, 1e-9)
            verify(frame.visible)
        }

        // Without a document the thumbnail is the root object's empty
        // picture, and nothing is framed or panned.
        function test_noDocument() {
            const component = Qt.createComponent("qrc:/qt/qml/com/zylo/Corvix/controls/ImageryViewMinimap.qml")
            const main = mainViewComponent.createObject(area, {})
            const minimap = component.createObject(area, { backend: backend, document: null, roiImageView: main,
                                                           width: 60, height: 54 })
            main.zoom = 2
            verify(!findChild(minimap, "minimapFrame").visible)
            mouseClick(minimap, 30, 27)
            verify(!isNaN(main.pan.x) && !isNaN(main.pan.y), "no NaN reaches the view: " + main.pan)
            compare(main.pan, Qt.point(0, 0))
        }
    }
}
