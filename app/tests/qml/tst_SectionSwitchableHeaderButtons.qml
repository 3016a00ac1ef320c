import QtQuick
import QtQuick.Layouts
import QtTest
import com.zylo.Corvix
import com.zylo.qorui

// The two collapsible section headers alone, each in a column 400 wide: the
// caret, the refresh button and the bar's right edge by open and
// refreshable (the plain header keeps 5 pixels from the right end whenever
// it is open, the file-name header only beside the refresh button), the
// busy indicator's height, the hover colours, the signals, and the
// file-name header's next name, its length and its icons.
Item {
    id: root
    width: 600
    height: 400

    ColumnLayout {
        id: plainColumn
        width: 400
        SectionSwitchableHeaderButton {
            id: plain
        }
    }
    ColumnLayout {
        id: fileColumn
        y: 200
        width: 400
        SectionSwitchableRecFileHandlingHeaderButton {
            id: fileHeader
        }
    }

    SignalSpy {
        id: clicks
        signalName: "clicked"
    }
    SignalSpy {
        id: refreshes
        signalName: "refreshSection"
    }

    TestCase {
        name: "SectionSwitchableHeaderButtons"
        when: windowShown

        function init() {
            for (const header of [plain, fileHeader]) {
                header.sectionExpanded = false
                header.sectionCanBeRefreshed = false
                header.sectionLoading = false
            }
            mouseMove(root, 590, 390)
            clicks.clear()
            refreshes.clear()
        }

        function bar(header) {
            return findChild(header, "sectionSwitchableHeaderButton")
        }

        function stateRows() {
            return [
                { tag: "closed", expanded: false, refreshable: false, caret: "\uf0da", refresh: false,
                  plainGap: 0, fileGap: 0 },
                { tag: "closed, refreshable", expanded: false, refreshable: true, caret: "\uf0da", refresh: false,
                  plainGap: 0, fileGap: 0 },
                { tag: "open", expanded: true, refreshable: false, caret: "\uf0d7", refresh: false,
                  plainGap: 5, fileGap: 0 },
                { tag: "open, refreshable", expanded: true, refreshable: true, caret: "\uf0d7", refresh: true,
                  plainGap: -1, fileGap: -1 },
            ]
        }

        function test_stateTable() {
            for (const row of stateRows()) {
                for (const header of [plain, fileHeader]) {
                    header.sectionExpanded = row.expanded
                    header.sectionCanBeRefreshed = row.refreshable
                    const which = header === plain ? "plain " : "file-name "
                    compare(findChild(header, "sectionCaretGlyph").text, row.caret, which + row.tag)
                    const refresh = findChild(header, "refreshButton")
                    compare(refresh.visible, row.refresh, which + row.tag)
                    const gap = header === plain ? row.plainGap : row.fileGap
                    // -1: 5 pixels left of the refresh button.
                    const expectedRight = gap < 0 ? header.width - header.buttonHeight - 5 : header.width - gap
                    compare(bar(header).x + bar(header).width, expectedRight, which + row.tag)
                    if (row.refresh) {
                        compare(refresh.width, header.buttonHeight)
                        compare(refresh.height, header.buttonHeight)
                        compare(refresh.x, header.width - header.buttonHeight)
                    }
                }
            }
            // The caret square follows the bar's height in the plain header
            // and is 34 wide in the file-name one.
            compare(findChild(plain, "sectionCaretSwitch").width, 36)
            compare(findChild(fileHeader, "sectionCaretSwitch").width, 34)
        }

        function test_loadingHeights() {
            for (const row of [{ header: plain, idle: 36, loading: 77 }, { header: fileHeader, idle: 74, loading: 153 }]) {
                compare(row.header.Layout.preferredHeight, row.idle)
                verify(!findChild(row.header, "sectionBusyIndicator").visible)
                row.header.sectionLoading = true
                compare(row.header.Layout.preferredHeight, row.loading)
                const busy = findChild(row.header, "sectionBusyIndicator")
                verify(busy.visible)
                compare(busy.y, row.header.buttonHeight + 6)
                compare(bar(row.header).height, row.header.buttonHeight)
            }
        }

        function test_coloursAndSignals() {
            for (const header of [plain, fileHeader]) {
                const background = findChild(header, "headerBackground")
                const caret = findChild(header, "sectionCaretSwitch")
                verify(Qt.colorEqual(background.color, "transparent"))
                verify(Qt.colorEqual(background.border.color, "#555555"))
                verify(Qt.colorEqual(caret.color, "black"))
                header.sectionExpanded = true
                verify(Qt.colorEqual(background.color, "#222222"))
                // Hover wins over the open fill.
                mouseMove(bar(header), 100, 10)
                tryVerify(() => Qt.colorEqual(background.color, "#333333"))
                verify(Qt.colorEqual(background.border.color, "white"))
                verify(Qt.colorEqual(caret.color, ZyloColors.zyloAccentBlue))
                // The owner flips the state; the control only reports.
                clicks.target = header
                mouseClick(bar(header), 100, 10)
                compare(clicks.count, 1)
                verify(header.sectionExpanded)
                header.sectionCanBeRefreshed = true
                const refresh = findChild(header, "refreshButton")
                refreshes.target = header
                mouseMove(refresh, 5, 5)
                tryVerify(() => Qt.colorEqual(findChild(refresh, "refreshButtonBackground").color, ZyloColors.zyloAccentBlue))
                mousePress(refresh, 5, 5)
                verify(Qt.colorEqual(findChild(refresh, "refreshButtonBackground").color, "black"))
                mouseRelease(refresh, 5, 5)
                compare(refreshes.count, 1)
                compare(refresh.toolTipText, "Refresh Section")
                mouseMove(root, 590, 390)
                clicks.clear()
                refreshes.clear()
            }
        }

        function test_nextFilenameLinesAndIcons() {
            const next = findChild(fileHeader, "nextFilenameLabel")
            const length = findChild(fileHeader, "nextFilenameLengthLabel")
            compare(next.text, "Next: ")
            compare(length.text, "0 characters")
            fileHeader.nextFilename = "<b>run</b>_01"
            compare(next.text, "Next: <b>run</b>_01")
            compare(next.textFormat, Text.PlainText)
            compare(length.text, "13 characters")
            // Shown closed too.
            verify(next.visible && length.visible)
            fileHeader.sectionTitle = "Video Filenames"
            compare(findChild(fileHeader, "sectionText").text, "Video Filenames")
            const warning = findChild(fileHeader, "warningIconLabel")
            const error = findChild(fileHeader, "errorIconLabel")
            verify(!warning.visible && !error.visible)
            fileHeader.showWarningIcon = true
            fileHeader.showErrorIcon = true
            verify(warning.visible && error.visible)
            // Laid out at the next polish: the triangle left of the circle.
            tryVerify(() => warning.x + warning.width <= error.x)
            fileHeader.showWarningIcon = false
            fileHeader.showErrorIcon = false
        }
    }
}
