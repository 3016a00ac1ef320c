#pragma once

// The factory calibrations of three camera families as SFMOV keywords: one
// keyword per field of the family's reduce object, written per preset
// ("nfcR_3") and resolved per preset when read.
//
// Field correspondence (keyword -> field of the object):
// - Quelta: hcTypeID modelKind; hcA..hcF coefficients[0..5]; hcStreamP2
//   coefficients[6]; hcUnderflow, hcOverflow lowCount, highCount; hcTMin,
//   hcTMax lowTemperature, highTemperature; hcCameraTemp detectorTemp;
//   hcIntTime integrationTime.
// - Tamberlow: nfcPolyOrder polyDegree; nfcC0..nfcC6 polyCoeff[0..6];
//   nfcBGValue polyCoeff[7]; nfcR, nfcB, nfcF planckR, planckB, planckF;
//   nfcTempPolyOrder extraWord; nfcTempC0..nfcTempC6 extraValues[0..6];
//   nfcBandpassHigh extraValues[7]; nfcBandpassLow atmosphere[0];
//   nfcAtmX, nfcAtmA1, nfcAtmA2, nfcAtmB1, nfcAtmB2 atmosphere[1..5];
//   nfcMinTemp, nfcMaxTemp lowTemperature, highTemperature; nfcMinRad,
//   nfcMaxRad extraFloat1, extraFloat2; nfcMinCounts, nfcMaxCounts lowCount,
//   highCount.
// - Ostrel: ifcAtmA1, A2, B1, B2, X valuesA[0..4]; ifcTCPModel wordA;
//   ifcTCPGain, R, B, F valuesB[0..3]; ifcTCP0..6 valuesB[4..10];
//   ifcTypeOfLCorr wordB; ifcRBFGain, RBFOffset, R, B, F, GLens, GeThick,
//   GeAbs, GeK valuesC[0..8]; ifcTMaxClip, TMaxWarn, TMinWarn, TMinClip,
//   TMax, TMin valuesC[9..14]; ifcTSTemp0..6 valuesC[15..21].
//
// Each keyword is read with its field's own type: a value that is not a
// number of that type counts as absent.

#include "core/markup/NamedValue.h"

#include <functional>
#include <string>
#include <string_view>

namespace qor::reduce {
class IReduceObject;
class CQueltaFactoryCalReduceObject;
class CTamberlowFactoryCalReduceObject;
class COstrelFactoryCalReduceObject;
} // namespace qor::reduce

namespace qor::file {

// The text of a keyword, empty when it is absent.
using SFMOVKeywordLookup = std::function<std::string(std::string_view keyword)>;

// Resets the object, marks it valid and fills every field whose keyword is
// present; a required keyword that is absent clears the valid mark (the
// Tamberlow atmosphere keywords are optional).
void ReadQueltaKeywords(reduce::CQueltaFactoryCalReduceObject& object, const SFMOVKeywordLookup& lookup);
void ReadTamberlowKeywords(reduce::CTamberlowFactoryCalReduceObject& object, const SFMOVKeywordLookup& lookup);
void ReadOstrelKeywords(reduce::COstrelFactoryCalReduceObject& object, const SFMOVKeywordLookup& lookup);

// Sets every keyword of the family, with the suffix "_<preset>", in the
// list (replacing or appending), in the family's keyword order. Doubles are
// written as their shortest exact text, floats as that of the float or of
// the float widened to a double, as each keyword has it.
void WriteQueltaKeywords(const reduce::CQueltaFactoryCalReduceObject& object, int preset, NamedValueList& list);
void WriteTamberlowKeywords(const reduce::CTamberlowFactoryCalReduceObject& object, int preset, NamedValueList& list);
void WriteOstrelKeywords(const reduce::COstrelFactoryCalReduceObject& object, int preset, NamedValueList& list);

// Copies the values of one calibration object into another of the same
// class through their stored form; the target keeps its stream, preset and
// frame and becomes valid. False when the stored form does not read back.
bool CopyFactoryCalibration(const reduce::IReduceObject& source, reduce::IReduceObject& target);

} // namespace qor::file
