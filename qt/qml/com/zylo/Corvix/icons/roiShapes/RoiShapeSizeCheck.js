.pragma library

// The start-up check of the ROI shape icons: true when the shape, at the
// icon's multiplier, would be taller than the icon. The icon's line is
// written before the caller replaces its derived size, so the log always
// precedes the change. `namesParentHeight` picks the wording of the icons
// whose message mentions the parent's height.
function tooHigh(iconName, sizeMultiplier, reductionFactor, height, namesParentHeight) {
    if (!(sizeMultiplier * reductionFactor * height > height))
        return false
    report(iconName, sizeMultiplier, namesParentHeight)
    return true
}

function report(iconName, sizeMultiplier, namesParentHeight) {
    console.log(iconName + ": sizeMultiplier was set too high" + (namesParentHeight ? " for parent height: " : ": ")
                + sizeMultiplier + ". Resetting.")
}
