// The metadata of SFMOV recordings as reduce objects: source description and
// units, object parameters, correction maps, factory calibrations, the merge
// of the presets, per-frame field declarations, field of view and display
// settings.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/calibration/CorrectionMap.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/sfmov/SFMOVTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// Builds small recordings in an in-memory file system, opens them with CSFMOVImagerFile and checks
// the reduce objects that FillReduceObjects puts into a set. Most tests go through Fill, which
// writes one data file per preset with a shared tag list, opens the first with its siblings and
// returns the source description; further objects are then fetched from the same set by stream and
// preset. A keyword with a suffix such as _1 gives one preset its own value. The tests of
// correction maps and of the frame table write their files by hand, because they need side files
// and headers of their own.
constexpr uint32_t kW = 4;
constexpr uint32_t kH = 3;

// A recording of one frame per preset with the tags; the source objects
// filled from it.
std::shared_ptr<reduce::CSourceInfoReduceObject> Fill(CMemoryFileSystem& fs, const Tags& extra,
                                                      reduce::CReduceObjectSet& set, const std::string& type = "UInt16",
                                                      const std::vector<int>& presets = {0})
{
  // The files share all tags but SUBFRAME. Their names differ in the preset digit alone, which is
  // what lets OpenWithSiblings gather them into one recording.
  for (int preset : presets) {
    Tags tags = ImageTags(kW, kH, type);
    tags.emplace_back("SUBFRAME", std::to_string(preset));
    tags.insert(tags.end(), extra.begin(), extra.end());
    // Exactly one frame of the type: 4 x 3 elements are 24 bytes for UInt16 and 48 for Flt32. The
    // frame count of 1 checked in SourceDescription rests on this size.
    const uint64_t bytes = uint64_t(kW) * kH * GetElementSize(GetSFMOVElementType(type));
    fs.Put(L"/d/r-PS" + std::to_wstring(preset) + L".sfmov", DataFile(tags, Bytes(bytes, 1)));
  }
  CSFMOVImagerFile file;
  // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. Fill
  // therefore runs on after a failure, and callers that dereference the result first check it for
  // null.
  EXPECT_TRUE(file.Open(&fs, L"/d/r-PS" + std::to_wstring(presets.front()) + L".sfmov", OpenWithSiblings));
  EXPECT_TRUE(file.FillReduceObjects(set));
  return reduce::GetSourceInfoForStream(set, 0, false);
}

// The unit follows from EuRaw, StdUnt and the element type together. The scale is defined for
// every case: it is Celsius even where the unit is no temperature.
TEST(SfmovMetadata, UnitOfTheSource)
{
  struct SCase
  {
    // Printed with a failed check, as all cases run through the same lines of the loop.
    const char* name;
    Tags tags;
    std::string type;
    EUnit unit;
    ETempType scale;
  };
  // EuRaw must be "Eu" in any letter case and StdUnt a number for a converted unit: 8 gives
  // Kelvin, 6 Celsius, 17 radiance, 100 object signal. If one of the two is absent or unusable
  // ("EU2", "deg"), the element type decides: counts for UInt16, the RGB units for RGB24 and
  // RGB48.
  const SCase cases[] = {
      {"Eu without StdUnt", {{"EuRaw", "Eu"}}, "UInt16", UnitCounts, ETempType::Celsius},
      {"eu Kelvin", {{"EuRaw", "eu"}, {"StdUnt", "8"}}, "Flt32", UnitTemperatureUser, ETempType::Kelvin},
      {"EU2", {{"EuRaw", "EU2"}, {"StdUnt", "8"}}, "UInt16", UnitCounts, ETempType::Celsius},
      {"radiance", {{"EuRaw", "EU"}, {"StdUnt", "17"}}, "Flt32", UnitRadianceUser, ETempType::Celsius},
      {"object signal", {{"EuRaw", "EU"}, {"StdUnt", "100"}}, "Flt32", UnitObjectSignal, ETempType::Celsius},
      {"StdUnt text", {{"EuRaw", "EU"}, {"StdUnt", "deg"}}, "UInt16", UnitCounts, ETempType::Celsius},
      {"RGB24 in Celsius", {{"EuRaw", "Eu"}, {"StdUnt", "6"}}, "RGB24", UnitTemperatureUser, ETempType::Celsius},
      {"RGB24", {}, "RGB24", UnitRgb24, ETempType::Celsius},
      {"RGB48", {{"EuRaw", "Raw"}}, "RGB48", UnitRgb48, ETempType::Celsius},
  };
  // File system and set are new for each case, so that an object left by one case cannot answer
  // for the next.
  for (const SCase& c : cases) {
    CMemoryFileSystem fs;
    reduce::CReduceObjectSet set;
    const auto source = Fill(fs, c.tags, set, c.type);
    ASSERT_NE(source, nullptr) << c.name;
    EXPECT_EQ(source->unit, c.unit) << c.name;
    EXPECT_EQ(source->tempType, c.scale) << c.name;
    EXPECT_EQ(source->pixelType, GetSFMOVElementType(c.type)) << c.name;
  }
}

