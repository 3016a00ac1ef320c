import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The add-filter dialog, reached as a user reaches it: the image view's
// filters button, the filter-chain popup's add button, a row, OK. Every
// check runs in the application window of a real root object on a
// recording the project's writer made, so the rows, the filters and the
// chain are the real ones. Then the rotation buttons of the view
// configuration and the preset button's look.
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: rotationComponent
        RotationRadioButton {}
    }
    Component {
        id: presetComponent
        PresetToolButton {}
    }
    // A filter as a damaged caller might hand one: a panel from elsewhere,
    // a description with markup.
    Component {
        id: strangeFilterComponent
        QtObject {
            property string configQml: "file:///tmp/elsewhere.qml"
            property string description: "<b>bold</b>"
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: testCase
        name: "ImageryViewAddFilter"
        when: windowShown

        property var backend: null

        readonly property var rowNames: ["Reference Frame Subtraction", "Decision Based Median", "Frame Average",
            "Sliding Subtraction", "File Subtraction", "High Sensitivity Mode (HSM)", "Window Average",
            "Max - Continuous", "Max - Frame Interval", "Min - Continuous", "Min - Frame Interval", "Gain", "Offset",
            "Absolute Value", "Natural Log", "Power", "Square Root", "Exponential", "Gaussian", "Median"]

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
        }

        // A recording open in the window and stopped at its first frame.
        function openStopped(name) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 4, 32, 24)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            return module
        }

        function spy(target, signalName) {
            return spyComponent.createObject(testCase, { target: target, signalName: signalName })
        }

        // The dialog opened through the filters button and the popup's add
        // button; the popup it came from with it.
        function openDialog(module) {
            const view = module.view
            const filters = Flows.barButton(testCase, view, "FiltersButton")
            const popup = findChild(view, "imageryViewManageFiltersPopup")
            verify(filters.visible, "the filters button is in the bar")
            mouseClick(filters)
            tryVerify(() => popup.opened, 2000, "the filter-chain popup opens")
            const add = findChild(popup.contentItem, "addFilterButton")
            verify(add.enabled)
            mouseClick(add)
            const dialog = findChild(view, "imageryViewAddFilterDialog")
            tryVerify(() => dialog.opened, 2000, "the dialog opens")
            // Keys go to the window the user works in.
            const window = backend.windows.at(0).windowView
            window.requestActivate()
            tryVerify(() => window.active, 2000)
            return dialog
        }

        function part(dialog, name) {
            return findChild(dialog.contentItem, name)
        }

        // A click on the row, scrolled into the list's view first as the
        // user scrolls.
        function clickRow(dialog, index) {
            const list = part(dialog, "filtersListView")
            list.positionViewAtIndex(index, ListView.Contain)
            wait(0)
            const row = findChild(list, "filterRow" + index)
            verify(row !== null, "row " + index)
            mouseClick(row)
            compare(list.currentIndex, index)
        }

        // ---- opening ----------------------------------------------------

        function test_showOpensOnTheFirstRowWithItsPanel() {
            const module = openStopped("first")
            const chain = module.documentModel.filterChain
            const dialog = openDialog(module)
            const window = backend.windows.at(0).windowView
            compare(dialog.parent, window.Overlay.overlay)
            compare(dialog.x, (window.width - 800) / 2)
            compare(dialog.y, (window.height - 600) / 2)
            compare(dialog.width, 800)
            compare(dialog.height, 600)
            verify(dialog.modal)
            compare(dialog.title, "Add Filter")
            compare(dialog.configWidth, 456)
            compare(part(dialog, "addFilterRightColumn").columnWidth, 444)
            const description = part(dialog, "addFilterDescriptionLabel")
            verify(description.width > 400 && description.width <= 424, description.width)

            // The rows in the chain's order, unsorted, one per kind.
            const list = part(dialog, "filtersListView")
            compare(list.count, 20)
            compare(chain.filterNames, rowNames)
            compare(module.filterNamesTxCopy.length, chain.filterNames.length)
            compare(list.currentIndex, 0)
            const first = findChild(list, "filterRow0")
            compare(first.contentItem.text, rowNames[0])
            compare(first.contentItem.textFormat, Text.PlainText)
            verify(first.highlighted)
            tryVerify(() => findChild(list, "filterRow1") !== null, 2000, "the list lays out its rows")
            verify(!findChild(list, "filterRow1").highlighted)

            const filter = dialog.filter
            verify(filter !== null)
            compare(filter.name, rowNames[0])
            verify(filter.isDetached)
            compare(part(dialog, "addFilterTitleLabel").text, rowNames[0])
            compare(part(dialog, "addFilterDescriptionLabel").text, filter.description)
            verify(filter.description.startsWith("This filter will subtract a frame"))
            const loader = part(dialog, "filterConfigLoader")
            tryVerify(() => loader.item !== null)
            compare(String(loader.source), "qrc:/qt/qml/com/zylo/qorir/filters/ReferenceFrameSubtraction.qml")
            compare(loader.item.filterModel, filter)
            compare(loader.item.width, 444)
            const grab = findChild(loader.item, "grabSwitch")
            verify(grab.visible)
            verify(grab.checked, "grab reference immediately, on for a new filter")
            verify(!findChild(loader.item, "grabButton").visible)
            verify(dialog.standardButton(Dialog.Ok).enabled)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
        }

        // ---- selection ---------------------------------------------------

        // Rows without a settings panel unload the one shown and still tell
        // what their filter does.
        function test_rowsWithoutPanel_data() {
            return [{ tag: "Absolute Value", row: 13 }, { tag: "Natural Log", row: 14 },
                    { tag: "Square Root", row: 16 }, { tag: "Exponential", row: 17 }]
        }
        function test_rowsWithoutPanel(data) {
            const module = openStopped("nopanel")
            const dialog = openDialog(module)
            const loader = part(dialog, "filterConfigLoader")
            tryVerify(() => loader.item !== null)
            clickRow(dialog, data.row)
            compare(dialog.filter.name, data.tag)
            compare(dialog.filter.configQml, "")
            compare(loader.item, null)
            compare(String(loader.source), "")
            compare(part(dialog, "addFilterDescriptionLabel").text, dialog.filter.description)
            verify(dialog.filter.description.startsWith("This filter will"))
            compare(part(dialog, "addFilterTitleLabel").text, data.tag)
            verify(part(dialog, "addFilterTitleLabel").visible)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
        }

        // Each selection makes a filter of its own with default settings;
        // the panel is made again only for a new address.
        function test_aSwitchMakesANewFilter() {
            const module = openStopped("switch")
            const dialog = openDialog(module)
            const loader = part(dialog, "filterConfigLoader")
            const loads = spy(loader, "loaded")
            tryVerify(() => loader.item !== null)
            loads.clear()

            clickRow(dialog, 11)
            const gain = dialog.filter
            compare(gain.name, "Gain")
            compare(loads.count, 1)
            compare(loader.item.filterModel, gain)
            gain.gain = 3.5
            // The same row again: nothing new.
            clickRow(dialog, 11)
            compare(dialog.filter, gain)
            compare(loads.count, 1)
            clickRow(dialog, 12)
            const offset = dialog.filter
            compare(offset.name, "Offset")
            verify(offset !== gain)
            compare(loads.count, 2)
            // Back to Gain after another row: a fresh filter, default gain.
            clickRow(dialog, 11)
            verify(dialog.filter !== gain)
            compare(dialog.filter.name, "Gain")
            compare(dialog.filter.gain, 1)
            compare(loads.count, 3)

            // Both continuous extremes share one panel: a new filter, the
            // panel kept on the first one (its Reset hidden, nothing shown).
            clickRow(dialog, 7)
            const max = dialog.filter
            compare(loads.count, 4)
            const panel = loader.item
            compare(panel.filterModel, max)
            clickRow(dialog, 9)
            compare(dialog.filter.name, "Min - Continuous")
            verify(dialog.filter !== max)
            compare(loads.count, 4)
            compare(loader.item, panel)
            compare(loader.item.filterModel, max)
            // OK adds the filter of the row shown, not the panel's.
            const min = dialog.filter
            mouseClick(dialog.standardButton(Dialog.Ok))
            tryVerify(() => !dialog.visible)
            const chain = module.documentModel.filterChain
            compare(chain.filters.size, 1)
            compare(chain.filters.at(0), min)
            verify(max.isDetached)
        }

        // ---- accept and reject -------------------------------------------

        function test_okAddsTheShownFilterOnce() {
            const module = openStopped("ok")
            const chain = module.documentModel.filterChain
            compare(chain.filters.size, 0)
            const dialog = openDialog(module)
            clickRow(dialog, 11)
            const shown = dialog.filter
            const loader = part(dialog, "filterConfigLoader")
            tryVerify(() => loader.item !== null)
            // A setting made in the panel goes with it.
            const field = findChild(loader.item, "gainField")
            mouseClick(field)
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_Tab)
            tryCompare(shown, "gain", 2)
            const ok = dialog.standardButton(Dialog.Ok)
            verify(ok.enabled)
            mouseClick(ok)
            tryVerify(() => !dialog.visible)
            compare(chain.filters.size, 1)
            compare(chain.filters.at(0), shown)
            verify(!shown.isDetached)
            compare(shown.gain, 2)
            compare(part(dialog, "filtersListView").currentIndex, -1)
            compare(dialog.filter, null)
            compare(loader.item, null)
            compare(part(dialog, "addFilterTitleLabel").text, "What?")
            compare(part(dialog, "addFilterDescriptionLabel").text, "")
            // The popup lists it.
            const popup = findChild(module.view, "imageryViewManageFiltersPopup")
            tryCompare(findChild(popup.contentItem, "filterChainListView"), "count", 1)

            // The next opening starts again at the first row, a new filter.
            mouseClick(findChild(popup.contentItem, "addFilterButton"))
            tryVerify(() => dialog.opened)
            compare(part(dialog, "filtersListView").currentIndex, 0)
            compare(dialog.filter.name, rowNames[0])
            verify(dialog.filter.isDetached)
            mouseClick(dialog.standardButton(Dialog.Cancel))
            tryVerify(() => !dialog.visible)
            compare(chain.filters.size, 1)
        }

        function test_rejectAddsNone_data() {
            return [{ tag: "Cancel" }, { tag: "Escape" }, { tag: "press outside" }]
        }
        function test_rejectAddsNone(data) {
            const module = openStopped("reject")
            const chain = module.documentModel.filterChain
            const dialog = openDialog(module)
            clickRow(dialog, 18)
            const made = dialog.filter
            compare(made.name, "Gaussian")
            const rejected = spy(dialog, "rejected")
            if (data.tag === "Cancel") {
                mouseClick(dialog.standardButton(Dialog.Cancel))
            } else if (data.tag === "Escape") {
                keyClick(Qt.Key_Escape)
            } else {
                const window = backend.windows.at(0).windowView
                mouseClick(window.contentItem, 5, 5)
            }
            tryVerify(() => !dialog.visible)
            compare(rejected.count, 1)
            compare(chain.filters.size, 0)
            verify(made.isDetached)
            compare(part(dialog, "filtersListView").currentIndex, -1)
            compare(dialog.filter, null)
            compare(part(dialog, "filterConfigLoader").item, null)
        }

        // ---- hostile values ----------------------------------------------

        // OK is not offered without a filter; a panel address from
        // anywhere but the filters' own folder is not loaded; names and
        // descriptions are plain text.
        function test_hostileValues() {
            const module = openStopped("hostile")
            const chain = module.documentModel.filterChain
            const dialog = findChild(module.view, "imageryViewAddFilterDialog")
            dialog.open()
            tryVerify(() => dialog.opened)
            compare(dialog.filter, undefined)
            const ok = dialog.standardButton(Dialog.Ok)
            verify(!ok.enabled)
            // OK stands at the right once the button box is laid out.
            tryVerify(() => ok.mapToItem(null, 0, 0).x > dialog.x + dialog.width / 2)
            // A click on the disabled button does nothing, then and there.
            mouseClick(ok)
            verify(dialog.visible)
            compare(chain.filters.size, 0)
            const loader = part(dialog, "filterConfigLoader")
            // Handed over through the meta object: the view's heap keeps no
            // value of this engine's.
            verify(TestSupport.writeObjectProperty(dialog, "filter", createTemporaryObject(strangeFilterComponent, testCase)))
            compare(loader.configQml, "")
            compare(loader.item, null)
            const description = part(dialog, "addFilterDescriptionLabel")
            compare(description.text, "<b>bold</b>")
            compare(description.textFormat, Text.PlainText)
            compare(part(dialog, "addFilterTitleLabel").textFormat, Text.PlainText)
            dialog.filter = null
            verify(!ok.enabled)
            dialog.close()
            tryVerify(() => !dialog.visible)
            compare(chain.filters.size, 0)
        }

        // ---- through the window: a Gaussian blurs the picture -------------

        function test_addGaussianChangesThePicture() {
            const module = openStopped("gaussian")
            const chain = module.documentModel.filterChain
            const image = findChild(module.view, "imageryView")
            // The stopped picture settles.
            let before = grabImage(image)
            tryVerify(() => {
                wait(300)
                const now = grabImage(image)
                const still = now.equals(before)
                before = now
                return still
            }, 10000, "the stopped picture holds still")
            const dialog = openDialog(module)
            clickRow(dialog, 18)
            const gaussian = dialog.filter
            tryVerify(() => part(dialog, "filterConfigLoader").item !== null)
            verify(findChild(part(dialog, "filterConfigLoader").item, "sigmaField") !== null)
            mouseClick(dialog.standardButton(Dialog.Ok))
            tryVerify(() => !dialog.visible)
            compare(chain.filters.size, 1)
            compare(chain.filters.at(0), gaussian)
            compare(chain.filters.at(0).name, "Gaussian")
            const popup = findChild(module.view, "imageryViewManageFiltersPopup")
            tryCompare(findChild(popup.contentItem, "filterChainListView"), "count", 1)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !popup.visible)
            tryVerify(() => !grabImage(image).equals(before), 5000, "the blurred picture differs")
        }

        // ---- rotation ------------------------------------------------------

        function rotationButtons(document) {
            const buttons = []
            for (const degrees of [0, 90, 180, 270])
                buttons.push(createTemporaryObject(rotationComponent, root,
                                                   { documentModel: document, degrees: degrees, x: degrees }))
            return buttons
        }

        function framed(buttons) {
            const result = []
            for (const button of buttons) {
                const background = button.background
                if (button.isSet()) {
                    compare(background.border.width, 2)
                    verify(Qt.colorEqual(background.border.color, ZyloColors.zyloAccentBlue))
                    result.push(button.degrees)
                } else {
                    compare(background.border.width, 1)
                    verify(Qt.colorEqual(background.border.color, ZyloColors.cameraBarBackgroundColor))
                }
            }
            return result
        }

        function test_rotationFraming() {
            const module = openStopped("framing")
            const document = module.documentModel
            const buttons = rotationButtons(document)
            compare(buttons[1].implicitWidth, 54)
            compare(buttons[1].implicitHeight, 30)
            compare(findChild(buttons[1], "rotationButtonText").text, "90\u00b0")
            const table = [{ angle: 0, framed: [0] }, { angle: -90, framed: [90] }, { angle: -180, framed: [180] },
                           { angle: -270, framed: [270] },
                           // Restored angles that are no button's turn.
                           { angle: 45, framed: [] }, { angle: 90, framed: [] }, { angle: 270, framed: [] }]
            for (const row of table) {
                document.imageViewAngle = row.angle
                compare(framed(buttons), row.framed, "angle " + row.angle)
            }
            // A click writes the turn the other way round.
            for (const button of buttons) {
                mouseClick(button)
                compare(document.imageViewAngle, -button.degrees)
                compare(framed(buttons), [button.degrees])
            }
            // No document: the angle counts as -1, nothing framed.
            const loose = rotationButtons(null)
            compare(framed(loose), [])
            mouseClick(loose[1])
            document.imageViewAngle = 0
        }

        function test_rotationHover() {
            // Hovering fills both rectangles with the lightened bar colour.
            const hover = rotationButtons(null)[2]
            mouseMove(hover, hover.width / 2, hover.height / 2)
            tryVerify(() => hover.hovered)
            const lit = Qt.lighter(ZyloColors.cameraBarBackgroundColor, 1.4)
            verify(Qt.colorEqual(hover.background.color, lit))
            verify(Qt.colorEqual(hover.contentItem.color, lit))
            mouseMove(root, 590, 390)
            tryVerify(() => !hover.hovered)
            verify(Qt.colorEqual(hover.background.color, "transparent"))
            verify(Qt.colorEqual(hover.contentItem.color, "transparent"))
        }

        // The view configuration's buttons turn the picture in the window.
        function test_rotationTurnsThePicture() {
            const module = openStopped("turn")
            const document = module.documentModel
            const view = module.view
            const image = findChild(view, "imageryView")
            compare(image.adjustedImageSize.width, 32)
            compare(image.adjustedImageSize.height, 24)
            wait(200)
            const upright = grabImage(image)
            mouseClick(findChild(view, "viewOptionsButton"))
            const popup = findChild(view, "viewConfigPopup")
            tryVerify(() => popup.opened)
            const ninety = findChild(popup.contentItem, "rotation90Button")
            verify(ninety.visible)
            mouseClick(ninety)
            compare(document.imageViewAngle, -90)
            compare(image.angle, -90)
            tryVerify(() => image.adjustedImageSize.width === 24 && image.adjustedImageSize.height === 32)
            tryVerify(() => !grabImage(image).equals(upright), 3000, "the picture turned")
            verify(findChild(popup.contentItem, "rotation90Button").isSet())
            verify(!findChild(popup.contentItem, "rotation0Button").isSet())
            mouseClick(findChild(popup.contentItem, "rotation0Button"))
            compare(document.imageViewAngle, 0)
            tryVerify(() => image.adjustedImageSize.width === 32 && image.adjustedImageSize.height === 24)
            popup.close()
            tryVerify(() => !popup.visible)
        }

        // ---- the preset button's look --------------------------------------

        function test_presetButtonLook() {
            const button = createTemporaryObject(presetComponent, root, { text: "Superframing", width: 200 })
            verify(button.rounded !== undefined, "the style's tool button")
            compare(button.implicitHeight, 40)
            compare(button.font.pixelSize, 13)
            verify(button.hoverEnabled)
            compare(button.opacity, 1)
            const background = findChild(button, "presetToolButtonBackground")
            const marker = findChild(button, "presetToolButtonMarker")
            const label = findChild(button, "presetToolButtonText")
            compare(background.radius, 0)
            verify(Qt.colorEqual(background.color, "#22222B"))
            verify(!marker.visible)
            verify(Qt.colorEqual(label.color, "white"))
            compare(label.textFormat, Text.PlainText)
            // Highlighted or checked: the bar along the bottom, text white.
            button.highlighted = true
            verify(marker.visible)
            compare(marker.height, 4)
            compare(marker.y, background.height - 4)
            compare(marker.width, background.width)
            verify(Qt.colorEqual(marker.color, "#18aae2"))
            verify(Qt.colorEqual(label.color, "white"))
            button.highlighted = false
            button.checkable = true
            button.checked = true
            verify(marker.visible)
            button.checked = false
            button.highlighted = true
            // Hovered, then pressed while highlighted.
            mouseMove(button, 10, 10)
            tryVerify(() => button.hovered)
            verify(Qt.colorEqual(background.color, "#2F2F37"))
            mousePress(button, 10, 10)
            verify(Qt.colorEqual(background.color, "#171720"))
            verify(marker.visible)
            mouseRelease(button, 10, 10)
            mouseMove(root, 590, 390)
            // Disabled: half opacity, the bar still shown.
            button.enabled = false
            compare(button.opacity, 0.5)
            compare(label.opacity, 1)
            verify(marker.visible)
            // A text longer than the button ends in an ellipsis.
            button.enabled = true
            button.width = 40
            compare(label.elide, Text.ElideRight)
            tryVerify(() => label.truncated)
        }
    }
}
