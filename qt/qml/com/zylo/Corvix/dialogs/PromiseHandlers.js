// The handler lists of the promise dialogs: each handler is connected to
// the dialog's settling signal and kept in a list, so that one answer calls
// every handler once, in the order added, and the list then disconnects
// them all.

function add(signal, list, func) {
    signal.connect(func)
    return list.concat([func])
}

function disconnectAll(signal, list) {
    for (const func of list) {
        try {
            signal.disconnect(func)
        } catch (error) {
            // Already gone: nothing to undo.
        }
    }
    return []
}

// A field of a params record, or the fallback when it is missing or null.
function field(params, name, fallback) {
    if (params === undefined || params === null)
        return fallback
    const value = params[name]
    return value === undefined || value === null ? fallback : value
}