TEST(SfmovMetadata, SourceDescription)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  // A keyword without suffix serves all three presets, and a suffixed one replaces it for its own
  // preset. FRate has both forms here, ITime the suffixed one alone.
  const auto source = Fill(fs,
                           {{"ADBits", "0"},
                            {"sensor", "Fallback"},
                            {"Class", "Lab"},
                            {"xmrSubframe", "yes"},
                            {"FRate", "30"},
                            {"FRate_1", "60"},
                            {"ITime_1", "0.5"},
                            {"ITime_2", "fast"}},
                           set, "UInt16", {0, 1, 2});
  ASSERT_NE(source, nullptr);
  // An ADBits of 0 is not taken as a depth; the element type gives it instead, 16 for UInt16. The
  // Flt32 recording below has no ADBits and gets 32 in the same way.
  EXPECT_EQ(source->adBits, 16);
  EXPECT_EQ(source->cameraName, "Fallback");
  EXPECT_EQ(source->cameraClass, "Lab");
  EXPECT_TRUE(source->splitStream);
  // Three preset files make a superframe stream. The second recording is opened with the sibling
  // flag too, but has one file and gives false.
  EXPECT_TRUE(source->superframeStream);
  EXPECT_EQ(source->width, kW);
  EXPECT_EQ(source->height, kH);
  // The superframe width stays that of one preset's frame, 4, and is not summed over the three
  // presets.
  EXPECT_EQ(source->superframeWidth, kW);
  EXPECT_EQ(source->pixelFormat, GetPixelFormatForElementType(EElementType::UInt16));
  // Presets 0 and 2 have no suffixed FRate and fall back to the plain 30; FRate_1 gives preset 1
  // its 60.
  EXPECT_EQ(source->presets[0].frameRate, 30.0f);
  EXPECT_EQ(source->presets[1].frameRate, 60.0f);
  EXPECT_EQ(source->presets[2].frameRate, 30.0f);
  EXPECT_TRUE(source->presets[1].integrationTimeValid);
  EXPECT_EQ(source->presets[1].integrationTime, 0.5);
  // A value that is not a number is absent.
  EXPECT_FALSE(source->presets[2].integrationTimeValid);
  // There is no plain ITime to fall back on, so a preset without its own suffixed value has no
  // integration time.
  EXPECT_FALSE(source->presets[0].integrationTimeValid);
  EXPECT_TRUE(source->presets[2].enabled);
  // Enabled follows the files found: presets 0 to 2 have one, preset 3 has none.
  EXPECT_FALSE(source->presets[3].enabled);
  EXPECT_EQ(source->presets[1].frameCount, 1u);

  CMemoryFileSystem other;
  reduce::CReduceObjectSet second;
  const auto floats = Fill(other, {{"xmrCameraName", "Main"}, {"sensor", "Unused"}}, second, "Flt32");
  EXPECT_EQ(floats->adBits, 32);
  // xmrCameraName goes before sensor, which counts when the former is missing, as in the first
  // recording.
  EXPECT_EQ(floats->cameraName, "Main");
  EXPECT_FALSE(floats->superframeStream);
}

