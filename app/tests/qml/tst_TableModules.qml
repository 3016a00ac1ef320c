import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// The metadata and source info modules and their text-size control, with a
// real root object, the documents' own frame-information, filter and
// source-information models over generated recordings: columns per width
// and text size, the scroll bar's share of the width, the cell texts, the
// tracked list and its messages, the popup's four positions, a view made
// without marking the workspace, and the user's path through the window.
Item {
    id: root
    width: 1400
    height: 900

    Item {
        id: area
        width: 1200
        height: 800
    }

    Component {
        id: bareTextSize
        TextSizeButtonAndPopup {}
    }

    TestCase {
        id: testCase
        name: "TableModules"
        when: windowShown

        property var backend: null
        property var documents: []
        // Modules the test made outside any frame, deleted after their views.
        property var modules: []

        readonly property var kinds: ({
            metadata: { kind: ModuleKind.METADATA, url: "qrc:/qt/qml/com/zylo/Corvix/modules/MetadataModule.qml",
                        table: "metadataFrameInfoListView", cell: "metadataCell", name: "metadataFieldName",
                        value: "metadataFieldValue", textMargin: 2 },
            source: { kind: ModuleKind.SOURCE_INFO, url: "qrc:/qt/qml/com/zylo/Corvix/modules/SourceInfoModule.qml",
                      table: "sourceInfoFrameInfoListView", cell: "sourceInfoCell", name: "sourceInfoName",
                      value: "sourceInfoValue", textMargin: 4 }
        })

        function init() {
            failOnWarning(/(MetadataModule|SourceInfoModule|TextSizeButtonAndPopup|TextSizeButtonGroup)\.qml/)
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            documents = []
            modules = []
        }

        function cleanup() {
            ImageViewSupport.markTranslations([])
            for (let i = area.children.length - 1; i >= 0; --i)
                area.children[i].destroy()
            wait(0)
            for (const m of modules)
                ImageViewSupport.deleteModule(m)
            modules = []
            if (backend && backend.newModuleFramingInProgress)
                backend.cancelNewModuleInsertOnAllTabs()
            if (backend) {
                for (const d of documents)
                    backend.corvixModel.deleteDocument(d)
                backend.closeAllOpenFiles()
                wait(100)
            }
            documents = []
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // A document of a generated recording, opened; its worker has
        // reported its first frame information.
        function newDocument(name) {
            const url = ImageViewSupport.writeRecording(name, 3, 32, 24)
            verify(url !== "")
            const document = backend.corvixModel.createDocument(url)
            verify(document !== null)
            documents.push(document)
            tryVerify(() => document.filePlayer.opened && document.frameInfo.rowCount() > 0, 20000)
            // Paused: the worker's next frames would replace the test's rows.
            document.filePlayer.playSpeed = 0
            wait(100)
            return document
        }

        // New fields for a document no view shows yet: its filter lets
        // them all through, as a table would make it on the names' change.
        function setFields(document, rows, frame) {
            ImageViewSupport.setFrameInfo(document, rows, frame)
            document.frameInfoFilter.resetFilter()
        }

        // `count` fields named "Field i" with unit "K".
        function fields(count) {
            const rows = []
            for (let i = 0; i < count; ++i)
                rows.push(["Field " + i, String(i), "K"])
            return rows
        }

        // A module of that kind tracking `document`, its view in `area` of
        // that size, outside any window view.
        function bareView(kind, document, width, height) {
            area.width = width
            area.height = height
            const module = backend.newModule(kinds[kind].kind, document, "")
            modules.push(module)
            verify(module !== null)
            const component = Qt.createComponent(kinds[kind].url)
            verify(component.status === Component.Ready, component.errorString())
            const view = component.createObject(area, { model: module, moduleModel: module, backend: backend,
                                                        corvixModel: backend.corvixModel })
            verify(view !== null)
            return { module: module, view: view }
        }

        function shown(parent, name) {
            const found = []
            const visit = item => {
                if (!item || !item.visible)
                    return
                if (item.objectName === name)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i])
            }
            visit(parent)
            return found
        }

        function tables(view, kind) {
            const list = findChild(view, "documentsListView")
            const found = []
            for (let i = 0; i < list.count; ++i) {
                const table = list.itemAtIndex(i)
                if (table)
                    found.push(table)
            }
            return found
        }

        function cells(view, kind) {
            return shown(view, kinds[kind].cell)
        }

        // ---- columns per text size and width ----------------------------------
        // The calls put off to the event loop so far have run once one put
        // off after them has.
        function afterPutOffCalls() {
            let ran = false
            Qt.callLater(() => ran = true)
            tryVerify(() => ran, 2000)
        }

        function test_columns_data() {
            return [
                { tag: "metadata small 700", kind: "metadata", size: 16, width: 700, columns: 2, cell: 350, text: 173 },
                { tag: "metadata small 1020", kind: "metadata", size: 16, width: 1020, columns: 3, cell: 340, text: 168 },
                { tag: "metadata medium 1000", kind: "metadata", size: 21, width: 1000, columns: 2, cell: 500, text: 248 },
                { tag: "metadata large 500", kind: "metadata", size: 26, width: 500, columns: 1, cell: 500, text: 248 },
                { tag: "metadata large 1300", kind: "metadata", size: 26, width: 1300, columns: 2, cell: 650, text: 323 },
                { tag: "source small 700", kind: "source", size: 16, width: 700, columns: 2, cell: 350, text: 171 },
                { tag: "source small 1020", kind: "source", size: 16, width: 1020, columns: 3, cell: 340, text: 166 },
                { tag: "source large 1000", kind: "source", size: 26, width: 1000, columns: 1, cell: 1000, text: 496 },
                { tag: "source medium 300", kind: "source", size: 21, width: 300, columns: 1, cell: 300, text: 146 },
            ]
        }

        function test_columns(data) {
            const document = newDocument("columns")
            if (data.kind === "metadata")
                setFields(document, fields(7), 1)
            else
                ImageViewSupport.setSourceInfo(document, fields(7))
            const m = bareView(data.kind, document, data.width, 800)
            m.module.pixelSize = data.size
            const table = tables(m.view, data.kind)[0]
            tryCompare(table, "count", 7)
            verify(!findChild(m.view, "tablesScrollBar").visible)
            compare(table.width, data.width)
            compare(table.columns, data.columns)
            compare(table.cellWidth, data.cell)
            tryVerify(() => cells(m.view, data.kind).length === 7, 2000)
            const list = cells(m.view, data.kind)
            const name = findChild(list[0], kinds[data.kind].name)
            const value = findChild(list[0], kinds[data.kind].value)
            compare(name.width, data.text)
            compare(value.width, data.text)
            compare(name.font.pixelSize, data.size)
            // Cells left to right, then the next row.
            const first = table.itemAtIndex(0)
            const second = table.itemAtIndex(1)
            const below = table.itemAtIndex(data.columns)
            tryCompare(second, "x", data.columns > 1 ? first.x + data.cell : first.x)
            tryCompare(below, "x", first.x)
            tryCompare(below, "y", first.y + m.view.lineHeight)
        }

        // ---- sizes per preset ---------------------------------------------------
        function test_presetSizes_data() {
            return [
                { tag: "small", size: 16, line: 24, header: 30, button: 30, glyph: 20, minCell: 340 },
                { tag: "medium", size: 21, line: 31, header: 39, button: 38, glyph: 24, minCell: 426 },
                { tag: "large", size: 26, line: 38, header: 48, button: 46, glyph: 33, minCell: 596 },
            ]
        }

        function test_presetSizes(data) {
            const document = newDocument("presets")
            for (const kind of ["metadata", "source"]) {
                const m = bareView(kind, document, 1200, 800)
                m.module.pixelSize = data.size
                compare(m.view.lineHeight, data.line, kind)
                compare(m.view.minCellWidth, data.minCell, kind)
                compare(findChild(m.view, "documentsListView").headerHeight, data.header, kind)
                const table = tables(m.view, kind)[0]
                tryVerify(() => table.headerItem !== null)
                compare(table.headerItem.height, data.header, kind)
                const remove = findChild(table.headerItem, "removeSourceButton")
                compare(remove.width, data.button, kind)
                compare(remove.contentItem.children[0].font.pixelSize, data.glyph, kind)
                compare(findChild(table.headerItem, "documentNameText").font.pixelSize, data.size, kind)
                const gear = findChild(table.headerItem, "configSourceButton")
                compare(gear !== null, kind === "metadata", kind)
                if (gear)
                    compare(gear.width, data.button)
                const cell = cells(m.view, kind)[0]
                if (cell)
                    compare(cell.height, data.line, kind)
                m.view.destroy()
                wait(0)
            }
        }

        // ---- the scroll bar's share -----------------------------------------
        function test_scrollBarTakesItsWidth() {
            for (const kind of ["metadata", "source"]) {
                const document = newDocument("scroll" + kind)
                const many = fields(60)
                if (kind === "metadata")
                    setFields(document, many, 1)
                else
                    ImageViewSupport.setSourceInfo(document, many)
                // 685 wide: two columns of 342.5 without the bar, one with it.
                const m = bareView(kind, document, 685, 300)
                const bar = findChild(m.view, "tablesScrollBar")
                const table = tables(m.view, kind)[0]
                tryVerify(() => bar.visible, 2000, kind + ": the bar shows")
                verify(bar.width > 0)
                compare(table.width, 685 - bar.width, kind)
                compare(table.columns, 1, kind)
                compare(table.cellWidth, 685 - bar.width, kind)
                compare(m.view.widthMinusScrollbar, 685 - bar.width, kind)
                // Few rows: the bar hides, the width comes back.
                if (kind === "metadata")
                    ImageViewSupport.setFrameInfo(document, fields(3), 2)
                else
                    ImageViewSupport.setSourceInfo(document, fields(3))
                tryVerify(() => !bar.visible, 2000, kind + ": the bar hides")
                compare(table.width, 685, kind)
                compare(table.columns, 2, kind)
                compare(table.cellWidth, 342.5, kind)
                m.view.destroy()
                wait(0)
            }
        }

        // A table without width lays out one one-pixel column, no NaN.
        function test_zeroWideTable() {
            const document = newDocument("narrow")
            setFields(document, fields(5), 1)
            ImageViewSupport.setSourceInfo(document, fields(5))
            for (const kind of ["metadata", "source"]) {
                const m = bareView(kind, document, 0, 400)
                const table = tables(m.view, kind)[0]
                tryCompare(table, "count", 5)
                compare(table.columns, 1, kind)
                verify(isFinite(table.cellWidth) && table.cellWidth >= 1, kind + ": " + table.cellWidth)
                area.width = 0.5
                verify(isFinite(table.cellWidth) && table.cellWidth >= 1, kind + ": " + table.cellWidth)
                area.width = 400
                tryCompare(table, "cellWidth", 400)
                m.view.destroy()
                wait(0)
            }
        }

        // ---- cell texts -----------------------------------------------------------
        function test_cellTexts_data() {
            return [
                { tag: "Time", name: "Time", unit: "", shownName: "Time (D:H:M:S.s TZ)", shownValue: "v" },
                { tag: "Time with a unit", name: "Time", unit: "s", shownName: "Time (D:H:M:S.s TZ)", shownValue: "v" },
                { tag: "time", name: "time", unit: "s", shownName: "time", shownValue: "v s" },
                { tag: "Time2", name: "Time2", unit: "", shownName: "Time2", shownValue: "v " },
                { tag: "Time with a blank", name: "Time ", unit: "K", shownName: "Time ", shownValue: "v K" },
                { tag: "markup", name: "<b>T</b>", unit: "<i>K</i>", shownName: "<b>T</b>", shownValue: "v <i>K</i>" },
                { tag: "translated Time", name: "Time", unit: "", translate: true,
                  shownName: "[Time] [(D:H:M:S.s TZ)]", shownValue: "v" },
                { tag: "translated field", name: "Preset", unit: "K", translate: true,
                  shownName: "[Preset]", shownValue: "v K" },
            ]
        }

        function test_cellTexts(data) {
            if (data.translate)
                ImageViewSupport.markTranslations(["MetadataModuleModel", "MetadataModule"])
            const document = newDocument("texts")
            setFields(document, [[data.name, "v", data.unit]], 1)
            const m = bareView("metadata", document, 1200, 600)
            tryVerify(() => cells(m.view, "metadata").length === 1, 2000)
            const list = cells(m.view, "metadata")
            const name = findChild(list[0], "metadataFieldName")
            const value = findChild(list[0], "metadataFieldValue")
            compare(name.text, data.shownName)
            compare(value.text, data.shownValue)
            compare(name.textFormat, Text.PlainText)
            compare(value.textFormat, Text.PlainText)
            compare(name.elide, Text.ElideRight)
            // A new value follows; the names stay.
            ImageViewSupport.setFrameInfo(document, [[data.name, "w", data.unit]], 2)
            tryCompare(value, "text", data.shownValue.replace(/^v/, "w"))
        }

        // Source info shows both texts as given, wrapping long ones.
        function test_sourceInfoTexts() {
            const document = newDocument("facts")
            const longText = "a value of many words that cannot fit in one line of a narrow half cell at all"
            ImageViewSupport.setSourceInfo(document, [["Time", "x"], ["<b>Lens</b>", longText]])
            const m = bareView("source", document, 400, 600)
            tryVerify(() => cells(m.view, "source").length === 2, 2000)
            const list = cells(m.view, "source")
            compare(findChild(list[0], "sourceInfoName").text, "Time")
            compare(findChild(list[0], "sourceInfoValue").text, "x")
            const name = findChild(list[1], "sourceInfoName")
            const value = findChild(list[1], "sourceInfoValue")
            compare(name.text, "<b>Lens</b>")
            compare(name.textFormat, Text.PlainText)
            compare(value.text, longText)
            compare(value.wrapMode, Text.WordWrap)
            verify(value.lineCount > 1, "wrapped: " + value.lineCount)
            compare(list[1].height, m.view.lineHeight)
        }

        // ---- tracking, messages, dirty ----------------------------------------
        function test_trackingPerModule_data() {
            return [ { tag: "metadata", kind: "metadata", nullDirties: true },
                     { tag: "source", kind: "source", nullDirties: false } ]
        }

        function test_trackingPerModule(data) {
            const a = newDocument("first")
            const b = newDocument("second")
            backend.workspaceDirty = false
            const m = bareView(data.kind, a, 1000, 600)
            const list = findChild(m.view, "documentsListView")
            const empty = findChild(m.view, "emptyText")
            compare(list.count, 1)
            verify(list.visible && !empty.visible)
            verify(!backend.workspaceDirty, "making the view marks nothing")

            // The module still holds the document it was made for; clearing
            // it (as a merge does first) marks the workspace only in the
            // metadata module, and leaves the list.
            compare(m.module.documentModelToBeAdded, a)
            m.module.documentModelToBeAdded = null
            compare(backend.workspaceDirty, data.nullDirties)
            compare(list.count, 1)

            // A second document: listed first, the workspace marked.
            backend.workspaceDirty = false
            m.module.documentModelToBeAdded = b
            compare(m.module.documentModelToBeAdded, null)
            compare(m.module.documentTrackerListModel.at(0), b)
            compare(list.count, 2)
            verify(backend.workspaceDirty)
            tryVerify(() => tables(m.view, data.kind)[0].modelData === b, 2000, "the new table first")

            // A null offer.
            backend.workspaceDirty = false
            m.module.documentModelToBeAdded = null
            compare(backend.workspaceDirty, false, "the same null changes nothing")

            // Offered again: the list stays, the message shows once.
            const message = findChild(m.view, "moduleDisplayMessage")
            m.module.documentModelToBeAdded = a
            compare(list.count, 2)
            verify(backend.workspaceDirty)
            compare(m.module.displayMessage, "This source is already being tracked")
            tryVerify(() => message.visible, 2000)
            compare(message.message, "This source is already being tracked")
            message.complete()
            compare(m.module.displayMessage, "")

            // Removing both: the empty text.
            backend.workspaceDirty = false
            for (let left = 1; left >= 0; --left) {
                const table = tables(m.view, data.kind)[0]
                mouseClick(findChild(table.headerItem, "removeSourceButton"))
                compare(m.module.documentTrackerListModel.size, left)
                tryVerify(() => left === 0 || tables(m.view, data.kind)[0] !== table, 2000)
            }
            compare(m.module.documentTrackerListModel.size, 0)
            verify(backend.workspaceDirty)
            verify(!list.visible && empty.visible)
            compare(empty.font.pixelSize, 16)
            // Outside a window view: metadata falls back to 100 (a 0 x 0
            // box), source info reads the minimum frame size all the same.
            compare(empty.width, data.kind === "metadata" ? 0 : App.minimumFrameWidth - 100)
            compare(empty.height, data.kind === "metadata" ? 0 : App.minimumFrameHeight - 100)
        }

        // Field names changing put every field back in the filter.
        function test_newNamesResetTheFilter() {
            const document = newDocument("names")
            setFields(document, fields(4), 1)
            const m = bareView("metadata", document, 1200, 600)
            document.frameInfoFilter.removeFromFilter("Field 1")
            tryVerify(() => cells(m.view, "metadata").length === 3, 2000)
            ImageViewSupport.setFrameInfo(document, fields(4), 2)
            compare(cells(m.view, "metadata").length, 3, "values alone keep the choice")
            ImageViewSupport.setFrameInfo(document, fields(5), 3)
            tryVerify(() => cells(m.view, "metadata").length === 5, 2000)
        }

        // The cells' colours are drawn under the table per column: every
        // cell has its dark name half and light value half, the empty places
        // of the last row and the space under the table have neither, also
        // after fields are switched off or on again (the last row filling or
        // emptying, a row coming or going).
        function test_cellColoursFollowTheRows_data() {
            return [
                { tag: "two columns, last row half", fields: 7, width: 700, columns: 2, off: [] },
                { tag: "three columns, full rows", fields: 9, width: 1020, columns: 3, off: [] },
                { tag: "three columns, one off", fields: 9, width: 1020, columns: 3, off: ["Field 0"] },
                { tag: "three columns, a row gone", fields: 9, width: 1020, columns: 3,
                  off: ["Field 8", "Field 4", "Field 0"] },
                { tag: "three columns, off and on again", fields: 8, width: 1020, columns: 3,
                  off: ["Field 2", "Field 5"], on: ["Field 2"] },
                { tag: "one column", fields: 3, width: 300, columns: 1, off: ["Field 1"] },
            ]
        }

        function test_cellColoursFollowTheRows(data) {
            const document = newDocument("colours")
            setFields(document, fields(data.fields), 1)
            const m = bareView("metadata", document, data.width, 600)
            const table = tables(m.view, "metadata")[0]
            tryCompare(table, "count", data.fields)
            for (const name of data.off)
                document.frameInfoFilter.removeFromFilter(name)
            for (const name of data.on || [])
                document.frameInfoFilter.addToFilter(name)
            const shownCount = data.fields - data.off.length + (data.on || []).length
            tryCompare(table, "count", shownCount)
            compare(table.columns, data.columns)
            tryVerify(() => cells(m.view, "metadata").length === shownCount, 2000)
            wait(50)
            const image = grabImage(m.view)
            const origin = table.contentItem.mapToItem(m.view, 0, 0)
            const lh = m.view.lineHeight
            const near = (x, y, hex) => {
                const p = image.pixel(Math.round(x), Math.round(y))
                const c = Qt.color(hex)
                return Math.abs(p.r - c.r) < 0.02 && Math.abs(p.g - c.g) < 0.02 && Math.abs(p.b - c.b) < 0.02
            }
            const rows = Math.ceil(shownCount / data.columns)
            // The top and bottom lines of each half, beside the texts'
            // padding; one row more than the table has.
            for (let r = 0; r <= rows; ++r) {
                for (let c = 0; c < data.columns; ++c) {
                    const filled = r * data.columns + c < shownCount
                    const x = origin.x + c * table.cellWidth
                    for (const y of [origin.y + r * lh + 1, origin.y + (r + 1) * lh - 2]) {
                        const where = "row " + r + ", column " + c + ", y " + y
                        compare(near(x + 1, y, "#2F2F37"), filled, where + ": name half")
                        compare(near(x + table.cellWidth / 2 + 1, y, "#48484F"), filled, where + ": value half")
                    }
                }
            }
        }

        // Long tables make cells only for the rows the list shows: wherever
        // the list is scrolled, every row in view has its cell with its own
        // field, also after a field is switched off and in the second table.
        function test_longTablesShowTheRowsInView() {
            const a = newDocument("long first")
            const b = newDocument("long second")
            setFields(a, fields(120), 1)
            setFields(b, fields(90), 1)
            const m = bareView("metadata", a, 700, 400)
            m.module.documentModelToBeAdded = b
            const list = findChild(m.view, "documentsListView")
            // The list makes the tables in view: the second one further down.
            tryVerify(() => list.count === 2 && tables(m.view, "metadata")[0].count === 90, 2000)
            const lh = m.view.lineHeight
            // "" when each row in view has its cell in place with its field,
            // `skip` (a document and a field index) being switched off.
            const check = (skip) => {
                for (const table of tables(m.view, "metadata")) {
                    const top = table.y + table.headerItem.height
                    for (let i = 0; i < table.count; ++i) {
                        const rowTop = top + Math.floor(i / table.columns) * lh
                        if (rowTop < list.contentY || rowTop + lh > list.contentY + list.height)
                            continue
                        const cell = table.itemAtIndex(i)
                        if (!cell)
                            return "no cell for row " + i + " at " + rowTop + " of " + list.contentY
                        if (Math.abs(cell.mapToItem(list.contentItem, 0, 0).y - rowTop) > 0.5)
                            return "row " + i + " misplaced"
                        const field = skip && skip.document === table.modelData && i >= skip.at ? i + 1 : i
                        const name = findChild(cell, "metadataFieldName").text
                        const value = findChild(cell, "metadataFieldValue").text
                        if (name !== "Field " + field || value !== field + " K")
                            return "row " + i + " shows " + name + " = " + value
                    }
                }
                return ""
            }
            const made = cells(m.view, "metadata").length
            verify(made < 210 / 2, "cells made: " + made)
            const room = list.contentHeight - list.height
            for (const y of [0, 400, 1900, room]) {
                list.contentY = y
                tryVerify(() => check(null) === "", 2000, "at " + y + ": " + check(null))
            }
            // The second table (the first document's) loses its fifth field.
            a.frameInfoFilter.removeFromFilter("Field 4")
            for (const y of [room, 1200, 0]) {
                list.contentY = y
                const skip = { document: a, at: 4 }
                tryVerify(() => check(skip) === "", 2000, "at " + y + " after the toggle: " + check(skip))
            }
        }

        // ---- the text-size control --------------------------------------------
        function test_popupPosition_data() {
            return [
                { tag: "above, right edges", left: false, above: true, x: -99, y: -36 },
                { tag: "below, right edges", left: false, above: false, x: -99, y: 36 },
                { tag: "above, left edges", left: true, above: true, x: 3, y: -36 },
                { tag: "below, left edges", left: true, above: false, x: 3, y: 36 },
            ]
        }

        function test_popupPosition(data) {
            const control = createTemporaryObject(bareTextSize, area, { backend: backend, x: 300, y: 300,
                                                    popupAlignToLeftInstead: data.left,
                                                    popupAboveButtonInstead: data.above })
            const popup = findChild(control, "textSizePopup")
            mouseClick(findChild(control, "textSizeButton"))
            tryVerify(() => popup.opened, 2000)
            compare(popup.width, 136)
            compare(popup.height, 36)
            compare(popup.x, data.x)
            compare(popup.y, data.y)
            verify(findChild(control, "textSizeButton").background.selected)
            compare(findChild(control, "largeGlyph").color, ZyloColors.zyloAccentBlue)
            // Without a module model: medium chosen; a pick marks the
            // workspace and moves the choice.
            compare(control.pixelSize, 21)
            backend.workspaceDirty = false
            mouseClick(findChild(popup.contentItem, "largeTextSizeButton"))
            compare(control.pixelSize, 26)
            verify(backend.workspaceDirty)
            verify(popup.opened, "a pick leaves it open")
            mouseClick(findChild(control, "textSizeButton"))
            tryVerify(() => !popup.visible, 2000)
            compare(findChild(control, "largeGlyph").color, Qt.color("white"))
        }

        function test_disabledAndOddSizes() {
            const document = newDocument("odd")
            const module = backend.newModule(ModuleKind.METADATA, document, "")
            modules.push(module)
            module.pixelSize = 18
            const control = createTemporaryObject(bareTextSize, area, { backend: backend, moduleModel: module,
                                                    x: 300, y: 300 })
            const popup = findChild(control, "textSizePopup")
            mouseClick(findChild(control, "textSizeButton"))
            tryVerify(() => popup.opened, 2000)
            const names = ["smallTextSizeButton", "mediumTextSizeButton", "largeTextSizeButton"]
            for (const n of names)
                verify(!findChild(popup.contentItem, n).highlighted, n + " for a size of no preset")
            mouseClick(findChild(popup.contentItem, "smallTextSizeButton"))
            compare(module.pixelSize, 16)
            compare(module.textSize, TextSize.SMALL)
            // The highlight still follows the module's size afterwards.
            module.pixelSize = 26
            verify(findChild(popup.contentItem, "largeTextSizeButton").highlighted)
            control.enabled = false
            verify(!findChild(control, "textSizeButton").enabled)
            for (const n of names)
                verify(!findChild(popup.contentItem, n).enabled, n)
            backend.workspaceDirty = false
            mouseClick(findChild(popup.contentItem, "mediumTextSizeButton"))
            compare(module.pixelSize, 26)
            verify(!backend.workspaceDirty)
            popup.close()
        }

        // A view made for a module whose size a workspace set, and a size
        // set afterwards, leave the workspace clean.
        function test_madeViewLeavesTheWorkspaceClean() {
            const document = newDocument("clean")
            for (const kind of ["metadata", "source"]) {
                const module = backend.newModule(kinds[kind].kind, document, "")
                modules.push(module)
                // As a workspace's text size lands on the module.
                module.pixelSize = 26
                backend.workspaceDirty = false
                const component = Qt.createComponent(kinds[kind].url)
                const view = component.createObject(area, { model: module, moduleModel: module, backend: backend,
                                                            corvixModel: backend.corvixModel })
                verify(view !== null)
                afterPutOffCalls()
                verify(!backend.workspaceDirty, kind + ": made")
                compare(module.pixelSize, 26)
                compare(view.lineHeight, 38)
                const control = findChild(view, "textSizeButtonAndPopup")
                compare(control.pixelSize, 26)
                module.pixelSize = 21
                compare(control.pixelSize, 21)
                verify(!backend.workspaceDirty, kind + ": size set by a workspace")
                view.destroy()
                wait(0)
            }
        }

        // ---- the user's path through the window --------------------------------
        function placeFromTables(view, button, kind) {
            const popup = findChild(view, "imageryViewTabularActionsPopup")
            // The table button in the bar, or its copy in the overflow menu
            // once the image view has grown narrow.
            const tablesButton = Flows.barButton(testCase, view, "TablularActionsButton")
            if (tablesButton.visible) {
                mouseClick(tablesButton)
            } else {
                const menu = findChild(view, "horizontalEllipsisMenuPopup")
                const ellipsis = findChild(view, "horizontalEllipsisButton")
                tryVerify(() => ellipsis.visible && view.safeModel.allButtonsEnabled, 2000)
                waitForItemPolished(findChild(view, "perceptionButtonsRowLayout"))
                mouseClick(ellipsis)
                tryVerify(() => menu.opened, 2000)
                mouseClick(Flows.menuCopy(testCase, view, "TablularActionsButton"))
            }
            tryVerify(() => popup.opened, 2000)
            mouseClick(findChild(popup.contentItem, button))
            tryVerify(() => !popup.visible, 2000)
            const waiting = backend.newModuleWaitingToBeFramedByUser
            compare(waiting.kind, kind)
            // A new frame on the right: the image view stays in sight.
            const content = backend.windows.at(0).windowView.contentItem
            const places = () => shown(content, "placeModuleAsNewOnRightButton")
                                 .concat(shown(content, "placeModuleAsNewOnBottomButton"))
            tryVerify(() => places().length > 0, 2000, "a new frame for " + button)
            mouseClick(places()[0])
            tryVerify(() => !backend.newModuleFramingInProgress, 2000)
            tryVerify(() => waiting.view !== null && waiting.view.width > 0, 5000)
            tryVerify(() => TestSupport.laterPartsMade(waiting.view), 5000, "the view's later parts are made")
            return waiting
        }

        function valueOf(view, name, cellName, nameName, valueName) {
            for (const cell of shown(view, cellName)) {
                if (findChild(cell, nameName).text.startsWith(name))
                    return findChild(cell, valueName).text
            }
            return undefined
        }

        function test_reachable() {
            // Room for three frames side by side.
            backend.windows.at(0).windowView.width = 1900
            const image = Flows.openRecording(testCase, ImageViewSupport, backend, "tables", 40, 64, 48)
            const document = image.documentModel
            const metadata = placeFromTables(image.view, "openMetadataButton", ModuleKind.METADATA)
            const mview = metadata.view
            tryVerify(() => shown(mview, "metadataCell").length === document.frameInfo.rowCount(), 5000)
            compare(valueOf(mview, "Time", "metadataCell", "metadataFieldName", "metadataFieldValue"),
                    document.frameInfo.valueByName("Time"))
            verify(shown(mview, "metadataFieldName").some(t => t.text === "Time (D:H:M:S.s TZ)"))

            // Playing: the frame number follows.
            const before = valueOf(mview, "FrameNumber", "metadataCell", "metadataFieldName", "metadataFieldValue")
            document.filePlayer.loopPlayback = true
            document.filePlayer.playSpeed = 1
            tryVerify(() => valueOf(mview, "FrameNumber", "metadataCell", "metadataFieldName",
                                    "metadataFieldValue") !== before, 10000, "the table follows playback")
            document.filePlayer.playSpeed = 0

            // The gear: a field off, gone from the table.
            const dialog = findChild(mview, "metadataConfigDialog")
            mouseClick(shown(mview, "configSourceButton")[0])
            tryVerify(() => dialog.opened, 2000)
            const rows = document.frameInfo.rowCount()
            const list = findChild(dialog.contentItem, "frameInfoEnabledList")
            tryVerify(() => list.itemAtIndex(0) !== null, 2000)
            mouseClick(findChild(list.itemAtIndex(0), "frameInfoSwitch"))
            mouseClick(findChild(dialog.footer, "okButton"))
            tryVerify(() => !dialog.visible, 2000)
            tryVerify(() => shown(mview, "metadataCell").length === rows - 1, 2000)

            // Large text: rows and glyphs grow.
            backend.workspaceDirty = false
            const sizes = findChild(mview, "textSizePopup")
            mouseClick(findChild(mview, "textSizeButton"))
            tryVerify(() => sizes.opened, 2000)
            mouseClick(findChild(sizes.contentItem, "largeTextSizeButton"))
            compare(metadata.pixelSize, 26)
            compare(metadata.textSize, TextSize.LARGE)
            verify(backend.workspaceDirty)
            tryVerify(() => shown(mview, "metadataCell")[0].height === 38, 2000)
            compare(shown(mview, "metadataFieldName")[0].font.pixelSize, 26)
            sizes.close()
            tryVerify(() => !sizes.visible, 2000)

            // The source info module beside it, a long fact wrapping.
            const source = placeFromTables(image.view, "openSourceInfoButton", ModuleKind.SOURCE_INFO)
            const sview = source.view
            tryVerify(() => shown(sview, "sourceInfoCell").length === document.sourceInfo.rowCount()
                            && document.sourceInfo.rowCount() > 0, 5000, "the facts")
            compare(findChild(shown(sview, "sourceInfoCell")[0], "sourceInfoValue").text,
                    document.sourceInfo.valueAt(0))
            const words = "a long comment about the camera that goes on for many words and more words"
            ImageViewSupport.setSourceInfo(document, [["Comment", words]])
            tryVerify(() => shown(sview, "sourceInfoCell").length === 1, 2000)
            verify(findChild(shown(sview, "sourceInfoCell")[0], "sourceInfoValue").lineCount > 1)

            // Scrolling the metadata list by the wheel makes its frame the
            // active one; the list shrinking back under the scrolled
            // position does not.
            ImageViewSupport.setFrameInfo(document, fields(80), 1000)
            const tablesList = findChild(mview, "documentsListView")
            const bar = findChild(mview, "tablesScrollBar")
            tryVerify(() => bar.visible, 2000, "the metadata tables outgrow the list")
            backend.setActiveFrame(source.frame)
            verify(!metadata.frame.isActive)
            mouseWheel(tablesList, tablesList.width / 2, tablesList.height / 2, 0, -240)
            tryVerify(() => bar.position > 0, 2000, "the wheel scrolls the list")
            tryVerify(() => metadata.frame.isActive, 2000, "the wheel activates the frame")
            backend.setActiveFrame(source.frame)
            ImageViewSupport.setFrameInfo(document, fields(2), 1001)
            tryVerify(() => !bar.visible && bar.position === 0, 2000)
            verify(!metadata.frame.isActive, "a shrinking list activates nothing")

            // Saved and opened again: both modules, their sizes, clean.
            const url = TestSupport.newFolder("tables") + "/tables.obxwsp"
            verify(backend.workspace.save(url))
            verify(!backend.workspaceDirty)
            backend.closeAllOpenFiles()
            wait(200)
            verify(backend.workspace.open(url, false))
            const reopened = () => {
                const found = []
                const tabs = backend.windows.at(0).tabs
                for (let t = 0; t < tabs.size; ++t)
                    for (let f = 0; f < tabs.at(t).frames.size; ++f) {
                        const modules = tabs.at(t).frames.at(f).modules
                        for (let i = 0; i < modules.size; ++i)
                            found.push(modules.at(i))
                    }
                return found
            }
            tryVerify(() => reopened().some(mm => mm.kind === ModuleKind.METADATA && mm.view !== null)
                            && reopened().some(mm => mm.kind === ModuleKind.SOURCE_INFO && mm.view !== null),
                      20000, "both modules come back")
            const back = reopened().find(mm => mm.kind === ModuleKind.METADATA)
            compare(back.pixelSize, 26)
            compare(reopened().find(mm => mm.kind === ModuleKind.SOURCE_INFO).pixelSize, 16)
            // The open has run to its end: the switch, the workers' reports
            // and what the views put off.
            tryVerify(() => !backend.workspace.switchInProgress, 10000)
            Flows.waitForWorkers(testCase, Flows.openDocuments(backend))
            afterPutOffCalls()
            verify(!backend.workspaceDirty, "the opened workspace is clean")

            // Removing the document: the empty text.
            tryVerify(() => shown(back.view, "removeSourceButton").length === 1, 10000)
            mouseClick(shown(back.view, "removeSourceButton")[0])
            tryVerify(() => shown(back.view, "emptyText").length === 1, 2000)
            compare(back.documentTrackerListModel.size, 0)
        }
    }
}
