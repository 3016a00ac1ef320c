// The base name the export and extract dialogs propose for their output:
// the recording's file name without its folder and its extension.
.pragma library

// The text after the last "/" or "\", whichever comes later; the whole text
// when it holds neither.
function getFilename(path) {
    const text = String(path)
    const cut = Math.max(text.lastIndexOf("/"), text.lastIndexOf("\\"))
    return cut < 0 ? text : text.slice(cut + 1)
}

// The text before the last "."; the text as it is when it holds none.
function removeExtension(fname) {
    const text = String(fname)
    const dot = text.lastIndexOf(".")
    return dot < 0 ? text : text.slice(0, dot)
}

// The base name of the recording a document shows: `localPath` is its file
// name as a local path (a "file:" URL decoded by the one URL-to-path rule,
// any other text as it is).
function recordingBaseName(localPath) {
    return removeExtension(getFilename(localPath))
}