TEST(SfmovMetadata, ObjectParametersFieldOfViewAndSettings)
{
  CMemoryFileSystem fs;
  // One settings file serves the whole set, with X in place of the preset digit. It must be in
  // place before Fill, which opens the recording and fills the set in one go.
  fs.Put(L"/d/r-PSX.obxset", ToBytes("<settings/>"));
  reduce::CReduceObjectSet set;
  Fill(fs, {{"emiss", "0.9"}, {"sltrng", "12.5"}, {"IHFOV", "1.25"}, {"IVFOV", "2.5"}}, set);
  const auto parameters = set.GetObjectParametersForStream(0, false);
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->emissivity, 0.9f);
  EXPECT_EQ(parameters->distance, 12.5f);
  EXPECT_TRUE(parameters->override);
  const auto fov = set.GetFOVForStream(0, false);
  ASSERT_NE(fov, nullptr);
  EXPECT_EQ(fov->ihfov, 1.25);
  EXPECT_EQ(fov->ivfov, 2.5);
  // The settings belong to the stream and not to one preset, hence AnyPreset. Their text is handed
  // on unchanged.
  const auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->text, "<settings/>");

  CMemoryFileSystem other;
  reduce::CReduceObjectSet second;
  Fill(other, {{"xmrEmissivity", "0.5"}, {"emiss", "0.9"}, {"IHFOV", "1"}}, second);
  // xmrEmissivity wins over emiss when a header has both.
  EXPECT_EQ(second.GetObjectParametersForStream(0, false)->emissivity, 0.5f);
  // A field of view needs both angles. IHFOV alone creates no object, so the lookup gives null.
  EXPECT_EQ(second.GetFOVForStream(0, false), nullptr);
  EXPECT_EQ(second.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false), nullptr);
}

TEST(SfmovMetadata, CorrectionMapsOfEachPreset)
{
  CMemoryFileSystem fs;
  std::vector<float> gain(kW * kH, 2.0f);
  std::vector<int16_t> offset(kW * kH, -3);
  ASSERT_TRUE(WriteGainMap(fs, L"/d/g0.scg", kW, kH, 0, gain.data()));
  ASSERT_TRUE(WriteOffsetMap(fs, L"/d/o0.sco", kW, kH, 0, offset.data()));
  // Preset 1's gain map is too narrow: its correction goes, its offset map is not read.
  ASSERT_TRUE(WriteGainMap(fs, L"/d/g1.scg", kW - 1, kH, 1, gain.data()));
  fs.Put(L"/d/r-PS0.sfmov", DataFile({{"KeyWrd", "IMG"},
                                      {"xPixls", "4"},
                                      {"yPixls", "3"},
                                      {"DaType", "UInt16"},
                                      {"CGFile", "g0.scg"},
                                      {"COFile", "o0.sco"},
                                      {"BPFile", "missing.sbp"}},
                                     Bytes(24, 0)));
  // Preset 1 names the same good offset map as preset 0, so its gain map alone can be what costs
  // it the correction.
  fs.Put(L"/d/r-PS1.sfmov", DataFile({{"KeyWrd", "IMG"},
                                      {"xPixls", "4"},
                                      {"yPixls", "3"},
                                      {"DaType", "UInt16"},
                                      {"CGFile", "g1.scg"},
                                      {"COFile", "o0.sco"}},
                                     Bytes(24, 0)));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/r-PS0.sfmov", OpenWithSiblings));
  reduce::CReduceObjectSet set;
  ASSERT_TRUE(file.FillReduceObjects(set));
  const auto correction = reduce::GetCorrectionForStream(set, 0, 0, false);
  ASSERT_NE(correction, nullptr);
  EXPECT_TRUE(correction->valid);
  // The header also names missing.sbp, which does not exist. That map is left out of the flags,
  // while the gain and offset maps stay usable.
  EXPECT_EQ(correction->mapFlags,
            reduce::CCorrectionReduceObject::GainFlag | reduce::CCorrectionReduceObject::OffsetFlag);
  EXPECT_EQ(correction->gainMap, gain);
  EXPECT_EQ(correction->offsetMap, offset);
  EXPECT_EQ(correction->preset, 0);
  const auto removed = reduce::GetCorrectionForStream(set, 0, 1, false);
  // The lookup may answer with the correction of another preset, so null and a foreign preset both
  // pass; a correction of preset 1 itself fails.
  EXPECT_TRUE(removed == nullptr || removed->preset != 1);
}

