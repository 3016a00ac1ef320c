// The settings dialog's long lists of rows, in the order they are made:
// after the dialog, one group a turn of the event loop, so that the click
// that makes the dialog does not hold the window for all of them at once.
// The dialog counts the groups made (`rowsMade`, up to `count`); a panel
// makes a group once that count has reached the group's `madeAt`.
.pragma library

var order = [
    "appWideHotkeys",           // the Hotkeys panel: the application-wide section,
    "allModulesHotkeys",        // the section for every eligible module,
    "activeFrameHotkeys",       // the active frame's section;
    "precisionGridFirstHalf",   // the Precision panel: the grid's rows and the fields of its first half,
    "precisionGridSecondHalf",  // the fields of its second half,
    "functionUnitsFirst480",    // the function units of the list's first 480 pixels,
    "functionUnitsFirst1200",   // of its first 1200,
    "functionUnitsAll"          // and all of them
]

var count = order.length

// By name: the count of groups made with which the group is made (a name
// that is not in the list reads undefined, and its rows never come).
var madeAt = {}
for (var i = 0; i < order.length; ++i)
    madeAt[order[i]] = i + 1
