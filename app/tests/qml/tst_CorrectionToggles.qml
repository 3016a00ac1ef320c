import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.Corvix
import com.zylo.qorir
import com.zylo.qorui
import com.zylo.CorvixTest

// The two correction toggles: on a recording the project's writers stored
// a user correction and a bad-pixel map into, opened in the real window, a
// click switches the correction in the picture and a second one brings it
// back; a recording whose maps are for another preset shows them disabled.
// Then the toggles by themselves over every input their picture and tool
// tip depend on.
Item {
    id: root
    width: 800
    height: 600

    Item {
        id: standAlone
        width: 200
        height: 60
    }

    Component {
        id: nucComponent
        NucToggleButton {
            width: 32
            height: 32
        }
    }
    Component {
        id: bpComponent
        BadPixelsToggleButton {
            width: 32
            height: 32
        }
    }

    TestCase {
        id: testCase
        name: "CorrectionToggles"
        when: windowShown

        property var backend: null

        readonly property int side: 64

        function init() {
            TestSupport.resetStore()
            backend = TestSupport.newBackend()
        }

        function cleanup() {
            for (let i = standAlone.children.length - 1; i >= 0; --i)
                standAlone.children[i].destroy()
            wait(0)
            backend = null
            TestSupport.release()
            ImageViewSupport.releaseDocuments()
        }

        // Opens the recording through the root object as the file toolbar
        // does; its image view module once the first picture is shown.
        function open(url) {
            verify(url !== "", "recording written")
            backend.openFile(url)
            const tabs = backend.windows.at(0).tabs
            tryVerify(() => tabs.size === 1 && tabs.at(0).frames.at(0).selectedModule !== null, 5000)
            const module = tabs.at(0).frames.at(0).selectedModule
            tryVerify(() => module.documentModel.filePlayer.opened, 20000)
            tryVerify(() => module.view !== null && module.view.width > 0, 5000)
            const image = findChild(module.view, "imageryView")
            tryVerify(() => !isNaN(image.actualZoom) && image.actualZoom > 0, 10000, "the picture is shown")
            return module
        }

        function iconReady(toggle, name) {
            const icon = findChild(toggle, name)
            tryVerify(() => icon.status === Image.Ready, 3000, name)
            return icon
        }

        // The red of the document's picture at (x, y), once a picture is out.
        function red(doc, x, y) {
            return ImageViewSupport.redAt(doc.image, x, y)
        }

        // ---- the user's path on a corrected recording ---------------------------
        function test_clickSwitchesTheCorrectionInThePicture() {
            const url = ImageViewSupport.writeCorrectedRecording("corrected", 2, side, side, 1, 1)
            const module = open(url)
            const doc = module.documentModel
            const view = module.view
            tryCompare(doc, "hasNucMask", 1, 5000)
            tryCompare(doc, "hasBPMask", 1, 5000)
            const nuc = TestSupport.findNamed(view, "nucToggleButton")
            const bp = TestSupport.findNamed(view, "badPixelsToggleButton")
            verify(nuc.visible && nuc.enabled)
            verify(bp.visible && bp.enabled)
            compare(doc.applyNuc, true)
            compare(doc.applyBP, true)
            compare(nuc.conflictState, NucToggleButton.OnlyUserNucOn)
            verify(String(iconReady(nuc, "nucIcon").source).endsWith("User_NUC_button_bare_green.png"))
            verify(String(iconReady(bp, "bpIcon").source).endsWith("User_BP_on.png"))

            // A point in the lifted left half and one in the hot block.
            const hot = ImageViewSupport.correctedHotBlock(side, side)
            const lx = 4, ly = 4
            const hx = hot.left + 1, hy = hot.top + 1
            tryVerify(() => red(doc, lx, ly) >= 0, 5000, "a picture")
            const rows = [
                { tag: "correction", toggle: nuc, flag: "applyNuc", x: lx, y: ly,
                  icons: ["User_NUC_button_bare.png", "User_NUC_button_bare_green.png"] },
                { tag: "bad pixels", toggle: bp, flag: "applyBP", x: hx, y: hy,
                  icons: ["User_BP_off.png", "User_BP_on.png"] },
            ]
            for (const row of rows) {
                const before = red(doc, row.x, row.y)
                const icon = findChild(row.toggle, row.toggle === nuc ? "nucIcon" : "bpIcon")
                mouseClick(row.toggle)
                compare(doc[row.flag], false, row.tag)
                tryVerify(() => red(doc, row.x, row.y) !== before, 5000,
                          row.tag + ": the picture changes, still " + before)
                verify(String(icon.source).endsWith(row.icons[0]), row.tag + ": " + icon.source)
                mouseClick(row.toggle)
                compare(doc[row.flag], true, row.tag)
                tryVerify(() => red(doc, row.x, row.y) === before, 5000, row.tag + ": the picture comes back")
                verify(String(icon.source).endsWith(row.icons[1]), row.tag + ": " + icon.source)
            }
        }

        function test_mapsOfAnotherPresetLeaveTheTogglesDisabled() {
            // Maps for preset 1 only; the frames are all of preset 0.
            const module = open(ImageViewSupport.writeCorrectedRecording("otherPreset", 2, side, side, 2, 2))
            const doc = module.documentModel
            tryCompare(doc, "hasNucMask", 2, 5000)
            tryCompare(doc, "hasBPMask", 2, 5000)
            const nuc = TestSupport.findNamed(module.view, "nucToggleButton")
            const bp = TestSupport.findNamed(module.view, "badPixelsToggleButton")
            verify(nuc.visible && !nuc.enabled)
            verify(bp.visible && !bp.enabled)
            const suffix = module.effectivePresetOrAllText !== "" ? " - " + module.effectivePresetOrAllText : ""
            compare(nuc.ToolTip.text, "User Correction Not Available" + suffix)
            compare(bp.ToolTip.text, "Bad Pixel Correction Not Available" + suffix)
            verify(String(iconReady(nuc, "nucIcon").source).endsWith("User_NUC_button_bare.png"))
            verify(String(iconReady(bp, "bpIcon").source).endsWith("User_BP_off.png"))
            // A click on a disabled toggle changes nothing (mouseClick hands
            // the press and release to the window and returns once both are
            // handled).
            mouseClick(nuc)
            mouseClick(bp)
            compare(doc.applyNuc, true)
            compare(doc.applyBP, true)
        }

        // ---- the toggles by themselves ------------------------------------------
        // live, presets, user masks, applyNuc/applyBP, camera model and its
        // mask, and an `enabled` the host sets (undefined: left alone).
        function nucRows() {
            return [
                { tag: "recording, on", live: false, presets: 1, nuc: 1, apply: true, state: 1 },
                { tag: "recording, switched off", live: false, presets: 1, nuc: 1, apply: false, state: 0 },
                { tag: "recording, mask of another preset", live: false, presets: 1, nuc: 2, apply: true, state: 0 },
                { tag: "recording ignores a camera", live: false, presets: 1, nuc: 1, apply: true, camera: true,
                  cameraNuc: 1, state: 1 },
                { tag: "live, no camera model", live: true, presets: 1, nuc: 1, apply: true, camera: false, state: 0 },
                { tag: "live, camera corrects another preset", live: true, presets: 1, nuc: 1, apply: true,
                  camera: true, cameraNuc: 2, state: 1 },
                { tag: "live, both", live: true, presets: 3, nuc: 1, apply: true, camera: true, cameraNuc: 2,
                  state: 2 },
                { tag: "live, both, disabled", live: true, presets: 1, nuc: 1, apply: true, camera: true,
                  cameraNuc: 1, enabled: false, state: 2 },
                { tag: "live, switched off", live: true, presets: 1, nuc: 1, apply: false, camera: true,
                  cameraNuc: 1, state: 0 },
                { tag: "live, with a preset text", live: true, presets: 1, nuc: 1, apply: true, camera: true,
                  cameraNuc: 1, text: "Preset 0", state: 2 },
                { tag: "no document", document: false, state: 3 },
            ]
        }

        readonly property var nucLooks: [
            { icon: "User_NUC_button_bare.png", glyph: "\uf00d", color: ZyloColors.cameraBarForegroundColor, pad: 0 },
            { icon: "User_NUC_button_bare_green.png", glyph: "\uf00c", color: "green", pad: 0 },
            { icon: "User_NUC_button_bare_orange.png", glyph: "\uf071", color: "#ff9900", pad: 1 },
            { icon: "User_NUC_button_bare.png", glyph: "\uf00d", color: ZyloColors.cameraBarForegroundColor, pad: 0 },
        ]

        function documentFor(data, modules) {
            if (data.document === false)
                return null
            const module = data.live ? modules.camera : modules.recording
            const doc = module.documentModel
            if (data.live) {
                doc.realtime.setHasCameraModel(!!data.camera)
                if (data.camera)
                    doc.realtime.cameraModel.hasNucMask = data.cameraNuc
            }
            doc.availablePresetsUpdatedWorker(data.presets)
            doc.updateNucMaskWorker(data.nuc ?? 0, data.bp ?? 0)
            doc.initNucConfigWorker(data.apply ?? true, data.applyBP ?? true)
            return doc
        }

        function modules() {
            return {
                recording: open(ImageViewSupport.writeCorrectedRecording("plain", 1, 16, 16, 0, 0)),
                camera: ImageViewSupport.addCameraView(backend, true, false, "Cam toggles")
            }
        }

        function test_nucToggleByItself() {
            const both = modules()
            for (const data of nucRows()) {
                const doc = documentFor(data, both)
                const toggle = nucComponent.createObject(standAlone, { documentModel: doc })
                if (data.enabled !== undefined)
                    toggle.enabled = data.enabled
                if (data.text !== undefined)
                    toggle.presetOrModeText = data.text
                compare(toggle.conflictState, data.state, data.tag)
                const look = nucLooks[data.state]
                const icon = iconReady(toggle, "nucIcon")
                verify(String(icon.source).endsWith(look.icon), data.tag + ": " + icon.source)
                compare(icon.paintedWidth, 32, data.tag)
                const glyph = findChild(toggle, "nucGlyph")
                compare(glyph.text, look.glyph, data.tag)
                verify(Qt.colorEqual(glyph.color, look.color), data.tag + ": " + glyph.color)
                compare(glyph.topPadding, look.pad, data.tag)
                compare(glyph.width, 32, data.tag)
                const enabled = data.enabled ?? true
                const tip = !enabled ? "User Correction Not Available"
                          : data.state === 2 ? "Warning - Camera NUC and User NUC Are Both Active"
                                             : "Toggle User Correction On/Off"
                compare(toggle.ToolTip.text, data.text ? tip + " - " + data.text : tip, data.tag)
                compare(toggle.ToolTip.delay, 500, data.tag)
                toggle.destroy()
            }
        }

        function bpRows() {
            return [
                { tag: "on", presets: 1, bp: 1, applyBP: true, on: true, enabled: true },
                { tag: "switched off", presets: 1, bp: 1, applyBP: false, on: false, enabled: true },
                { tag: "map of another preset", presets: 1, bp: 2, applyBP: true, on: false, enabled: false },
                { tag: "no map", presets: 1, bp: 0, applyBP: true, on: false, enabled: false },
                { tag: "with a preset text", presets: 3, bp: 2, applyBP: true, on: true, enabled: true,
                  text: "All Available Presets" },
                { tag: "host disables it", presets: 1, bp: 1, applyBP: true, on: true, enabled: false,
                  hostEnabled: false },
            ]
        }

        function test_badPixelsToggleByItself() {
            const both = modules()
            for (const data of bpRows()) {
                const doc = documentFor(data, both)
                const toggle = bpComponent.createObject(standAlone, { documentModel: doc })
                if (data.hostEnabled !== undefined)
                    toggle.enabled = data.hostEnabled
                if (data.text !== undefined)
                    toggle.presetOrModeText = data.text
                compare(toggle.enabled, data.enabled, data.tag)
                const icon = iconReady(toggle, "bpIcon")
                verify(String(icon.source).endsWith(data.on ? "User_BP_on.png" : "User_BP_off.png"), data.tag)
                const glyph = findChild(toggle, "bpGlyph")
                compare(glyph.text, data.on ? "\uf00c" : "\uf00d", data.tag)
                verify(Qt.colorEqual(glyph.color, data.on ? "green" : ZyloColors.cameraBarForegroundColor), data.tag)
                compare(glyph.topPadding, 0, data.tag)
                const tip = data.enabled ? "Toggle Bad Pixel Correction On/Off" : "Bad Pixel Correction Not Available"
                compare(toggle.ToolTip.text, data.text ? tip + " - " + data.text : tip, data.tag)
                toggle.destroy()
            }
        }

        // The document changes under a shown toggle: the picture follows.
        function test_toggleFollowsTheDocument() {
            const both = modules()
            const doc = documentFor({ live: false, presets: 1, nuc: 1, bp: 1, apply: true, applyBP: true }, both)
            const nuc = nucComponent.createObject(standAlone, { documentModel: doc })
            const bp = bpComponent.createObject(standAlone, { documentModel: doc })
            const nucIcon = iconReady(nuc, "nucIcon")
            const bpIcon = iconReady(bp, "bpIcon")
            doc.applyNuc = false
            doc.applyBP = false
            compare(nuc.conflictState, NucToggleButton.UserNucOff)
            verify(String(nucIcon.source).endsWith("User_NUC_button_bare.png"))
            verify(String(bpIcon.source).endsWith("User_BP_off.png"))
            doc.updateNucMaskWorker(0, 0)
            compare(bp.enabled, false)
            compare(bp.ToolTip.text, "Bad Pixel Correction Not Available")
        }
    }
}