// Appends the nfc keywords of one preset to the tags. Maximum temperature and count limits are
// parameters because merge order and limits come from them; the other values are all 1. They are
// passed as text so that a test can give one that is not a number.
void SetTamberlow(Tags& tags, int preset, const char* maxTemp, const char* minCounts, const char* maxCounts)
{
  const std::string suffix = "_" + std::to_string(preset);
  for (const char* keyword : {"nfcR",      "nfcB",       "nfcF",           "nfcPolyOrder",    "nfcC0",
                              "nfcC1",     "nfcC2",      "nfcC3",          "nfcC4",           "nfcC5",
                              "nfcC6",     "nfcBGValue", "nfcBandpassLow", "nfcBandpassHigh", "nfcTempPolyOrder",
                              "nfcTempC0", "nfcTempC1",  "nfcTempC2",      "nfcTempC3",       "nfcTempC4",
                              "nfcTempC5", "nfcTempC6",  "nfcMinTemp",     "nfcMinRad",       "nfcMaxRad"})
    tags.emplace_back(keyword + suffix, "1");
  tags.emplace_back("nfcMaxTemp" + suffix, maxTemp);
  tags.emplace_back("nfcMinCounts" + suffix, minCounts);
  tags.emplace_back("nfcMaxCounts" + suffix, maxCounts);
}

// Fill writes a single file here, for preset 0. The ranges of presets 1 and 3 come from the
// suffixed keywords in its header, so a range needs no data file of its own.
TEST(SfmovMetadata, TamberlowRangesAreMergedByMaximumTemperature)
{
  Tags tags = {{"ITime_0", "0.002"}, {"ITime_1", "0.010"}};
  SetTamberlow(tags, 0, "120", "100", "16000");
  SetTamberlow(tags, 1, "60", "200", "40000");
  SetTamberlow(tags, 3, "60", "300", "bad");
  // A Quelta calibration of preset 2 does not change the branch.
  tags.emplace_back("hcTMax_2", "10");
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  const auto source = Fill(fs, tags, set);
  const auto merge = set.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_TRUE(merge->enabled);
  // The order runs from the lowest maximum temperature up: 60 of preset 1, then 120 of preset 0.
  // Preset 3 has 60 as well but drops out for its bad count, and the 10 of hcTMax_2 would come
  // first if it took part.
  EXPECT_EQ(merge->mergeOrder[0], 1);
  EXPECT_EQ(merge->mergeOrder[1], 0);
  // Entries beyond the list keep their values.
  for (int j = 2; j < 8; ++j)
    EXPECT_EQ(merge->mergeOrder[j], j);
  // The limits are indexed by preset and not by place in the merge order: mergeOrder[0] is 1, yet
  // lowerLimit[0] holds the 100 of preset 0.
  EXPECT_EQ(merge->lowerLimit[0], 100);
  EXPECT_EQ(merge->upperLimit[0], 16000);
  EXPECT_EQ(merge->lowerLimit[1], 200);
  EXPECT_EQ(merge->upperLimit[1], 40000);
  EXPECT_EQ(merge->lowerLimit[3], reduce::CAbateCfgReduceObject::DefaultLowerLimit);
  // The mask differs by calibration kind: the Quelta test below expects 333. So 255 also shows
  // that hcTMax_2 did not switch the kind.
  EXPECT_EQ(set.GetObjectParametersForStream(0, false)->editableMask, 255u);
  const auto calibration = set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 1, false);
  ASSERT_NE(calibration, nullptr);
  EXPECT_TRUE(calibration->valid);
  EXPECT_EQ(calibration->highCount, 40000);
  EXPECT_TRUE(source->presets[0].rangeValid);
  // The maximum is moved from Celsius to Kelvin and rounded to float before it is widened. A
  // comparison with the double 393.15 would fail, as float cannot hold that value exactly.
  EXPECT_EQ(source->presets[0].rangeMax, double(float(120.0 + 273.15)));
  // Preset 3's counts are not a number of their field: not valid.
  EXPECT_EQ(set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 3, false), nullptr);
}

