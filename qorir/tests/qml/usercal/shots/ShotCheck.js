// What every picture of the editor must show, checked on the grabbed image
// before it is saved: the thing photographed (a tab's form or a dialog) lies
// wholly inside the picture and is no empty panel.

.pragma library

// The item a popup draws, or the item itself.
function drawnItem(subject) {
    if (subject.mapToItem !== undefined)
        return subject
    return subject.background ? subject.background : subject.contentItem
}

// The subject's rectangle in the root's coordinates.
function rectIn(root, subject) {
    var item = drawnItem(subject)
    var p = item.mapToItem(root, 0, 0)
    return {x: p.x, y: p.y, width: item.width, height: item.height}
}

// Fails the test when the subject is not wholly inside the root, or when
// its rectangle in the image is one colour (or nearly: fewer than one
// sample in a hundred differs from the most common colour, or fewer than
// three colours in all; a form without a file loaded is mostly black).
function verifyPicture(test, image, root, subject, what) {
    var r = rectIn(root, subject)
    test.verify(drawnItem(subject).visible, what + ": is shown")
    test.verify(r.width > 0 && r.height > 0, what + ": has a size")
    test.verify(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= root.width + 0.5
                && r.y + r.height <= root.height + 0.5,
                what + ": lies inside the picture (" + r.x + "," + r.y + " " + r.width + "x" + r.height + ")")
    var counts = {}
    var samples = 0
    var columns = 40, rows = 30
    for (var j = 0; j < rows; ++j) {
        for (var i = 0; i < columns; ++i) {
            var x = Math.floor(r.x + (i + 0.5) * r.width / columns)
            var y = Math.floor(r.y + (j + 0.5) * r.height / rows)
            var key = String(image.pixel(x, y))
            counts[key] = (counts[key] || 0) + 1
            ++samples
        }
    }
    var most = 0, colours = 0
    for (var k in counts) {
        ++colours
        most = Math.max(most, counts[k])
    }
    test.verify(colours >= 3 && samples - most >= samples / 100,
                what + ": shows something (" + colours + " colours, " + (samples - most) + " of " + samples
                + " samples off the main one)")
}
