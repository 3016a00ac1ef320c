.pragma library

// The module close questions of one window run one after another: each
// window has one dialog of each kind, and a second question put while the
// first is open would take over its answer. A flow starts when the one
// before it in the same window has settled, whatever its outcome.

const tails = new Map()

// Runs job() (which returns a promise) after the flows queued before it
// under the same key; returns the job's promise.
function runExclusive(key, job) {
    const previous = tails.has(key) ? tails.get(key) : Promise.resolve()
    const run = previous.then(() => job())
    const settled = run.then(() => {}, () => {})
    tails.set(key, settled)
    settled.then(() => {
        if (tails.get(key) === settled)
            tails.delete(key)
    })
    return run
}

// How many flows wait or run under the key (for tests).
function busy(key) {
    return tails.has(key)
}