TEST(SfmovMetadata, EqualKeysPutTheLongerIntegrationTimeFirst)
{
  // All maxima are 80, so time decides: the 0.010 of presets 1 and 2 comes before the 0.002 of
  // preset 0. Presets 1 and 2 tie in both keys and stay in preset order, which gives 1, 2, 0.
  Tags tags = {{"ITime_0", "0.002"}, {"ITime_1", "0.010"}, {"ITime_2", "0.010"}};
  SetTamberlow(tags, 0, "80", "1", "2");
  SetTamberlow(tags, 1, "80", "3", "4");
  SetTamberlow(tags, 2, "80", "5", "6");
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  Fill(fs, tags, set);
  const auto merge = set.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->mergeOrder[0], 1);
  EXPECT_EQ(merge->mergeOrder[1], 2);
  EXPECT_EQ(merge->mergeOrder[2], 0);
}

TEST(SfmovMetadata, QueltaAndOstrelMerges)
{
  Tags quelta;
  // Range 1 is left out so that a mix-up of range number and list position shows: the second range
  // in the list is preset 2.
  for (int preset : {0, 2}) {
    const std::string suffix = "_" + std::to_string(preset);
    for (const char* keyword :
         {"hcTypeID", "hcA", "hcB", "hcC", "hcD", "hcE", "hcF", "hcStreamP2", "hcTMin", "hcCameraTemp", "hcIntTime"})
      quelta.emplace_back(keyword + suffix, "1");
    // 65537 is 0x10001, whose low 16 bits are 1; 4294967295 has all 32 bits set, which leaves
    // 65535.
    quelta.emplace_back("hcUnderflow" + suffix, preset == 0 ? "65537" : "10");
    quelta.emplace_back("hcOverflow" + suffix, "4294967295");
    quelta.emplace_back("hcTMax" + suffix, preset == 0 ? "300" : "200");
  }
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  Fill(fs, quelta, set);
  auto merge = set.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->mergeOrder[0], 2);
  EXPECT_EQ(merge->mergeOrder[1], 0);
  // Low 16 bits of the count limits, kept by range number (range 1 has none).
  EXPECT_EQ(merge->lowerLimit[0], 1);
  EXPECT_EQ(merge->upperLimit[0], 65535);
  EXPECT_EQ(merge->lowerLimit[2], 10);
  EXPECT_EQ(merge->lowerLimit[1], reduce::CAbateCfgReduceObject::DefaultLowerLimit);
  EXPECT_EQ(set.GetObjectParametersForStream(0, false)->editableMask, 333u);
  // The calibration object keeps the full 65537. The cut to 16 bits applies to the merge limits
  // alone.
  EXPECT_EQ(set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, false)->lowCount, 65537u);

  Tags ostrel;
  for (const char* keyword :
       {"ifcAtmA1",   "ifcAtmA2",    "ifcAtmB1",    "ifcAtmB2",       "ifcAtmX",     "ifcTCPModel", "ifcTCPGain",
        "ifcTCPR",    "ifcTCPB",     "ifcTCPF",     "ifcTCP0",        "ifcTCP1",     "ifcTCP2",     "ifcTCP3",
        "ifcTCP4",    "ifcTCP5",     "ifcTCP6",     "ifcTypeOfLCorr", "ifcGLens",    "ifcGeThick",  "ifcGeAbs",
        "ifcGeK",     "ifcTMaxClip", "ifcTMaxWarn", "ifcTMinClip",    "ifcTMinWarn", "ifcTSTemp0",  "ifcTSTemp1",
        "ifcTSTemp2", "ifcTSTemp3",  "ifcTSTemp4",  "ifcTSTemp5",     "ifcTSTemp6"})
    ostrel.emplace_back(keyword, "1");
  // The values that enter the count formula below, kept apart from the keywords that are simply 1.
  // They have no suffix and so hold for preset 0, the single file.
  const Tags constants = {{"ifcR", "100000"},     {"ifcB", "1400"},   {"ifcF", "1"},     {"ifcRBFGain", "2"},
                          {"ifcRBFOffset", "50"}, {"ifcTMin", "250"}, {"ifcTMax", "400"}};
  ostrel.insert(ostrel.end(), constants.begin(), constants.end());
  CMemoryFileSystem fs2;
  reduce::CReduceObjectSet set2;
  const auto source = Fill(fs2, ostrel, set2);
  merge = set2.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(merge, nullptr);
  // The expected limit is R / (exp(B / T) - F) / gain + offset in single precision, with the
  // fraction cut off. For 250 this is about 235.6, so 235; for 400 about 1606.9, so 1606. The step
  // through int32_t keeps the float conversion defined for results beyond 16 bits.
  const auto counts = [](float t) {
    return static_cast<uint16_t>(int32_t(100000.0f / (std::exp(1400.0f / t) - 1.0f) / 2.0f + 50.0f));
  };
  EXPECT_EQ(merge->lowerLimit[0], counts(250.0f));
  EXPECT_EQ(merge->upperLimit[0], counts(400.0f));
  EXPECT_EQ(set2.GetObjectParametersForStream(0, false)->editableMask, 255u);
  // The Ostrel limits are taken as they stand, without the 273.15 that the Tamberlow maximum gets.
  EXPECT_EQ(source->presets[0].rangeMin, 250.0);
  EXPECT_EQ(source->presets[0].rangeMax, 400.0);
}

