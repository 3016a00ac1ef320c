.pragma library

// The one rule for the correction's numbers, shared by the setup page and
// the recompute dialog: a field shows the model's number in its validator's
// locale, and what it hands back is the number read in that same locale,
// inside the validator's range and whole where the member counts. Anything
// else (an empty or incomplete entry, a number out of range, an exponent
// too large for a number) is no number, and nothing is written for it.

// The text a field shows for a model value; empty for no number.
function text(locale, value) {
    if (value === undefined || value === null || value === "")
        return ""
    const number = Number(value)
    if (!isFinite(number))
        return ""
    return String(number).replace(".", locale.decimalPoint)
}

// The number a field's text stands for, or NaN.
function valueOf(locale, fieldText, bottom, top, whole) {
    const trimmed = String(fieldText).trim()
    if (trimmed === "")
        return NaN
    let number = NaN
    try {
        number = Number.fromLocaleString(locale, trimmed)
    } catch (error) {
        return NaN
    }
    if (!isFinite(number) || number < bottom || number > top)
        return NaN
    if (whole && !Number.isInteger(number))
        return NaN
    return number
}
