pragma Singleton
import QtQuick
import com.zylo.qorui

// What every view of the application shares: the sizes of frames, toolbars
// and buttons, the "not available" text, the workspace file filter, the
// cloud service's links, the popup placement rules and the value and unit
// texts. Nothing here belongs to one root object: the value texts take the
// root object whose precision settings they follow.
QtObject {
    id: app

    // Sizes, in pixels.
    readonly property int minimumFrameWidth: 590
    readonly property int minimumFrameHeight: 290
    readonly property int submenuFontPixelSize: 14
    readonly property int toolbarHeight: 40
    readonly property int buttonHeight: 40
    readonly property int primaryButtonFontAwesomePixelSize: 24
    readonly property int primaryButtonTextPixelSize: 15

    // Texts.
    property string notAvailableTranslatableText: qsTr("N/A")
    readonly property string workspaceFileTranslatableText: qsTr("Workspace files")
    readonly property string workspaceFileFilterText: workspaceFileTranslatableText + " (*.obxwsp)"

    // The cloud service's pages. Their addresses belong to a deployment, like
    // the update service's: this build carries none, and only https
    // addresses are ever opened (openServiceLink).
    readonly property string lumoraAccountSignupHtmlLink: ""
    readonly property string lumoraSyncHtmlLink: ""
    readonly property string lumoraLibraryHtmlLink: ""

    function getWorkspaceFileFilterText() {
        return workspaceFileTranslatableText + " (*.obxwsp)"
    }

    function generateCodedVisitLumoraAccountSignupHtmlLink() {
        return codedLink(lumoraAccountSignupHtmlLink, qsTr("Sign up for a free %1 account").arg("Zylo Lumora"))
    }

    function generateCodedVisitLumoraSyncHtmlLink() {
        return codedLink(lumoraSyncHtmlLink, qsTr("Download %1").arg("Zylo Lumora Sync"))
    }

    // Opens a service page in the desktop's browser; anything but an https
    // address is refused, since the desktop would hand other schemes to a
    // local program. True when it was handed to the desktop.
    function openServiceLink(link) {
        if (!isHttpsLink(link))
            return false
        return Qt.openUrlExternally(link)
    }

    function isHttpsLink(link) {
        return typeof link === "string" && /^https:\/\/[^\s"'<>]+$/.test(link)
    }

    // Rich text: a style that colours links, then the anchor. The anchor text
    // and the address are escaped; an address that is not https gives none.
    function codedLink(link, text) {
        return "<style>a:link { color: " + String(ZyloColors.zyloAccentBlue) + "; }</style>"
                + "<a href=\"" + (isHttpsLink(link) ? escapeHtml(link) : "") + "\">" + escapeHtml(text) + "</a>"
    }

    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                .replace(/"/g, "&quot;")
    }

    // ---- Popup placement ------------------------------------------------
    // The find functions work in the popup's parent item (the placement
    // area) and return a point there; a control's position is its origin
    // mapped into that item.

    function areaOf(popupControl) {
        const area = popupControl.parent
        return { w: area ? area.width : 0, h: area ? area.height : 0 }
    }

    function rectIn(area, control) {
        const origin = area ? area.mapFromItem(control, 0, 0) : Qt.point(0, 0)
        return { x: origin.x, y: origin.y, w: control.width, h: control.height }
    }

    // Negatives to 0, then an overflow to the right or bottom pulled back: a
    // popup larger than its area ends at a negative coordinate, flush with
    // the area's far edge.
    function clampNegativesFirst(x, y, popupControl) {
        const a = areaOf(popupControl)
        if (x < 0)
            x = 0
        if (y < 0)
            y = 0
        if (x + popupControl.width > a.w)
            x = a.w - popupControl.width
        if (y + popupControl.height > a.h)
            y = a.h - popupControl.height
        return Qt.point(x, y)
    }

    function findRelativeCoordsFromPopupToApp(popupControl, moduleControl, buttonControl, xOffset, yOffset, leftAlign) {
        const m = rectIn(popupControl.parent, moduleControl)
        const b = rectIn(popupControl.parent, buttonControl)
        const x = leftAlign ? b.x + xOffset : m.x + m.w - popupControl.width - xOffset
        const y = m.y + m.h - popupControl.height - b.h - yOffset
        return clampNegativesFirst(x, y, popupControl)
    }

    // The first side the frame allows, in the order above, below, left, right.
    function findXYToPlacePopupOutsideOfModule(popupControl, moduleControl, frameModel) {
        const m = rectIn(popupControl.parent, moduleControl)
        const pw = popupControl.width
        const ph = popupControl.height
        let x = 0
        let y = 0
        if (frameModel.canDisplayPopupAboveFrame) {
            x = m.x + m.w / 2 - pw / 2
            y = m.y - ph
        } else if (frameModel.canDisplayPopupBelowFrame) {
            x = m.x + m.w / 2 - pw / 2
            y = m.y + m.h
        } else if (frameModel.canDisplayPopupToLeftOfFrame) {
            x = m.x - pw
            y = m.y + m.h / 2 - ph / 2
        } else if (frameModel.canDisplayPopupToRightOfFrame) {
            x = m.x + m.w
            y = m.y + m.h / 2 - ph / 2
        }
        return clampNegativesFirst(x, y, popupControl)
    }

    function findXYToPlacePopupRelativeToButton(popupControl, buttonControl, xOffset, yOffset) {
        const b = rectIn(popupControl.parent, buttonControl)
        return clampNegativesFirst(b.x + xOffset, b.y - yOffset, popupControl)
    }

    function findXYToPlacePopupLeftOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset) {
        const m = rectIn(popupControl.parent, moduleControl)
        const b = rectIn(popupControl.parent, buttonControl)
        return clampNegativesFirst(m.x + m.w - popupControl.width - b.w - xOffset, b.y - yOffset, popupControl)
    }

    function findXYToPlacePopupRightOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset) {
        const b = rectIn(popupControl.parent, buttonControl)
        return clampNegativesFirst(b.x + b.w - xOffset, b.y - yOffset, popupControl)
    }

    // Beside the button by the alignment's horizontal bits (align & 0x0F) and
    // vertical bits (align & 0xF0), flipped when the first side has no room;
    // the overflow is pulled back before negatives become 0, so a popup
    // larger than its area ends at 0. A centred popup smaller than the module
    // is then kept inside it.
    function findCoordsForPopupInsideModule(popup, module, button, align, offset) {
        const off = offset === undefined ? Qt.point(0, 0) : offset
        const a = areaOf(popup)
        const b = rectIn(popup.parent, button)
        const pw = popup.width
        const ph = popup.height
        const horizontal = align & 0x0F
        const vertical = align & 0xF0
        let x = 0
        let y = 0
        if (horizontal === Qt.AlignRight) {
            x = b.x + b.w + off.x
            if (x + pw > a.w && b.x - pw - off.x >= 0)
                x = b.x - pw - off.x
        } else if (horizontal === Qt.AlignHCenter) {
            x = b.x + b.w / 2 - pw / 2 + off.x
        } else {
            x = b.x - pw + off.x
            if (x < 0 && b.x + b.w - off.x <= a.w)
                x = b.x + b.w - off.x
        }
        if (vertical === Qt.AlignBottom) {
            y = b.y + b.h + off.y
            if (y + ph > a.h && b.y - ph - off.y >= 0)
                y = b.y - ph - off.y
        } else if (vertical === Qt.AlignVCenter) {
            y = b.y + b.h / 2 - ph / 2 + off.y
        } else {
            y = b.y - ph + off.y
            if (y < 0 && b.y + b.h - off.y <= a.h)
                y = b.y + b.h - off.y
        }
        if (x + pw > a.w)
            x = a.w - pw
        if (y + ph > a.h)
            y = a.h - ph
        if (x < 0)
            x = 0
        if (y < 0)
            y = 0
        if (module) {
            const m = rectIn(popup.parent, module)
            if (horizontal === Qt.AlignHCenter && pw < m.w) {
                if (x + pw > m.x + m.w)
                    x = m.x + m.w - pw
                if (x < m.x)
                    x = m.x
            }
            if (vertical === Qt.AlignVCenter && ph < m.h) {
                if (y + ph > m.y + m.h)
                    y = m.y + m.h - ph
                if (y < m.y)
                    y = m.y
            }
        }
        return Qt.point(x, y)
    }

    // The object's top-left corner in global (screen) coordinates.
    function globalCoords(obj) {
        const p = obj.parent.mapToGlobal(obj.x, obj.y)
        return { x: p.x, y: p.y }
    }

    // Right of the control when the object fits before the window's right
    // edge, else left of it; bottom edges aligned when there is room above,
    // else top edges, else flush with the window's bottom.
    function placeRightOrLeftOfControl(obj, cntrl, window, offset) {
        const off = offset === undefined ? { x: 0, aboveY: 0, belowY: 0 } : offset
        const c = globalCoords(cntrl)
        let x = 0
        let y = 0
        if (c.x + cntrl.width + obj.width < window.x + window.width)
            x = c.x + cntrl.width + off.x
        else
            x = c.x - obj.width - off.x
        if (c.y - cntrl.height - window.y > obj.height)
            y = c.y + cntrl.height - obj.height + off.aboveY
        else if (window.y + window.height - c.y > obj.height)
            y = c.y - off.belowY
        else
            y = window.y + window.height - obj.height
        assignGlobal(obj, x, y)
    }

    // Above the control when there is room, else below it; left edges
    // aligned unless that would pass the window's right edge.
    function placeAboveOrBelowControl(obj, cntrl, window, offset) {
        const off = offset === undefined ? { x: 0, y: 0 } : offset
        const c = globalCoords(cntrl)
        let x = 0
        let y = 0
        if (c.y - window.y > obj.height)
            y = c.y - obj.height - off.y
        else
            y = c.y + cntrl.height + off.y
        if (window.x + window.width - c.x + cntrl.width > obj.width)
            x = c.x + off.x
        else
            x = window.x + window.width - obj.width
        assignGlobal(obj, x, y)
    }

    function assignGlobal(obj, x, y) {
        const p = obj.parent.mapFromGlobal(x, y)
        obj.x = p.x
        obj.y = p.y
    }

    // ---- Value and unit texts ---------------------------------------------
    // Unit codes as the documents give them (0 counts, 1 user radiance, 2
    // user temperature, 3 object signal, 4 factory radiance, 5 factory
    // temperature, 8 to 10 colour channels, 11 RGB average, 12 unit error);
    // temperature scales 0 Celsius, 1 Fahrenheit, 2 Kelvin, 3 Rankine.

    // The value with the decimals the user chose for its unit and field
    // (the root object's settings model), rounded half away from zero and
    // written in the system locale by the root object's helpers. A whole
    // radiance is plain digits; other radiances are exponential but for the
    // counting, area, length, emissivity and distance fields (6 to 11). Only
    // unsigned numbers cross to the helpers, whatever a view passes.
    function precisionByUnitTypeAndField(unit, field, value, backend) {
        if (field === undefined || value === undefined)
            return qsTr("Undefined")
        if (!backend)
            return notAvailableTranslatableText
        switch (unit) {
        case 0: case 3: case 8: case 9: case 10: case 11: case 2: case 5:
            return backend.safeConvertFloatToLocaleString(value, precisionOf(unit, field, backend))
        case 1: case 4:
            if (Number.isFinite(value) && Math.trunc(value) === value)
                return Math.abs(value) < 1e21 ? value.toFixed(0) : backend.safeConvertFloatToLocaleString(value, 0)
            if (field >= 6 && field <= 11)
                return backend.safeConvertFloatToLocaleString(value, precisionOf(unit, field, backend))
            return backend.safeConvertFloatToLocaleExponentialString(value, precisionOf(unit, field, backend))
        default:
            return qsTr("Unit error")
        }
    }

    function precisionOf(unit, field, backend) {
        const code = Number.isInteger(field) && field >= 0 ? field : 0x7FFFFFFF
        return backend.appSettingsModel.getPrecisionForUnitTypeAndField(unit, code)
    }

    function unitNameFromUnitType(unit, showCalibrationSource) {
        switch (unit) {
        case 0: return qsTr("Counts")
        case 3: return qsTr("Object Signal")
        case 11: return qsTr("RGB Average")
        case 8: return qsTr("Red Channel")
        case 9: return qsTr("Green Channel")
        case 10: return qsTr("Blue Channel")
        case 5: return showCalibrationSource ? qsTr("Temperature (Factory)") : qsTr("Temperature")
        case 2: return showCalibrationSource ? qsTr("Temperature (User)") : qsTr("Temperature")
        case 4: return showCalibrationSource ? qsTr("Radiance (Factory)") : qsTr("Radiance")
        case 1: return showCalibrationSource ? qsTr("Radiance (User)") : qsTr("Radiance")
        default: return qsTr("Unit error")
        }
    }

    function unitSuffixFromUnitType(unit, subUnit) {
        if (unit === 5 || unit === 2) {
            switch (subUnit) {
            case 0: return "\u00B0C"
            case 1: return "\u00B0F"
            case 2: return "K"
            case 3: return "\u00B0R"
            default: return ""
            }
        }
        if (unit === 4 || unit === 1)
            return "W/cm\u00B2/sr"
        return ""
    }

    function unitNameAndSuffixFromUnitAndSubUnit(unit, subUnit, showCalibrationSource) {
        const name = unitNameFromUnitType(unit, showCalibrationSource)
        const suffix = unitSuffixFromUnitType(unit, subUnit)
        return suffix === "" ? name : name + " [ " + suffix + " ]"
    }

    // A number typed or shown in the system locale; NaN for a text that is
    // none. Number.fromLocaleString throws on half-typed texts such as "-"
    // or "1e", which would leave a binding at its old value.
    function numberFromLocaleText(text) {
        if (text === undefined || text === null || text === "")
            return NaN
        try {
            return Number.fromLocaleString(Qt.locale(), String(text))
        } catch (e) {
            return NaN
        }
    }
}
