// The editor's shared validators: what each takes as a finished number,
// as a number still being typed, and refuses; and the editor's own file
// filter for imagery, which adds the sequence files.

import QtQuick
import QtTest
import com.zylo.qorir 1.0
import QorirViewTests 1.0

Item {
    id: root
    width: 200
    height: 100

    TextInput {
        id: input
    }

    TestCase {
        name: "UserCalShared"

        // The state a text field with the validator reaches for a text.
        function stateOf(validator, text) {
            input.validator = validator
            input.text = text
            return input.acceptableInput ? "acceptable" : "not acceptable"
        }

        function test_validators_data() {
            return [
                {tag: "temperature at absolute zero", v: "temperatureDblValidator", text: "-273.15", state: "acceptable"},
                {tag: "temperature below absolute zero", v: "temperatureDblValidator", text: "-273.16", state: "not acceptable"},
                {tag: "temperature at the top", v: "temperatureDblValidator", text: "1000000", state: "acceptable"},
                {tag: "temperature over the top", v: "temperatureDblValidator", text: "1000001", state: "not acceptable"},
                {tag: "temperature empty", v: "temperatureDblValidator", text: "", state: "not acceptable"},
                {tag: "emissivity lowest", v: "emissivityDblValidator", text: "0.01", state: "acceptable"},
                {tag: "emissivity zero", v: "emissivityDblValidator", text: "0", state: "not acceptable"},
                {tag: "emissivity one", v: "emissivityDblValidator", text: "1", state: "acceptable"},
                {tag: "emissivity over one", v: "emissivityDblValidator", text: "1.01", state: "not acceptable"},
                {tag: "emissivity three decimals", v: "emissivityDblValidator", text: "0.955", state: "not acceptable"},
                {tag: "radiance six decimals", v: "radianceDblValidator", text: "-99999.123456", state: "acceptable"},
                {tag: "radiance seven decimals", v: "radianceDblValidator", text: "1.1234567", state: "not acceptable"},
                {tag: "radiance out of range", v: "radianceDblValidator", text: "100001", state: "not acceptable"},
                {tag: "radiance as shown, exponential", v: "radianceDblValidator", text: "1.500000e-03", state: "acceptable"},
                {tag: "coefficient large", v: "coeffDblValidator", text: "-123456789.1234567", state: "acceptable"},
                {tag: "coefficient eight decimals", v: "coeffDblValidator", text: "0.12345678", state: "not acceptable"},
                {tag: "bare double", v: "bareDoubleValidator", text: "1e300", state: "acceptable"},
                {tag: "counts empty", v: "countsDoubleValidator", text: "", state: "acceptable"},
                {tag: "counts number", v: "countsDoubleValidator", text: "16383.5", state: "acceptable"},
                {tag: "counts text", v: "countsDoubleValidator", text: "abc", state: "not acceptable"},
            ]
        }

        function test_validators(data) {
            compare(stateOf(UserCalShared[data.v], data.text), data.state)
        }

        function test_precisions() {
            compare([UserCalShared.temperaturePrecision, UserCalShared.emissivityPrecision,
                     UserCalShared.radiancePrecision, UserCalShared.countsPrecision, UserCalShared.emissPrecision],
                    [1, 2, 6, 2, 2])
        }

        function test_filters() {
            compare(UserCalShared.imageryFilesTxText, "Imagery Files (*.sfmov *.sfimg *.ats)")
            compare(UserCalShared.calFilterTxText, "Calibration Files(*.cal)")
            compare(UserCalShared.vemkFilesTranslatableText + UserCalShared.vemkFileTypesText, "Calibration Files (*.cal)")
        }
    }
}
