import QtQuick
import QtQuick.Controls
import QtTest
import com.zylo.qorir

// Every filter settings panel, loaded from its model's address as the
// add-filter dialog and the filter popup load it: what it shows and what it
// writes into the model. "fixture" makes the models (FilterPanelFixture).
// The panels stand on a visible stage (a test case itself is not shown).
Item {
    width: 640
    height: 480

    Item {
        id: stage

        anchors.fill: parent
    }

    TestCase {
        id: testCase

        name: "FilterPanels"
        when: windowShown

        function panelFor(model) {
            const component = Qt.createComponent(model.configQml)
            compare(component.status, Component.Ready, component.errorString())
            const panel = createTemporaryObject(component, stage, {filterModel: model, width: 400})
            verify(panel !== null, "the panel of " + model.name)
            return panel
        }

        function child(panel, objectName) {
            const item = panel.objectName === objectName ? panel : findChild(panel, objectName)
            verify(item !== null, objectName)
            return item
        }

        function entries(box) {
            const texts = []
            for (let i = 0; i < box.count; ++i)
                texts.push(box.textAt(i))
            return texts
        }

        // Types into a field as a user does and finishes with Return.
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
        }

        // Picks an entry as a user does: the entry becomes current, then the
        // box says it was chosen.
        function choose(box, index) {
            box.currentIndex = index
            box.activated(index)
        }

        function decimal(text) {
            return text.replace(".", Qt.locale().decimalPoint)
        }

        function test_everyConfigurableFilterHasAPanelThatLoads_data() {
            return fixture.filterNames.map(name => ({tag: name, name: name}))
        }

        function test_everyConfigurableFilterHasAPanelThatLoads(data) {
            for (const attached of [false, true]) {
                const model = attached ? fixture.attached(data.name) : fixture.detached(data.name)
                verify(model !== null)
                if (!model.canConfigure) {
                    compare(model.configQml, "")
                    continue
                }
                const panel = panelFor(model)
                verify(panel.implicitHeight > 0, "the panel has a height of its own")
                compare(panel.height, panel.implicitHeight)
                // The first column's labels are at least 96 pixels wide.
                const labels = []
                const collect = item => {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c instanceof Label)
                            labels.push(c)
                        collect(c)
                    }
                }
                collect(panel)
                for (const label of labels)
                    verify(label.width >= 96, label.text + " is " + label.width + " pixels wide")
            }
        }

        function test_theLocaleWritesTheExpectedDecimalSeparator() {
            compare(Qt.locale().decimalPoint, fixture.expectDecimalComma ? "," : ".")
        }

        function test_numberFieldsShowAndWriteInTheLocale_data() {
            return [
                {tag: "Gain", filter: "Gain", field: "gainField", property: "gain", shown: "1.00", typed: "1.5", written: 1.5},
                {tag: "Offset", filter: "Offset", field: "offsetField", property: "offset", shown: "0.00", typed: "-2.25", written: -2.25},
                {tag: "Sigma", filter: "Gaussian", field: "sigmaField", property: "sigma", shown: "0.85", typed: "1.5", written: 1.5},
                {tag: "Threshold", filter: "Decision Based Median", field: "thresholdField", property: "threshold", shown: "64.0", typed: "12.5", written: 12.5},
            ]
        }

        function test_numberFieldsShowAndWriteInTheLocale(data) {
            const model = fixture.detached(data.filter)
            const field = child(panelFor(model), data.field)
            compare(field.text, decimal(data.shown))
            typeInto(field, decimal(data.typed))
            compare(model[data.property], data.written)
            // What is shown is what was written.
            compare(Number.fromLocaleString(Qt.locale(), field.text), data.written)
        }

        function test_sigmaOutsideItsRangeIsNotAccepted() {
            const model = fixture.detached("Gaussian")
            const field = child(panelFor(model), "sigmaField")
            typeInto(field, decimal("25.5"))
            verify(!field.acceptableInput)
            fuzzyCompare(model.sigma, 0.85, 1e-6)
        }

        function test_powerOffersNoExponentZeroOrOne() {
            const model = fixture.detached("Power")
            const box = child(panelFor(model), "exponentBox")
            compare(entries(box), ["-5", "-4", "-3", "-2", "-1", "2", "3", "4", "5"])
            compare(box.currentText, "2")
            const written = []
            for (let i = 0; i < box.count; ++i) {
                choose(box, i)
                written.push(model.exponent)
                compare(box.currentText, String(model.exponent))
            }
            compare(written, [-5, -4, -3, -2, -1, 2, 3, 4, 5])
        }

        function test_kernelSizeBoxes_data() {
            return [
                {tag: "Gaussian writes what the user picks", filter: "Gaussian", onEveryChange: false},
                {tag: "Window Average writes what the user picks", filter: "Window Average", onEveryChange: false},
                {tag: "Median writes every change", filter: "Median", onEveryChange: true},
            ]
        }

        function test_kernelSizeBoxes(data) {
            const model = fixture.detached(data.filter)
            const box = child(panelFor(model), "kernelSizeBox")
            compare(entries(box), ["3x3", "5x5"])
            compare(box.currentText, "3x3")
            box.currentIndex = 1
            compare(model.kernelSize, data.onEveryChange ? 5 : 3)
            choose(box, 0)
            compare(model.kernelSize, 3)
            choose(box, 1)
            compare(model.kernelSize, 5)
        }

        function test_depthBoxes_data() {
            return [
                {tag: "Frame Average", filter: "Frame Average", onEveryChange: false},
                {tag: "Max - Frame Interval", filter: "Max - Frame Interval", onEveryChange: false},
                {tag: "Min - Frame Interval", filter: "Min - Frame Interval", onEveryChange: true},
                {tag: "High Sensitivity Mode", filter: "High Sensitivity Mode (HSM)", onEveryChange: true},
            ]
        }

        function test_depthBoxes(data) {
            const model = fixture.detached(data.filter)
            const start = model.depth
            const box = child(panelFor(model), "depthBox")
            compare(entries(box), ["2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"])
            compare(box.currentText, String(start))
            box.currentIndex = 6
            compare(model.depth, data.onEveryChange ? 8 : start)
            choose(box, 14)
            compare(model.depth, 16)
        }

        function test_theScaleFactorSliderWritesEveryValue() {
            const model = fixture.detached("High Sensitivity Mode (HSM)")
            const slider = child(panelFor(model), "scaleFactorSlider")
            compare(slider.from, 0.5)
            compare(slider.to, 1.0)
            compare(slider.value, 1.0)
            slider.value = 0.75
            compare(model.scaleFactor, 0.75)
        }

        function test_slidingSubtraction() {
            const model = fixture.detached("Sliding Subtraction")
            const panel = panelFor(model)
            const delay = child(panel, "delayBox")
            compare(delay.count, 16)
            compare(delay.currentText, "1")
            choose(delay, 15)
            compare(model.delay, 16)
            const method = child(panel, "methodBox")
            compare(entries(method), [qsTr("Relative"), qsTr("Absolute")])
            choose(method, 1)
            verify(model.isAbsolute)
            compare(method.currentIndex, 1)
        }

        function test_fileSubtraction() {
            const model = fixture.detached("File Subtraction")
            const panel = panelFor(model)
            const file = child(panel, "fileField")
            compare(file.text, "")
            // The file's name as a user reads it, however its address is
            // written.
            for (const c of [{ url: "file:///data/refs/cold.obx", name: "cold.obx" },
                             { url: "file:///data/refs/cold%20run%231.obx", name: "cold run#1.obx" },
                             { url: "file://localhost/data/refs/warm.obx", name: "warm.obx" }]) {
                model.file = c.url
                compare(file.text, c.name, c.url)
            }
            const frame = child(panel, "frameField")
            compare(frame.text, "1")
            typeInto(frame, "0")
            verify(!frame.acceptableInput, "frame 0 is refused")
            compare(model.frameNumber, 0)
            typeInto(frame, "12")
            compare(model.frameNumber, 11)
            compare(frame.text, "12")
            const dialog = child(panel, "fileDialog")
            compare(dialog.title, qsTr("Select Subtraction File"))
            compare(dialog.nameFilters, [qsTr("Supported Files") + " (*.obx)", qsTr("All Files") + " (*)"])
            compare(dialog.selectedNameFilterIndex, 0)
            verify(dialog.selectExisting)
            verify(!dialog.selectMultiple)
            verify(!dialog.selectFolder)
            compare(dialog.folder, dialog.shortcuts.documents)
            choose(child(panel, "methodBox"), 1)
            verify(model.isAbsolute)
        }

        function test_referenceFrameSubtractionInTheDialogAndInTheChain() {
            const detached = fixture.detached("Reference Frame Subtraction")
            let panel = panelFor(detached)
            verify(child(panel, "grabSwitch").visible)
            verify(child(panel, "grabSwitch").checked)
            verify(!child(panel, "grabButton").visible)
            child(panel, "grabSwitch").toggle()
            child(panel, "grabSwitch").toggled()
            verify(!detached.grabInitialReference)

            const attached = fixture.attached("Reference Frame Subtraction")
            panel = panelFor(attached)
            verify(child(panel, "grabButton").visible)
            verify(!child(panel, "grabSwitch").visible)
            compare(child(panel, "grabButton").height, 40)
            choose(child(panel, "methodBox"), 1)
            verify(attached.isAbsolute)
        }

        function test_resetButtonsShowOnlyInTheChain_data() {
            return ["Max - Continuous", "Min - Continuous", "Max - Frame Interval", "Min - Frame Interval",
                    "High Sensitivity Mode (HSM)"].map(name => ({tag: name, name: name}))
        }

        function test_resetButtonsShowOnlyInTheChain(data) {
            const detached = panelFor(fixture.detached(data.name))
            verify(!child(detached, "resetButton").visible)
            const attached = panelFor(fixture.attached(data.name))
            const reset = child(attached, "resetButton")
            verify(reset.visible)
            compare(reset.text, qsTr("Reset"))
            reset.clicked()
        }
    }
}
