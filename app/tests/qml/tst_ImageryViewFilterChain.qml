import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The filter chain popup reached as a user reaches it: the image view's
// filters button in the real window, a real root object and a recording the
// project's writer made, so the chain, its filters and the worker that
// applies them are the real ones.
Item {
    id: root
    width: 600
    height: 400

    TestCase {
        id: testCase
        name: "ImageryViewFilterChain"
        when: windowShown

        property var backend: null

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            wait(0)
            backend = null
            TestSupport.release()
        }

        function openStopped(name, width, height) {
            const module = Flows.openRecording(testCase, ImageViewSupport, backend, name, 4, width || 32, height || 24)
            const player = module.documentModel.filePlayer
            player.playSpeed = 0
            player.jumpTo(0)
            tryCompare(player, "frameNumber", 0)
            return module
        }

        function openPopup(module) {
            const popup = findChild(module.view, "imageryViewManageFiltersPopup")
            mouseClick(Flows.barButton(testCase, module.view, "FiltersButton"))
            tryVerify(() => popup.opened, 2000, "the filter chain popup opens")
            return popup
        }

        function part(popup, name) {
            return findChild(popup.contentItem, name)
        }

        // The filters by chain row; Gain 11, Offset 12, Absolute Value 13,
        // Gaussian 18 in the add dialog's rows.
        function addByIndex(chain, index) {
            chain.addFilter(chain.createFilterByIndex(index))
        }

        // The entries as the list shows them, top to bottom.
        function entries(popup) {
            const list = part(popup, "filterChainListView")
            const found = []
            const children = list.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                const child = children[i]
                if (child.objectName.startsWith("filterEntry") && child.visible && child.modelData)
                    found.push(child)
            }
            found.sort((a, b) => a.y - b.y)
            return found
        }

        function shownNames(popup) {
            return entries(popup).map(e => findChild(e, "delegateFilterNameLabel").text)
        }

        function chainNames(chain) {
            const names = []
            for (let i = 0; i < chain.filters.size; ++i)
                names.push(chain.filters.at(i).name)
            return names
        }

        // Whether two grabs of the picture agree beside the popup, which
        // the grabs take in too and which changes with the chain.
        function samePictureBeside(a, b, image, popup) {
            const box = popup.background.mapToItem(image, 0, 0, popup.background.width, popup.background.height)
            for (let y = 0; y < image.height; y += 3)
                for (let x = 0; x < image.width; x += 3) {
                    if (x >= box.x - 1 && y >= box.y - 1 && x <= box.x + box.width && y <= box.y + box.height)
                        continue
                    if (!Qt.colorEqual(a.pixel(x, y), b.pixel(x, y)))
                        return false
                }
            return true
        }

        function settledPicture(image) {
            let before = grabImage(image)
            tryVerify(() => {
                wait(250)
                const now = grabImage(image)
                const still = now.equals(before)
                before = now
                return still
            }, 10000, "the picture holds still")
            return before
        }

        // ---- the user's path through the window ---------------------------

        function test_addConfigureSwitchReorderChangesThePicture() {
            const module = openStopped("chainpath", 640, 512)
            const document = module.documentModel
            const chain = document.filterChain
            const image = findChild(module.view, "imageryView")
            const plain = settledPicture(image)
            const popup = openPopup(module)
            const status = part(popup, "filterStatusLabel")
            compare(status.text, "")
            verify(part(popup, "emptyChainPanel").visible)
            verify(!part(popup, "filterScrollView").visible)
            compare(part(popup, "filterTotalLabel").text, "Total: 0")

            // Add a Gaussian through the dialog: Busy, then Ready.
            const seen = []
            const record = () => seen.push(status.text)
            status.textChanged.connect(record)
            mouseClick(part(popup, "addFilterButton"))
            const dialog = findChild(module.view, "imageryViewAddFilterDialog")
            tryVerify(() => dialog.opened)
            const rows = findChild(dialog.contentItem, "filtersListView")
            rows.positionViewAtIndex(18, ListView.Contain)
            wait(0)
            mouseClick(findChild(rows, "filterRow18"))
            mouseClick(dialog.standardButton(Dialog.Ok))
            tryVerify(() => !dialog.visible)
            tryCompare(status, "text", "Ready", 10000)
            status.textChanged.disconnect(record)
            verify(seen.indexOf("Busy") >= 0 && seen.indexOf("Busy") < seen.lastIndexOf("Ready"), JSON.stringify(seen))
            verify(Qt.colorEqual(status.color, ZyloColors.corvixAccentGreen))
            verify(part(popup, "warningText").visible)
            compare(part(popup, "warningText").height, 54)
            verify(!part(popup, "emptyChainPanel").visible)
            tryVerify(() => !samePictureBeside(grabImage(image), plain, image, popup), 5000, "the blurred picture differs")
            const blurred = settledPicture(image)
            // The level and span held where they are, so that a gain shows
            // (a span that follows the picture would take it out again).
            document.imageEnhancement.lockScale = true
            verify(samePictureBeside(settledPicture(image), blurred, image, popup), "held, the picture stays")

            // A Gain, its panel opened and a factor typed.
            addByIndex(chain, 11)
            tryCompare(status, "text", "Ready", 10000)
            tryCompare(entries(popup), "length", 2)
            const gainEntry = entries(popup)[1]
            compare(findChild(gainEntry, "delegateFilterNameLabel").text, "Gain")
            compare(gainEntry.height, 40)
            mouseClick(findChild(gainEntry, "delegateConfigureButton"))
            const panel = findChild(gainEntry, "filterPopupListConfig")
            tryVerify(() => panel.visible && panel.item !== null)
            compare(gainEntry.height, 40 + panel.item.height + 5)
            verify(findChild(gainEntry, "delegateConfigureButton").background.selected)
            const field = findChild(panel.item, "gainField")
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_3)
            keyClick(Qt.Key_Return)
            tryVerify(() => Math.abs(chain.filters.at(1).gain - 3) < 1e-9, 3000)
            tryVerify(() => !samePictureBeside(grabImage(image), blurred, image, popup), 5000,
                      "the gain reaches the picture")
            const gained = settledPicture(image)

            // Off: the picture is the blurred one again.
            const onOff = findChild(gainEntry, "delegateFilterActiveButton")
            compare(onOff.text, "\uf06e")
            mouseClick(onOff)
            verify(!chain.filters.at(1).active)
            compare(onOff.text, "\uf070")
            const name = findChild(gainEntry, "delegateFilterNameLabel")
            verify(name.font.strikeout)
            verify(Qt.colorEqual(name.color, ZyloColors.zyloAccentOrange))
            compare(part(popup, "activeFilterTotalLabel").text, "Active: 1")
            verify(!samePictureBeside(gained, blurred, image, popup))
            tryVerify(() => samePictureBeside(grabImage(image), blurred, image, popup), 5000,
                      "the picture is the blurred one again")
            mouseClick(onOff)
            verify(chain.filters.at(1).active)

            // Reorder by dragging the Gain above the Gaussian.
            mouseClick(part(popup, "reorderButton"))
            verify(popup.reorderingActive)
            compare(status.text, "Changing Order")
            verify(!part(popup, "warningText").visible)
            compare(gainEntry.height, 40)
            verify(!panel.visible)
            dragEntry(popup, 1, 0)
            tryCompare(popup, "lastMovedFromIndex", 1)
            compare(popup.lastMovedToIndex, 0)
            compare(chainNames(chain), ["Gain", "Gaussian"])
            tryVerify(() => JSON.stringify(shownNames(popup)) === JSON.stringify(["Gain", "Gaussian"]), 2000,
                      JSON.stringify(shownNames(popup)))
            verify(backend.workspaceDirty)
            verify(backend.fileDropAreaVisible)
            mouseClick(part(popup, "reorderButton"))
            verify(!popup.reorderingActive)
            // The Gain's panel returns with the mode's end.
            tryVerify(() => entries(popup).length === 2 && findChild(entries(popup)[0], "filterPopupListConfig").visible)
        }

        // Presses the entry shown at `from` and moves it in small steps to
        // the centre of the entry shown at `to`, then releases.
        function dragEntry(popup, from, to, keepHeld) {
            const list = part(popup, "filterChainListView")
            const shown = entries(popup)
            const source = shown[from]
            const start = source.mapToItem(list, source.width / 2, source.height / 2)
            const target = shown[to].mapToItem(list, shown[to].width / 2, shown[to].height / 2)
            mousePress(list, start.x, start.y)
            const steps = 12
            for (let i = 1; i <= steps; ++i) {
                mouseMove(list, start.x, start.y + (target.y - start.y) * i / steps)
                wait(16)
            }
            if (!keepHeld)
                mouseRelease(list, target.x, target.y)
        }

        // The two examples: A over B then C, and D to the top; the list
        // shows the order while dragging, and both list and chain hold it.
        function test_dragOrders_data() {
            return [
                { tag: "first down over two", from: 0, steps: [[1, ["Offset", "Gain", "Power", "Median"]],
                                                               [2, ["Offset", "Power", "Gain", "Median"]]],
                  result: ["Offset", "Power", "Gain", "Median"] },
                { tag: "last to the top", from: 3, steps: [[0, ["Median", "Gain", "Offset", "Power"]]],
                  result: ["Median", "Gain", "Offset", "Power"] },
                { tag: "press and release", from: 1, steps: [],
                  result: ["Gain", "Offset", "Power", "Median"] },
            ]
        }
        function test_dragOrders(data) {
            const module = openStopped("drag" + data.from)
            const chain = module.documentModel.filterChain
            for (const index of [11, 12, 15, 19])
                addByIndex(chain, index)
            const popup = openPopup(module)
            tryCompare(entries(popup), "length", 4)
            compare(shownNames(popup), ["Gain", "Offset", "Power", "Median"])
            backend.workspaceDirty = false
            mouseClick(part(popup, "reorderButton"))
            verify(popup.reorderingActive)
            compare(backend.workspaceDirty, false)
            const list = part(popup, "filterChainListView")
            const start = entries(popup)[data.from]
            const startPoint = start.mapToItem(list, start.width / 2, start.height / 2)
            mousePress(list, startPoint.x, startPoint.y)
            tryVerify(() => start.held, 2000, "held at once")
            verify(!backend.fileDropAreaVisible)
            compare(popup.lastMovedFromIndex, data.from)
            let at = startPoint
            for (const step of data.steps) {
                const shown = entries(popup)
                const goal = shown.filter(e => e !== start)
                // The entry that now stands where the target position is.
                const targetEntry = entriesByItemsIndex(popup)[step[0]]
                const point = targetEntry.mapToItem(list, targetEntry.width / 2, targetEntry.height / 2)
                for (let i = 1; i <= 10; ++i) {
                    mouseMove(list, startPoint.x, at.y + (point.y - at.y) * i / 10)
                    wait(16)
                }
                at = point
                compare(itemsOrder(popup), step[1])
                compare(chainNames(chain), ["Gain", "Offset", "Power", "Median"])
            }
            mouseRelease(list, startPoint.x, at.y)
            verify(backend.fileDropAreaVisible)
            verify(backend.workspaceDirty)
            compare(chainNames(chain), data.result)
            tryVerify(() => JSON.stringify(shownNames(popup)) === JSON.stringify(data.result), 2000,
                      JSON.stringify(shownNames(popup)))
        }

        function entriesByItemsIndex(popup) {
            const all = entries(popup)
            all.sort((a, b) => a.DelegateModel.itemsIndex - b.DelegateModel.itemsIndex)
            return all
        }
        function itemsOrder(popup) {
            return entriesByItemsIndex(popup).map(e => e.modelData.name)
        }

        // ---- the toolbar and the status -----------------------------------

        function test_toolbarAndStatus() {
            const module = openStopped("toolbar")
            const document = module.documentModel
            const chain = document.filterChain
            const popup = openPopup(module)
            const toggle = part(popup, "filterChainToggle")
            const reorder = part(popup, "reorderButton")
            const removeAll = part(popup, "removeAllFiltersButton")
            const active = part(popup, "activeFilterTotalLabel")
            const status = part(popup, "filterStatusLabel")
            // Empty chain.
            compare(toggle.text, "\uf06e")
            verify(!toggle.enabled)
            verify(!reorder.enabled)
            verify(!removeAll.enabled)
            verify(part(popup, "addFilterButton").enabled)
            verify(!part(popup, "warningText").visible)
            // One filter: reorder still off; two: on.
            addByIndex(chain, 13)
            tryCompare(status, "text", "Ready", 10000)
            verify(toggle.enabled)
            verify(!reorder.enabled)
            verify(removeAll.enabled)
            // A filter without settings: configure disabled, no panel. The
            // list makes the row after the status turns Ready.
            tryVerify(() => entries(popup).length === 1
                      && findChild(entries(popup)[0], "delegateConfigureButton") !== null, 5000)
            const entry = entries(popup)[0]
            verify(!findChild(entry, "delegateConfigureButton").enabled)
            compare(findChild(entry, "filterPopupListConfig").item, null)
            addByIndex(chain, 12)
            tryCompare(part(popup, "filterTotalLabel"), "text", "Total: 2")
            verify(reorder.enabled)
            // The chain switched off: no status, orange struck-out count.
            mouseClick(toggle)
            verify(!chain.enabled)
            compare(toggle.text, "\uf070")
            tryCompare(status, "text", "")
            verify(!part(popup, "warningText").visible)
            compare(active.text, "Active: 2")
            verify(active.font.strikeout)
            verify(Qt.colorEqual(active.color, ZyloColors.zyloAccentOrange))
            for (const e of entries(popup)) {
                compare(findChild(e, "delegateFilterActiveButton").text, "\uf070")
                verify(findChild(e, "delegateFilterNameLabel").font.strikeout)
            }
            // Reordering mode disables the rest; leaving it marks dirty.
            backend.workspaceDirty = false
            mouseClick(reorder)
            verify(!toggle.enabled && !removeAll.enabled && !part(popup, "addFilterButton").enabled)
            compare(status.text, "Changing Order")
            verify(Qt.colorEqual(status.color, ZyloColors.zyloAccentBlue))
            verify(!backend.workspaceDirty)
            mouseClick(reorder)
            verify(backend.workspaceDirty)
            // Remove all on a switched-off chain ends with an empty chain on.
            mouseClick(removeAll)
            compare(chain.filters.size, 0)
            verify(chain.enabled)
            compare(toggle.text, "\uf06e")
            compare(active.text, "Active: 0")
            verify(!active.font.strikeout)
            tryVerify(() => part(popup, "emptyChainPanel").visible)
            // Closing while reordering ends the mode once faded out.
            addByIndex(chain, 13)
            addByIndex(chain, 14)
            tryCompare(part(popup, "filterTotalLabel"), "text", "Total: 2")
            mouseClick(reorder)
            verify(popup.reorderingActive)
            popup.close()
            tryVerify(() => !popup.visible)
            tryVerify(() => !popup.reorderingActive)
        }

        // The remove button fades the entry out before the filter goes; a
        // filter that left meanwhile is no fault; clicks during the fade add
        // nothing.
        function test_removeAfterFade() {
            const module = openStopped("remove")
            const chain = module.documentModel.filterChain
            addByIndex(chain, 13)
            addByIndex(chain, 14)
            const popup = openPopup(module)
            tryCompare(entries(popup), "length", 2)
            const first = entries(popup)[0]
            const button = findChild(first, "removeThisFilterButton")
            mouseClick(button)
            mouseClick(button)
            compare(chain.filters.size, 2)
            tryCompare(chain.filters, "size", 1)
            compare(chain.filters.at(0).name, "Natural Log")
            const last = entries(popup)[0]
            mouseClick(findChild(last, "removeThisFilterButton"))
            chain.removeAllFilters()
            // The rows are gone, and with them the removal still fading.
            tryCompare(entries(popup), "length", 0)
            compare(chain.filters.size, 0)
            tryVerify(() => part(popup, "emptyChainPanel").visible)
        }

        // The list's bars: off while the entries fit, on once they fill it.
        function test_scrollBars() {
            const module = openStopped("bars")
            const chain = module.documentModel.filterChain
            addByIndex(chain, 13)
            const popup = openPopup(module)
            const vertical = part(popup, "filterListVerticalBar")
            const horizontal = part(popup, "filterListHorizontalBar")
            tryCompare(vertical, "policy", ScrollBar.AlwaysOff)
            compare(horizontal.policy, ScrollBar.AlwaysOff)
            for (let i = 0; i < 6; ++i)
                addByIndex(chain, 14)
            tryCompare(vertical, "policy", ScrollBar.AlwaysOn)
            verify(vertical.visible)
        }
    }
}
