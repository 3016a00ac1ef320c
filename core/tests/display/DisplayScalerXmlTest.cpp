/*
 * Checks how CDisplayScaler stores its settings in an XML document and reads them back. The scaler
 * works below the document's current node, with one element for the scale options and one for the
 * level and span ranges, so Load has to put the cursor on the root first. The tests then look at
 * the nodes that were written, or at the state of a scaler that has read them.
 */
#include "core/display/DisplayScaler.h"

#include "core/markup/Xml.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::reduce {
namespace {

// A settings document with the cursor on its root.
void Load(CXmlDocument& document, const std::string& body)
{
  // A failed ASSERT leaves only this helper; the calling test reports it and goes on.
  ASSERT_TRUE(document.LoadFromString("<workspaceFileSettings>" + body + "</workspaceFileSettings>"));
  document.ResetPos();
  ASSERT_NE(document.GetCurrentNode(), nullptr);
  ASSERT_EQ(document.GetCurrentNode()->m_strName, "workspaceFileSettings");
}

// Gives the even numbers from 0, with separators between them and none at the end. Numbers(257)
// therefore ends in 512, the value looked for after a successful read.
std::string Numbers(int count, const char* separator = " ")
{
  std::string text;
  for (int i = 0; i < count; ++i)
    text += (i != 0 ? separator : "") + std::to_string(i * 2);
  return text;
}

TEST(DisplayScalerXml, SettingsRoundTrip)
{
  CDisplayScaler written(nullptr);
  // The settings differ from what a new scaler holds, so the reading side cannot pass by keeping
  // its defaults.
  written.SetScaleMode(2);
  written.SetPlateau(123456);
  written.SetKivuSharpness(9);
  written.SetLinearIgnore(-3);
  written.SetLevelAndSpanMode(2);
  written.GetUnitRanges().SetRelativeRange(0.125, 0.875);
  written.GetUnitRanges().SetRange(1, 100, 4000, true);
  // Values such as 1e-7 must survive as text without losing digits, since the range is compared
  // for exact equality after reading.
  written.GetUnitRanges().SetRange(4, -20.5, 1e-7, false);
  // Multiples of 0.1 are mostly inexact in binary, so the text needs enough digits to restore each
  // float bit for bit.
  for (uint32_t i = 0; i < 257; ++i)
    written.GetScaleValues()[i] = 0.1f * float(i) - 3.0f;
  // The custom scale is written only while the lock is on, as the end of this test shows.
  written.SetLockScale(true);

  CXmlDocument document;
  Load(document, "<other a=\"1\"/>");
  ASSERT_TRUE(written.WriteXml(document));
  // Written twice: still one of each element.
  ASSERT_TRUE(written.WriteXml(document));
  const CXmlNode* root = document.GetCurrentNode();
  EXPECT_EQ(root->GetChildCount("scaleOptions"), 1u);
  EXPECT_EQ(root->GetChildCount("levelAndSpan"), 1u);
  const CXmlNode* options = root->FindChild("scaleOptions");
  EXPECT_EQ(options->GetAttributeOr("useLog", ""), "false");
  EXPECT_EQ(options->GetAttributeOr("mode", ""), "KIVU");

  CDisplayScaler read(nullptr);
  ASSERT_TRUE(read.ReadXml(document));
  EXPECT_EQ(read.GetScaleMode(), 2);
  EXPECT_EQ(read.GetPlateau(), 123456u);
  // Reading has to reach the engines as well, just as the setters do.
  EXPECT_EQ(read.GetApeEngine().GetPlateau(), 123456u);
  EXPECT_EQ(read.GetKivuSharpness(), 9);
  EXPECT_EQ(read.GetLinearIgnore(), -3);
  EXPECT_TRUE(read.GetLockScale());
  EXPECT_TRUE(read.GetPeEngine().GetLocked());
  EXPECT_EQ(read.GetLevelAndSpanMode(), 2);
  EXPECT_EQ(read.GetScaleValues(), written.GetScaleValues());
  double lo = 0, hi = 0;
  read.GetUnitRanges().GetRelativeRange(lo, hi);
  EXPECT_EQ(lo, 0.125);
  EXPECT_EQ(hi, 0.875);
  EXPECT_TRUE(read.GetUnitRanges().GetRange(4, lo, hi));
  EXPECT_EQ(lo, -20.5);
  EXPECT_EQ(hi, 1e-7);
  EXPECT_TRUE(read.GetUnitRanges().GetRange(1, lo, hi));
  EXPECT_EQ(hi, 4000);
  // Slot 3 was set on neither side, so it must still report that it has no range.
  EXPECT_FALSE(read.GetUnitRanges().GetRange(3, lo, hi));

  // Unlocked, the whole element is replaced: the custom scale goes.
  written.SetLockScale(false);
  // The element is replaced and not merged; otherwise the old custom scale would stay behind and
  // be read again after a later lock.
  ASSERT_TRUE(written.WriteXml(document));
  EXPECT_EQ(document.GetCurrentNode()->FindChild("scaleOptions")->FindChild("customScale"), nullptr);
  EXPECT_NE(document.GetCurrentNode()->FindChild("other"), nullptr);
}

TEST(DisplayScalerXml, RangesAreWrittenHighestUnitFirstWithStaleTemperaturesConverted)
{
  CDisplayScaler scaler(nullptr);
  scaler.GetUnitRanges().SetRange(1, 0, 100, true);
  // Only Counts and Celsius are set by hand. The other three temperature ranges have to be worked
  // out from Celsius when the document is written.
  scaler.GetUnitRanges().SetRange(4, 0, 100, false);
  CXmlDocument document;
  Load(document, "");
  scaler.WriteXml(document);
  const CXmlNode* values = document.GetCurrentNode()->FindChild("levelAndSpan")->FindChild("levelAndSpanValues");
  ASSERT_NE(values, nullptr);
  std::vector<std::string> units;
  for (const CXmlNode* v = values->FindChild("levelAndSpanValue"); v; v = v->FindNextSibling("levelAndSpanValue"))
    units.push_back(v->GetAttributeOr("unit", ""));
  EXPECT_EQ(units,
            (std::vector<std::string>{"TemperatureR", "TemperatureF", "TemperatureK", "TemperatureC", "Counts"}));
  // The first value is Rankine, so its next sibling is Fahrenheit: 100 * 9 / 5 + 32 = 212, written
  // without decimals.
  EXPECT_EQ(values->FindChild("levelAndSpanValue")->FindNextSibling("levelAndSpanValue")->GetAttributeOr("max", ""),
            "212");
}

TEST(DisplayScalerXml, ReadingKeepsWhatTheDocumentDoesNotSay)
{
  struct SCase
  {
    const char* name;
    std::string body;
    // The scaler starts in mode 0, so 0 means the mode was kept and 1 means a text was read but
    // not recognised.
    int32_t mode;
    bool lock;
    bool scaleRead;
  };
  const std::string lockedScale = "<scaleOptions lockScale=\"true\"><customScale>";
  // A custom scale is taken whole or not at all: exactly 257 finite numbers with single
  // separators. The cases with a bad number still hold 257 entries, so the count is not what fails
  // them; 1e39 is too large for a float. The lock is taken over even when the numbers are refused.
  const SCase cases[] = {
      {"useLog true changes nothing", "<scaleOptions useLog=\"true\"/>", 0, false, false},
      {"lower-case names read as PE", "<scaleOptions mode=\"linear\"/>", 1, false, false},
      {"Custom reads as PE", "<scaleOptions mode=\"Custom\"/>", 1, false, false},
      {"no mode keeps the mode", "<scaleOptions plateauP=\"4\"/>", 0, false, false},
      {"257 numbers", lockedScale + Numbers(257) + "</customScale></scaleOptions>", 0, true, true},
      {"tabs and line ends", lockedScale + Numbers(257, "\t") + "</customScale></scaleOptions>", 0, true, true},
      {"256 numbers", lockedScale + Numbers(256) + "</customScale></scaleOptions>", 0, true, false},
      {"258 numbers", lockedScale + Numbers(258) + "</customScale></scaleOptions>", 0, true, false},
      {"a trailing space", lockedScale + Numbers(257) + " </customScale></scaleOptions>", 0, true, false},
      {"a NaN", lockedScale + "nan " + Numbers(256) + "</customScale></scaleOptions>", 0, true, false},
      {"an infinity", lockedScale + Numbers(256) + " 1e39</customScale></scaleOptions>", 0, true, false},
      {"a word", lockedScale + "x " + Numbers(256) + "</customScale></scaleOptions>", 0, true, false},
      {"a number with a tail", lockedScale + "1x " + Numbers(256) + "</customScale></scaleOptions>", 0, true, false},
      {"not locked", "<scaleOptions lockScale=\"no\"><customScale>" + Numbers(257) + "</customScale></scaleOptions>", 0,
       false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDisplayScaler scaler(nullptr);
    scaler.SetScaleMode(0);
    // Numbers never produces -1, so finding it afterwards means that the entry was not touched.
    scaler.GetScaleValues().fill(-1.0f);
    CXmlDocument document;
    Load(document, c.body);
    // A refused scale or unknown name does not make the read fail as a whole.
    EXPECT_TRUE(scaler.ReadXml(document));
    EXPECT_EQ(scaler.GetScaleMode(), c.mode);
    EXPECT_EQ(scaler.GetLockScale(), c.lock);
    // With 258 numbers a partial read would already have put 512 here, so -1 shows that the list
    // is checked before it is stored.
    EXPECT_EQ(scaler.GetScaleValues()[256], c.scaleRead ? 512.0f : -1.0f);
  }

  // Values change only the slots they name; a missing unit is Counts.
  CDisplayScaler scaler(nullptr);
  scaler.GetUnitRanges().SetRange(3, 1, 2, true);
  CXmlDocument document;
  Load(document, "<levelAndSpan mode=\"Bogus\" scaledMax=\"0.5\"><levelAndSpanValues>"
                 "<levelAndSpanValue unit=\"TemperatureK\" min=\"300\" max=\"310\"/>"
                 "<levelAndSpanValue min=\"7\" max=\"8\"/></levelAndSpanValues></levelAndSpan>");
  // Set to Manual first: an unknown mode text has to put it back to 0 and not leave it as it was.
  scaler.SetLevelAndSpanMode(2);
  scaler.ReadXml(document);
  EXPECT_EQ(scaler.GetLevelAndSpanMode(), 0);
  double lo = 0, hi = 0;
  scaler.GetUnitRanges().GetRelativeRange(lo, hi);
  // The document gives only the upper fraction, so the lower one keeps its value.
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 0.5);
  // Slot 3 is not named in the document and keeps 1 to 2, while TemperatureK lands in slot 5 and
  // the value without a unit in slot 1.
  EXPECT_TRUE(scaler.GetUnitRanges().GetRange(3, lo, hi));
  EXPECT_EQ(hi, 2);
  EXPECT_TRUE(scaler.GetUnitRanges().GetRange(5, lo, hi));
  EXPECT_EQ(hi, 310);
  EXPECT_TRUE(scaler.GetUnitRanges().GetRange(1, lo, hi));
  EXPECT_EQ(lo, 7);
}

} // namespace
} // namespace qor::reduce
