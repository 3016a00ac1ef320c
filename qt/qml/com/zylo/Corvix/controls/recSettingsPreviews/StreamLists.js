// The streams of a camera's record status or record settings as the record
// views walk them inside their bindings: a list with `size` and `at(i)`, or
// nothing. The walk is capped, so that a list that reports a huge size
// cannot hold the interface on every re-evaluation, and skips missing items.
.pragma library

const maxStreams = 64

function streamsOf(list) {
    const streams = []
    if (!list)
        return streams
    const size = Math.min(Math.floor(Number(list.size)) || 0, maxStreams)
    for (let i = 0; i < size; ++i) {
        const stream = list.at(i)
        if (stream)
            streams.push(stream)
    }
    return streams
}