TEST(SfmovMetadata, FrameFieldsAreDeclaredOnce)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/f.sfmov",
         DataFile({{"KeyWrd", "IMG"}, {"xPixls", "4"}, {"yPixls", "3"}, {"DaType", "UInt16"}, {"REFile", "f.pod"}},
                  Bytes(24, 0)));
  fs.Put(L"/d/f.pod", ToBytes(PodText({"DptNum", "TIME", "Gain"}, {"0\t1:2:3\t5"})));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/f.sfmov", 0));
  reduce::CReduceObjectSet set;
  // Filled twice into the same set on purpose: the second call has to find the field already
  // declared, or the count below would be 2.
  ASSERT_TRUE(file.FillReduceObjects(set));
  ASSERT_TRUE(file.FillReduceObjects(set));
  // No frame has been read yet. The frame object comes from FillReduceObjects, so the fields are
  // known before the first frame.
  const auto frame = set.GetFrameInfoForStream(0, 0, false);
  ASSERT_NE(frame, nullptr);
  // The table has three columns, but DptNum and TIME are not passed on as extra fields, which
  // leaves Gain.
  ASSERT_EQ(frame->extraFields.GetCount(), 1u);
  EXPECT_EQ(frame->extraFields.GetFields()[0].name, "Gain");
  EXPECT_EQ(frame->extraFields.GetFields()[0].unit, "None");
  EXPECT_EQ(frame->extraFields.GetFields()[0].type, "Unclassified");
  // A closed recording fills nothing.
  file.Close();
  reduce::CReduceObjectSet empty;
  EXPECT_FALSE(file.FillReduceObjects(empty));
}

} // namespace
