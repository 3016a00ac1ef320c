pragma Singleton
import QtQuick
import com.zylo.qorui

// The texts, precisions, validators and file filters the user calibration
// editor's views share. Filters are a translated label and an untranslated
// pattern.
QtObject {
    readonly property string notAvailableTxText: qsTr("N/A")
    readonly property string notAvailableTranslatedString: qsTr("N/A")
    readonly property string temperatureTxText: qsTr("Temperature")
    readonly property string emissivityTxText: qsTr("Emissivity")
    readonly property string loadOkTxText: qsTr("Load successful")
    readonly property string loadFailedTxText: qsTr("Load failed")
    readonly property string replacementOkTxText: qsTr("Replacement successful")
    readonly property string replacementFailedTxText: qsTr("Replacement failed")
    readonly property string importOkTxText: qsTr("Import successful")
    readonly property string importFailedTxText: qsTr("Import failed")
    readonly property string exportOkTxText: qsTr("Export successful")
    readonly property string exportFailedTxText: qsTr("Export failed")
    readonly property string extractOkTxText: qsTr("Extract successful")
    readonly property string extractFailedTxText: qsTr("Extract failed")
    readonly property string saveFailedTxText: qsTr("Save failed")
    readonly property string noPresetsAvailableTxText: qsTr("No Presets Available")
    readonly property string resetGraphViewTxText: qsTr("Reset Graph View")
    readonly property string showTutorialTranslatableString: qsTr("Show Tutorial")

    // Decimals shown.
    readonly property int temperaturePrecision: 1
    readonly property int emissivityPrecision: 2
    readonly property int radiancePrecision: 6
    readonly property int countsPrecision: 2
    readonly property int emissPrecision: 2

    readonly property DoubleValidator temperatureDblValidator: DoubleValidator {
        bottom: -273.15
        top: 1000000
        notation: DoubleValidator.StandardNotation
    }
    readonly property DoubleValidator emissivityDblValidator: DoubleValidator {
        bottom: 0.01
        top: 1.0
        decimals: 2
        notation: DoubleValidator.StandardNotation
    }
    readonly property DoubleValidator radianceDblValidator: DoubleValidator {
        bottom: -100000
        top: 100000
        decimals: 6
        // Radiances are shown in exponential form, which must read back.
        notation: DoubleValidator.ScientificNotation
    }
    readonly property DoubleValidator coeffDblValidator: DoubleValidator {
        decimals: 7
    }
    readonly property DoubleValidator bareDoubleValidator: DoubleValidator {}
    readonly property DoubleValidatorEx countsDoubleValidator: DoubleValidatorEx {
        canBeEmpty: true
    }

    // File dialog filters.
    readonly property string supportedFilesFilterTxText: qsTr("Supported Files") + " (*.sfmov *.sfimg *.abmov *.abimg *.ats *.fcf *.seq *.img *.fts *.ptw)"
    readonly property string calFilterTxText: qsTr("Calibration Files") + "(*.cal)"
    readonly property string sfmovFilterTxText: qsTr("SFMOV Files") + "(*.sfmov *.sfimg *.abmov *.abimg)"
    readonly property string atsFilterTxText: qsTr("ATS Files") + "(*.ats *.fcf)"
    readonly property string seqFilterTxText: qsTr("SEQ Files") + "(*.seq *.img)"
    readonly property string fitsFilterTxText: qsTr("FITS Files") + "(*.fts)"
    readonly property string ptwFilterTxText: qsTr("Kormi PTW Files") + "(*.ptw)"
    readonly property string csvFilesFilterTxText: qsTr("CSV Files") + " (*.csv)"
    readonly property string pngFilesFilterTxText: qsTr("PNG Files") + " (*.png)"
    readonly property string incFilesFilterTxText: qsTr("Include Files") + " (*.inc)"
    readonly property string nucFilesFilterTxText: qsTr("NUC Files") + " (*.xnuc *.sco *.scg *.sbp)"
    readonly property string imageryFilesTxText: qsTr("Imagery Files") + " (*.sfmov *.sfimg *.ats)"
    readonly property string allFilesFilterTxText: qsTr("All Files") + " (*)"

    // Name-filter parts: a label and its pattern apart.
    readonly property string supportedFilesTranslatableText: qsTr("Supported Files")
    readonly property string supportedFileTypesText: " (*.cal *.inc *.xcalpk *.xnucpk *.sfmov *.sfimg *.ats)"
    readonly property string saveAsNoImagerySupportedFileTypesText: " (*.cal *.xcalpk *.xnucpk)"
    readonly property string supportedFilesStringForWarningMessage: "*.cal *.inc *.xcalpk *.xnucpk *.sfmov *.sfimg *.ats"
    readonly property string vemkFilesTranslatableText: qsTr("Calibration Files")
    readonly property string vemkFileTypesText: " (*.cal)"
    readonly property string incFilesTranslatableText: qsTr("Include Files")
    readonly property string incFileTypesText: " (*.inc)"
    readonly property string packFilesTranslatableText: qsTr("Calibration Pack Files")
    readonly property string packFileTypesText: " (*.xcalpk)"
    readonly property string nucPackFilesTranslatableText: qsTr("NUC Pack Files")
    readonly property string nucPackFileTypesText: " (*.xnucpk)"
    readonly property string orbanelFilesTranslatableText: qsTr("Orbanel Files")
    readonly property string orbanelFileTypesText: " (*.sfmov *.sfimg *.ats)"
    readonly property string allFilesTranslatableText: qsTr("All Files")
    readonly property string allFileTypesText: " (*)"
}
