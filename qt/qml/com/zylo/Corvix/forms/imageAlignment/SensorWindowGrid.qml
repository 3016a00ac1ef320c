import QtQuick
import QtQuick.Layouts
import com.zylo.ZyloStyle
import com.zylo.qorui

// The four numeric fields of a sensor window (width, height, X and Y
// offset) under their instruction, four cells to a row; the page adds its
// own rows after them. Each field shows its member of `window`; a typed
// text is read as a whole number (empty or no number: 0) and handed on as
// one new rectangle, on the user's edit only, so that a refresh of the
// shown value never writes back under the caret.
// Wrapped texts are given their width before the layout places them: a
// layout that narrows a text itself misses the text growing taller, and the
// next item is drawn over it.
GridLayout {
    id: grid

    // False while the page has no model: fields empty, ranges 0 to 0.
    property bool hasModel: false
    property rect window: Qt.rect(0, 0, 0, 0)
    property size minSize: Qt.size(0, 0)
    property size maxSize: Qt.size(0, 0)
    property point increment: Qt.point(1, 1)
    property string instructionText: ""
    property int instructionWidth: 0
    property int fieldWidth: 76
    property int fieldLeftMargin: 0
    property int labelMaxWidth: 0
    property int textPixelSize: 14
    // Labels that do not fit shrink their font down to this size (0: no
    // shrinking).
    property int labelMinimumPixelSize: 0
    property string widthText: ""
    property string heightText: ""
    property string xOffsetText: ""
    property string yOffsetText: ""

    signal windowEdited(rect window)

    function wholeNumber(text) {
        const value = Number(text)
        return isFinite(value) ? Math.trunc(value) : 0
    }

    function edited(member, text) {
        const n = wholeNumber(text)
        const w = grid.window
        if (member === "width")
            grid.windowEdited(Qt.rect(w.x, w.y, n, w.height))
        else if (member === "height")
            grid.windowEdited(Qt.rect(w.x, w.y, w.width, n))
        else if (member === "x")
            grid.windowEdited(Qt.rect(n, w.y, w.width, w.height))
        else
            grid.windowEdited(Qt.rect(w.x, n, w.width, w.height))
    }

    columns: 4
    rowSpacing: 8
    Layout.alignment: Qt.AlignTop
    Layout.leftMargin: 32

    component FieldLabel: Label {
        Layout.maximumWidth: grid.labelMaxWidth
        font.pixelSize: grid.textPixelSize
        wrapMode: Text.WordWrap
        fontSizeMode: grid.labelMinimumPixelSize > 0 ? Text.Fit : Text.FixedSize
        minimumPixelSize: grid.labelMinimumPixelSize > 0 ? grid.labelMinimumPixelSize : 12
    }

    component WindowField: TextField {
        id: field
        property string member
        property int value
        property int lowest
        property int highest
        property int step
        Layout.preferredWidth: grid.fieldWidth
        Layout.leftMargin: grid.fieldLeftMargin
        font.pixelSize: grid.textPixelSize
        text: grid.hasModel ? String(value) : ""
        validator: IntValidatorEx {
            bottom: grid.hasModel ? field.lowest : 0
            top: grid.hasModel ? field.highest : 0
            increment: grid.hasModel ? Math.max(1, field.step) : 1
        }
        onTextEdited: {
            if (grid.hasModel)
                grid.edited(member, text)
        }
    }

    Label {
        objectName: "manualWindowInstruction"
        Layout.columnSpan: 4
        Layout.preferredWidth: grid.instructionWidth
        width: grid.instructionWidth
        Layout.bottomMargin: 6
        font.pixelSize: grid.textPixelSize
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        text: grid.instructionText.arg(grid.increment.x).arg(grid.increment.y)
    }

    FieldLabel { text: grid.widthText }
    WindowField {
        objectName: "widthField"
        member: "width"
        value: grid.window.width
        lowest: grid.minSize.width
        highest: grid.maxSize.width
        step: grid.increment.x
    }
    FieldLabel { text: grid.heightText }
    WindowField {
        objectName: "heightField"
        member: "height"
        value: grid.window.height
        lowest: grid.minSize.height
        highest: grid.maxSize.height
        step: grid.increment.y
    }
    FieldLabel { text: grid.xOffsetText }
    WindowField {
        objectName: "xOffsetField"
        member: "x"
        value: grid.window.x
        lowest: 0
        highest: grid.maxSize.width
        step: grid.increment.x
    }
    FieldLabel { text: grid.yOffsetText }
    WindowField {
        objectName: "yOffsetField"
        member: "y"
        value: grid.window.y
        lowest: 0
        highest: grid.maxSize.height
        step: grid.increment.y
    }
}
