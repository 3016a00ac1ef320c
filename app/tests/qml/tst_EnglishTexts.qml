import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest
import "ImageViewFlows.js" as Flows

// Texts whose keys keep a misspelling are shown corrected under the
// program's English catalogue (the one start-up loads for any English
// locale): the time alignment wizard reached from a pair's fusion tools and
// live over the stand-in camera with its information dialogs, the image
// alignment wizard's method page and plate dialog, and the help dialogs
// that carry such texts, each read as shown.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: liveWindowComponent
        TimeAlignmentWindow {}
    }
    Component {
        id: enhancementHelpComponent
        ImageEnhancementHelpDialog {}
    }
    Component {
        id: viewConfigHelpComponent
        ImageryViewConfigHelpDialog {}
    }
    Component {
        id: histogramHelpComponent
        HistogramConfigHelpDialog {}
    }
    Component {
        id: plateInfoComponent
        AlignmentPlateInfoDialog {}
    }

    TestCase {
        id: testCase
        name: "EnglishTexts"
        when: windowShown

        property var backend: null
        property var view: null
        property var kept: []
        property var made: []

        function initTestCase() {
            verify(ImageViewSupport.useCatalogue("en_US", root), "the English catalogue loads")
        }

        function cleanupTestCase() {
            ImageViewSupport.useCatalogue("", root)
        }

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
            view = backend.windows.at(0).windowView
            view.width = 1400
            view.height = 900
            view.requestActivate()
            tryVerify(() => view.active, 2000)
        }

        function cleanup() {
            for (const object of made) {
                if (object.visible !== undefined)
                    object.visible = false
                object.destroy()
            }
            made = []
            const dialog = view ? findChild(view, "confirmationPromiseDialog") : null
            if (dialog && dialog.visible)
                mouseClick(buttonWithText(dialog.footer, dialog.denyButtonText))
            wait(0)
            kept = []
            view = null
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // ---- helpers ------------------------------------------------------------

        function buttonWithText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.clicked !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = buttonWithText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function part(window, name) {
            const found = TestSupport.findNamed(window, name)
            verify(found !== null, "the window holds " + name)
            return found
        }

        function isShown(item) {
            for (let at = item; at; at = at.parent) {
                if (!at.visible)
                    return false
            }
            return true
        }

        // The texts of an item and everything in it, dialogs' parts included.
        function textsIn(item, out) {
            if (!item)
                return out
            if (typeof item.text === "string" && item.text !== "")
                out.push({ text: item.text, item: item })
            if (typeof item.title === "string" && item.title !== "")
                out.push({ text: item.title, item: item })
            for (const extra of [item.contentItem, item.header, item.footer])
                if (extra && extra !== item)
                    textsIn(extra, out)
            if (item.children)
                for (let i = 0; i < item.children.length; ++i)
                    textsIn(item.children[i], out)
            return out
        }

        // `shown` is on the screen in `item` and no text there is misspelt.
        function showsCorrected(item, shown, misspelt, tag) {
            const texts = textsIn(item, [])
            const hits = texts.filter(t => t.text.indexOf(shown) >= 0)
            verify(hits.length > 0, tag + ": \"" + shown + "\" is among the texts")
            verify(hits.some(t => t.item.visible === undefined || isShown(t.item) || t.item.opened),
                   tag + ": \"" + shown + "\" is shown")
            const wrong = texts.filter(t => t.text.indexOf(misspelt) >= 0)
            compare(wrong.length, 0, tag + ": no text reads \"" + misspelt + "\"")
        }

        function openPair(name) {
            const urls = ImageViewSupport.writePairRecording(name, 3, 3)
            verify(urls.ir !== "" && urls.visible !== "")
            backend.openFile(urls.ir, urls.visible)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.view !== null && module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => TestSupport.laterPartsMade(module.view), 5000, "the view's later parts are made")
            kept = [module.view]
            const question = findChild(view, "confirmationPromiseDialog")
            tryVerify(() => question.visible, 5000, "the pair asks to be aligned")
            mouseClick(buttonWithText(question.footer, question.denyButtonText))
            tryVerify(() => !question.visible, 3000)
            const tools = findChild(module.view, "blixActionsPopup")
            verify(tools !== null)
            return { module: module, doc: module.documentModel, tools: tools }
        }

        // ---- the wizards ----------------------------------------------------------

        // The configuration page of the time alignment wizard, reached from
        // the pair's fusion tools: the stored-time description.
        function test_timeAlignmentConfiguration() {
            const s = openPair("english-time")
            const button = Flows.barButton(testCase, s.module.view, "")
            verify(button !== null && button.visible, "the fusion button shows")
            mouseClick(button)
            tryCompare(s.tools, "opened", true)
            const entry = findChild(s.tools.contentItem, "timeAlignmentButton")
            verify(entry.visible && entry.enabled)
            mouseClick(entry)
            tryVerify(() => s.tools.timeAlignmentWindow !== null && s.tools.timeAlignmentWindow.visible, 5000)
            const window = s.tools.timeAlignmentWindow
            const description = part(window, "storedTimeSourcesDescription")
            tryVerify(() => isShown(description), 5000, "the description shows")
            compare(description.text, "You can sync either by the stored Transport Layer time or by the stored PC "
                                      + "time when the frame was received.")
            window.close()
            tryVerify(() => !window.visible, 3000)
        }

        // The live wizard's two information dialogs, opened by their
        // question marks.
        function test_timeAlignmentLiveDialogs() {
            const module = ImageViewSupport.addCameraView(backend, true, false, "Cam")
            const window = liveWindowComponent.createObject(root, { documentModel: module.documentModel,
                                                                    backend: backend,
                                                                    imageryViewModuleModel: module })
            made.push(window)
            window.visible = true
            tryVerify(() => window.visible, 3000)
            const cases = [
                { mark: "ptpQuestionMark", dialog: "precisionTimeProtocolInfoDialog",
                  texts: [["Precision Time Protocol (PTP)", "Precison"],
                          ["network time synchronization protocol", "syncronization"]] },
                { mark: "syncCableQuestionMark", dialog: "syncCableInfoDialog",
                  texts: [["unnecessary", "unneccesary"]] },
            ]
            for (const data of cases) {
                mouseClick(part(window, data.mark))
                const dialog = part(window, data.dialog)
                tryCompare(dialog, "opened", true)
                for (const [shown, misspelt] of data.texts)
                    showsCorrected(dialog, shown, misspelt, data.dialog)
                mouseClick(findChild(dialog.footer, "okButton"))
                tryCompare(dialog, "visible", false)
            }
            const precision = part(window, "precisionTimeProtocolInfoDialog")
            compare(precision.title, "Precision Time Protocol (PTP)")
            compare(findChild(precision.contentItem, "paragraph1").text,
                    "It is a network time synchronization protocol supported by many GigE Vision cameras that "
                    + "can be used to synchronize the Transport Layer Time of multiple cameras.")
        }

        // The image alignment wizard's method page, reached from the pair's
        // fusion tools: the distance heading of manufacturing mode.
        function test_imageAlignmentMethod() {
            const s = openPair("english-image")
            const model = s.doc.alignment
            const button = Flows.barButton(testCase, s.module.view, "")
            verify(button !== null && button.visible, "the fusion button shows")
            mouseClick(button)
            tryCompare(s.tools, "opened", true)
            const row = findChild(s.tools.contentItem, "imageAlignmentButton")
            verify(row !== null && row.enabled)
            mouseClick(row)
            tryVerify(() => s.tools.imageAlignmentWindow !== null && s.tools.imageAlignmentWindow.visible, 5000)
            const window = s.tools.imageAlignmentWindow
            tryVerify(() => !model.busy && model.started, 20000, "the alignment starts")
            window.requestActivate()
            tryVerify(() => window.active, 3000)
            keySequence("Ctrl+Shift+M")
            tryCompare(model, "mfgMode", true)
            showsCorrected(window.contentItem, "Distance Calculation:", "Calcluation", "method page")
            keySequence("Ctrl+Shift+M")
            tryCompare(model, "mfgMode", false)
            window.close()
            tryVerify(() => !window.visible, 3000)
        }

        // The other edition's Plugins tab of the application settings,
        // opened from the icon bar's settings popup in manufacturing mode.
        function test_pluginsTab() {
            const iconBar = TestSupport.findNamed(view.mainMenu, "mainMenuAppConfigIconsBar")
            verify(iconBar !== null)
            const button = TestSupport.findNamed(iconBar, "settingsButton")
            verify(button !== null && button.visible)
            mouseClick(button)
            tryVerify(() => iconBar.settingsPopup !== null && iconBar.settingsPopup.opened, 2000)
            const popup = iconBar.settingsPopup
            popup.close()
            tryCompare(popup, "visible", false)
            iconBar.settingsPopupHiddenAt = 0
            tryVerify(() => iconBar.appSettingsDialog !== null, 5000, "made in the turns after the popup")
            const dialog = iconBar.appSettingsDialog
            dialog.isPlayer = false
            dialog.open()
            tryCompare(dialog, "opened", true)
            // Manufacturing mode shows the Plugins tab.
            ImageViewSupport.keyClick(view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            const list = dialog.tabListView
            let shown = false
            for (let i = 0; i < list.tabCount && !shown; ++i) {
                tryVerify(() => list.itemAtIndex(i) !== null)
                if (list.itemAtIndex(i).text === "Plugins") {
                    mouseClick(list.itemAtIndex(i))
                    shown = true
                }
            }
            verify(shown, "a Plugins tab")
            const panel = TestSupport.findNamed(dialog.contentItem, "pluginSettings")
            tryVerify(() => panel !== null && isShown(panel), 3000, "the Plugins tab shows")
            showsCorrected(panel, "connecting to cameras", "camras", "plugins")
            showsCorrected(panel, "handled separately", "seperately", "plugins")
            ImageViewSupport.keyClick(view, Qt.Key_M, Qt.ControlModifier | Qt.ShiftModifier)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // ---- the dialogs ------------------------------------------------------------

        function test_dialogs_data() {
            return [
                { tag: "image enhancement help, scaling", component: enhancementHelpComponent,
                  topic: "scalingModeSwitchButton", shown: "Adaptive Plateau Equalization", misspelt: "Eqaulization" },
                { tag: "image enhancement help, lock", component: enhancementHelpComponent,
                  topic: "lockScaleSwitchButton", shown: "CPU-intensive", misspelt: "intentsive" },
                { tag: "image view help, minimap", component: viewConfigHelpComponent,
                  topic: "minimapSwitchButton", shown: "miniature map", misspelt: "minature" },
                { tag: "histogram help", component: histogramHelpComponent, topic: "",
                  shown: "counting the occurrences", misspelt: "occurances" },
                { tag: "alignment plate", component: plateInfoComponent, topic: "",
                  shown: "The plate must be at the same distance", misspelt: "much be" },
            ]
        }

        function test_dialogs(data) {
            const dialog = data.component.createObject(root, { parent: root })
            verify(dialog !== null)
            made.push(dialog)
            dialog.open()
            tryCompare(dialog, "opened", true)
            if (data.topic !== "") {
                const header = findChild(dialog.contentItem, data.topic + "Header")
                verify(header !== null, "the topic " + data.topic)
                mouseClick(header)
                const body = findChild(dialog.contentItem, data.topic + "Body")
                tryVerify(() => body.visible, 3000, "the topic opens")
            }
            showsCorrected(dialog, data.shown, data.misspelt, data.tag)
            dialog.close()
        }
    }
}
