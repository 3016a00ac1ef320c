import QtQuick
import QtTest
import com.zylo.Corvix
import com.zylo.CorvixTest

// Value texts at the user's precision through a root object's rounding, in
// the system locale (this file runs once more with a decimal comma), and
// the unit names and symbols.
TestCase {
    id: testCase
    name: "ValueTexts"

    property var backend: null
    readonly property string dp: Qt.locale().decimalPoint

    // Field codes.
    readonly property int base: 0
    readonly property int statsMean: 1
    readonly property int statsArea: 8

    function initTestCase() {
        TestSupport.resetStore()
        backend = TestSupport.newBackend()
        if (Qt.locale().name.startsWith("de"))
            compare(dp, ",")
    }

    function cleanupTestCase() {
        TestSupport.release()
    }

    function text(unit, field, value) {
        return App.precisionByUnitTypeAndField(unit, field, value, backend)
    }

    function test_valuesFollowThePrecisionAndRoundHalfAwayFromZero() {
        const counts = backend.appSettingsModel.countsAndColorsPrecisionModel
        counts.precisionBase = 2
        compare(text(0, base, 12.345), "12" + dp + "35")
        counts.precisionBase = 0
        compare(text(0, base, 2.5), "3")
        compare(text(0, base, -2.5), "-3")
        const temperature = backend.appSettingsModel.temperaturePrecisionModel
        temperature.statsMean = 1
        compare(text(5, statsMean, 20.25), "20" + dp + "3")
        compare(text(2, statsMean, -0.05), "-0" + dp + "1")
    }

    function test_radianceIsPlainWhenWholeAndExponentialOtherwise() {
        const radiance = backend.appSettingsModel.radiancePrecisionModel
        radiance.statsMean = 3
        radiance.statsArea = 3
        compare(text(4, statsMean, 3), "3")
        compare(text(1, statsArea, 3), "3")
        const exponential = text(4, statsMean, 0.000123)
        verify(exponential.startsWith("1" + dp + "230e"), exponential)
        verify(exponential.endsWith("-04") || exponential.endsWith("-4"), exponential)
        compare(text(4, statsArea, 0.000123), "0" + dp + "000")
    }

    function test_undefinedAndUnknown() {
        compare(text(0, undefined, 1), "Undefined")
        compare(text(0, base, undefined), "Undefined")
        compare(text(99, base, undefined), "Undefined")
        compare(text(99, base, 1), "Unit error")
        compare(text(12, base, 1), "Unit error")
        compare(text(6, base, 1), "Unit error")
        compare(text(-1, base, 1), "Unit error")
        // A field outside the table is 2 digits.
        compare(text(0, 99, 1.234), "1" + dp + "23")
        compare(text(0, -3, 1.234), "1" + dp + "23")
        compare(App.precisionByUnitTypeAndField(0, base, 1, null), App.notAvailableTranslatableText)
    }

    function test_theWindowFormatsWithItsOwnRootObject() {
        const window = backend.windows.at(0).windowView
        backend.appSettingsModel.countsAndColorsPrecisionModel.precisionBase = 1
        compare(window.precisionByUnitTypeAndField(0, base, 0.25), "0" + dp + "3")
    }

    function test_unitNames_data() {
        return [
            { tag: "counts", unit: 0, source: "Counts", plain: "Counts" },
            { tag: "object signal", unit: 3, source: "Object Signal", plain: "Object Signal" },
            { tag: "RGB average", unit: 11, source: "RGB Average", plain: "RGB Average" },
            { tag: "red", unit: 8, source: "Red Channel", plain: "Red Channel" },
            { tag: "green", unit: 9, source: "Green Channel", plain: "Green Channel" },
            { tag: "blue", unit: 10, source: "Blue Channel", plain: "Blue Channel" },
            { tag: "factory temperature", unit: 5, source: "Temperature (Factory)", plain: "Temperature" },
            { tag: "user temperature", unit: 2, source: "Temperature (User)", plain: "Temperature" },
            { tag: "factory radiance", unit: 4, source: "Radiance (Factory)", plain: "Radiance" },
            { tag: "user radiance", unit: 1, source: "Radiance (User)", plain: "Radiance" },
            { tag: "unit error", unit: 12, source: "Unit error", plain: "Unit error" },
            { tag: "RGB 24-bit", unit: 6, source: "Unit error", plain: "Unit error" },
        ]
    }

    function test_unitNames(data) {
        compare(App.unitNameFromUnitType(data.unit, true), data.source)
        compare(App.unitNameFromUnitType(data.unit, false), data.plain)
    }

    function test_unitSymbols_data() {
        return [
            { tag: "Celsius", unit: 5, sub: 0, symbol: "\u00B0C" },
            { tag: "Fahrenheit", unit: 2, sub: 1, symbol: "\u00B0F" },
            { tag: "Kelvin", unit: 5, sub: 2, symbol: "K" },
            { tag: "Rankine", unit: 2, sub: 3, symbol: "\u00B0R" },
            { tag: "unknown scale", unit: 5, sub: 7, symbol: "" },
            { tag: "radiance", unit: 4, sub: 0, symbol: "W/cm\u00B2/sr" },
            { tag: "user radiance, any scale", unit: 1, sub: 9, symbol: "W/cm\u00B2/sr" },
            { tag: "counts", unit: 0, sub: 0, symbol: "" },
        ]
    }

    function test_unitSymbols(data) {
        compare(App.unitSuffixFromUnitType(data.unit, data.sub), data.symbol)
    }

    function test_nameAndSymbol() {
        compare(App.unitNameAndSuffixFromUnitAndSubUnit(5, 2, true), "Temperature (Factory) [ K ]")
        compare(App.unitNameAndSuffixFromUnitAndSubUnit(0, 2, true), "Counts")
        compare(App.unitNameAndSuffixFromUnitAndSubUnit(2, 5, false), "Temperature")
        const window = backend.windows.at(0).windowView
        compare(window.unitNameAndSuffixFromUnitAndSubUnit(4, 0, false), "Radiance [ W/cm\u00B2/sr ]")
    }
}
