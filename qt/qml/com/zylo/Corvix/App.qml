pragma Singleton
import QtQuick
import com.zylo.qorui
import "PopupPlacement.js" as Placement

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

    // ---- Opening an infrared and visible pair --------------------------
    // The pair opens unless exactly this pair is open already, which the
    // window's message says instead (nothing is said without a window).
    // Whether it was asked to open.
    function openPairUnlessOpen(backend, appWindow, irFileUrl, visFileUrl) {
        if (backend.isFileUrlOpen(irFileUrl, visFileUrl)) {
            if (appWindow)
                appWindow.showGenericMessageDialog(qsTr("This pair of files is already open using BLIX."))
            return false
        }
        backend.openFile(irFileUrl, visFileUrl)
        return true
    }

    // ---- Parts made when idle -------------------------------------------
    // The loaders of views' parts that are made after the view's turn
    // (FirstUseLoader.makeWhenIdle), and other work (doWhenIdle): one timer
    // for all of them makes them one after another, in the order asked, each
    // alone, and a loader gone or made meanwhile is passed over. A pass of
    // the event loop each: a 0 ms timer started again from its own trigger
    // fires again in the same pass, and all the parts were then made in one
    // long pass after the view.
    property var idleLoaders: []
    property Timer idleTurn: Timer {
        interval: 1
        onTriggered: app.makeNextIdlePart()
    }

    function makeWhenIdle(loader) {
        idleLoaders.push(loader)
        idleTurn.start()
    }

    // Other work for the same queue, run once in a turn of its own while the
    // item that asked for it lives (a view closed meanwhile drops its work).
    function doWhenIdle(asker, work) {
        const job = {
            active: false,
            make: () => {
                job.active = true
                if (stillThere(asker))
                    work()
            }
        }
        makeWhenIdle(job)
    }

    // Whether a view's item has not been destroyed: a destroyed one's wrapper
    // reads nothing, or throws on the read.
    function stillThere(item) {
        try {
            return item !== null && item !== undefined && typeof item.objectName === "string"
        } catch (e) {
            return false
        }
    }

    // A loader dropped with its view (its wrapper throws on every read) is
    // passed over, as is one that its asker made meanwhile. The next turn
    // is asked for before the part is made, so that a part that fails
    // leaves the queue running.
    function makeNextIdlePart() {
        while (idleLoaders.length > 0) {
            const loader = idleLoaders.shift()
            if (!idleLoaderWaits(loader))
                continue
            if (idleLoaders.length > 0)
                idleTurn.start()
            loader.make()
            return
        }
    }

    function idleLoaderWaits(loader) {
        try {
            return loader !== null && loader.active === false
        } catch (e) {
            return false
        }
    }

    // ---- Popup placement ------------------------------------------------
    // One helper places every popup (PopupPlacement.js): placePopup gives
    // the popup a rule, a function that returns its top-left corner in its
    // parent item, and the popup keeps to it while it shows, also when its
    // size or the window's changes. The find functions are the rules'
    // geometry, worked out from the sizes of the moment they run.

    function placePopup(popup, rule) {
        Placement.place(popup, rule)
    }

    // Placed for this click (also when it closes), then closed when shown,
    // else opened; true when it opened.
    function togglePlacedPopup(popup, rule) {
        return Placement.toggle(popup, rule)
    }

    function findRelativeCoordsFromPopupToApp(popupControl, moduleControl, buttonControl, xOffset, yOffset, leftAlign) {
        return Placement.aboveBar(popupControl, moduleControl, buttonControl, xOffset, yOffset, leftAlign)
    }

    // Whether the frame has a neighbour that a popup may cover.
    function frameOffersASide(frame) {
        return Placement.frameOffersASide(frame)
    }

    // The first side the frame allows, in the order above, below, left, right.
    function findXYToPlacePopupOutsideOfModule(popupControl, moduleControl, frameModel) {
        return Placement.outsideOfModule(popupControl, moduleControl, frameModel)
    }

    function findXYToPlacePopupRelativeToButton(popupControl, buttonControl, xOffset, yOffset) {
        return Placement.relativeToButton(popupControl, buttonControl, xOffset, yOffset)
    }

    function findXYToPlacePopupLeftOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset) {
        return Placement.leftOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset)
    }

    function findXYToPlacePopupRightOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset) {
        return Placement.rightOfButton(popupControl, moduleControl, buttonControl, xOffset, yOffset)
    }

    function findCoordsForPopupInsideModule(popup, module, button, align, offset) {
        return Placement.insideModule(popup, module, button, align, offset)
    }

    // The object's top-left corner in global (screen) coordinates.
    function globalCoords(obj) {
        return Placement.globalCoords(obj)
    }

    // Placed and kept beside the control (PopupPlacement.rightOrLeftOfControl).
    function placeRightOrLeftOfControl(obj, cntrl, window, offset) {
        Placement.place(obj, () => Placement.rightOrLeftOfControl(obj, cntrl, window, offset))
    }

    // Placed and kept above or below the control
    // (PopupPlacement.aboveOrBelowControl).
    function placeAboveOrBelowControl(obj, cntrl, window, offset) {
        Placement.place(obj, () => Placement.aboveOrBelowControl(obj, cntrl, window, offset))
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
