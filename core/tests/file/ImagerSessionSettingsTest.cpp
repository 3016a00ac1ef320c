/*
 * Checks how a session stores its settings as an XML text in the recording and takes them up again
 * when it is attached. SaveSettings builds the tree and writes it only if it has changed; the test
 * recording keeps each written text in savedTexts, so both the contents and the number of writes
 * can be checked. The other tests feed hand-written trees to a session to see which damage is
 * tolerated and which default takes over, and under which conditions a tree is built, kept or
 * refused.
 */
#include "core/file/ImagerSession.h"

#include "core/markup/Xml.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qor::file {
namespace {

using reduce::EValueUnit;
using test::CSessionRecording;

// Without an argument the recording has no stored settings at all, which is a different case from
// a text that is present but can't be read.
std::shared_ptr<CSessionRecording> MakeRecording(std::optional<std::string> text = std::nullopt)
{
  auto r = std::make_shared<CSessionRecording>();
  r->AddRamp(0, 100, 1);
  r->canSaveWorkspace = true;
  r->workspaceText = std::move(text);
  return r;
}

// The names of the root's children in order.
std::vector<std::string> ChildNames(const std::string& text)
{
  CXmlDocument document;
  std::vector<std::string> names;
  // A text that doesn't parse or has another root gives an empty list, so the comparison in the
  // test fails cleanly.
  if (!document.LoadFromString(text) || !document.FindElem("workspaceFileSettings"))
    return names;
  for (const CXmlNode* n = document.GetCurrentNode()->m_pFirstChild; n != nullptr; n = n->m_pNext)
    names.push_back(n->m_strName);
  return names;
}

// Wraps the given elements in the root that the session expects, so a case needs to spell out only
// what it is about.
std::string Tree(const std::string& children)
{
  return "<workspaceFileSettings>" + children + "</workspaceFileSettings>";
}

// Saves settings from one session and gives the text alone to a fresh recording and session, so
// nothing can be carried over except through the text.
TEST(ImagerSessionSettings, RoundTripThroughTheRecording)
{
  auto recording = MakeRecording();
  std::string saved;
  {
    CImagerSession session(test::LinearFactory());
    ASSERT_TRUE(session.AttachFile(recording));
    ASSERT_TRUE(session.SetUnit(UnitRadianceFactory, ETempType::Celsius));
    session.GetRoiList().AddRectRoi(reduce::SRoiBounds(1, 0, 3, 2));
    session.GetRoiList().AddRoi(
        reduce::CreateIsothermRoi("Iso", UnitRadianceFactory, ETempType::Celsius, true, 205, true, 211, false));
    auto values = std::make_shared<reduce::CObjectParametersReduceObject>();
    // Both numbers, 0.75 and 12.5, have exact binary forms, so they can be compared for equality
    // after the way through the text.
    values->emissivity = 0.75f;
    values->distance = 12.5f;
    session.SetObjectParametersOverride(values);
    ASSERT_TRUE(session.GetPalette().LoadBuiltin("Arctic"));
    ASSERT_TRUE(session.SaveSettings());
    ASSERT_EQ(recording->savedTexts.size(), 1u);
    saved = recording->savedTexts[0];
    // The expected order is the reverse of the order of placing: each new element goes in right
    // behind source and pushes the earlier ones back, so palette came last.
    EXPECT_EQ(session.GetSettingsText(), saved);
    // Each element goes directly after "source" when first placed.
    EXPECT_EQ(ChildNames(saved), (std::vector<std::string>{"source", "palette", "roiList", "levelAndSpan",
                                                           "scaleOptions", "objectParameters"}));

    // Nothing changed: nothing written.
    ASSERT_TRUE(session.SaveSettings());
    EXPECT_EQ(recording->savedTexts.size(), 1u);
    // A change is written, the elements keep their places.
    session.ClearObjectParametersOverride();
    // Removing the override takes its element out of the tree. This counts as a change, so a
    // second text is written.
    ASSERT_TRUE(session.SaveSettings());
    ASSERT_EQ(recording->savedTexts.size(), 2u);
    EXPECT_EQ(ChildNames(recording->savedTexts[1]),
              (std::vector<std::string>{"source", "palette", "roiList", "levelAndSpan", "scaleOptions"}));
  }

  CImagerSession session(test::LinearFactory());
  ASSERT_TRUE(session.AttachFile(MakeRecording(saved)));
  EXPECT_TRUE(session.HasSettingsUnit());
  EXPECT_EQ(session.GetSettingsUnit(), UnitRadianceFactory);
  EXPECT_EQ(session.GetSettingsTemperatureType(), ETempType::Celsius);
  EXPECT_EQ(session.GetUnit(), UnitCounts); // named, not applied
  // The three are the whole-image ROI at index 0, the rectangle and the isotherm, in the order
  // they were added.
  ASSERT_EQ(session.GetRoiList().GetRoiCount(), 3u);
  EXPECT_EQ(session.GetRoiList().GetRoi(1)->type, reduce::ERoiType::Rect);
  const auto iso = session.GetRoiList().GetRoi(2);
  EXPECT_EQ(iso->isothermMin[std::size_t(EValueUnit::Radiance)], 205.0);
  ASSERT_TRUE(session.HasObjectParametersOverride());
  EXPECT_EQ(session.GetObjectParameters(false)->distance, 12.5f);
  EXPECT_EQ(session.GetObjectParameters(false)->emissivity, 0.75f);
  EXPECT_EQ(session.GetPalette().GetTitle(), "Arctic");

  // The isotherm reaches the counts view through the converter at the first frame.
  ASSERT_TRUE(session.ReadFrame(0, true));
  // The radiance bound 205 belongs to 205 / 2 = 102.5 counts; until this read just the radiance
  // slot had been checked.
  EXPECT_EQ(iso->isothermMin[std::size_t(EValueUnit::Counts)], 102.5);
}

// Attaches recordings with incomplete or damaged settings. Attaching has to succeed each time, and
// what can't be read leaves its default in place.
TEST(ImagerSessionSettings, ReadingTolerance)
{
  struct SCase
  {
    const char* name;
    std::string text;
    EUnit settingsUnit;
    bool override;
    const char* palette;
  };
  // The unit name is recognised in lower case too. The values false, 0 and no switch the override
  // off, even when an emissivity is given beside them. A palette whose own definition is broken
  // falls back on its name, and an unknown name leaves Grayscale.
  const SCase cases[] = {
      {"malformed", "<workspaceFileSettings><source", UnitNone, false, "Grayscale"},
      {"foreign root", "<other><source unit=\"Counts\"/></other>", UnitNone, false, "Grayscale"},
      {"no source", Tree("<palette name=\"Arctic\"/>"), UnitNone, false, "Arctic"},
      {"unit without scale", Tree("<source unit=\"object signal\"/>"), UnitObjectSignal, false, "Grayscale"},
      {"override false", Tree("<objectParameters override=\"false\" emissivity=\"0.5\"/>"), UnitNone, false,
       "Grayscale"},
      {"override 0", Tree("<objectParameters override=\"0\"/>"), UnitNone, false, "Grayscale"},
      {"override no", Tree("<objectParameters override=\"no\"/>"), UnitNone, false, "Grayscale"},
      {"override yes", Tree("<objectParameters override=\"yes\"/>"), UnitNone, true, "Grayscale"},
      {"unknown palette", Tree("<palette name=\"No Such Palette\"/>"), UnitNone, false, "Grayscale"},
      {"broken own palette", Tree("<palette name=\"Arctic\"><obxPalette/></palette>"), UnitNone, false, "Arctic"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(MakeRecording(c.text)));
    EXPECT_EQ(session.HasSettingsUnit(), c.settingsUnit != UnitNone);
    // When the text names no unit, the getter answers with the session's current unit, so
    // HasSettingsUnit is needed to tell the two apart.
    EXPECT_EQ(session.GetSettingsUnit(), c.settingsUnit != UnitNone ? c.settingsUnit : session.GetUnit());
    EXPECT_EQ(session.HasObjectParametersOverride(), c.override);
    EXPECT_EQ(session.GetPalette().GetTitle(), c.palette);
    // The text is kept exactly as it was stored, even when nothing in it could be used.
    EXPECT_EQ(session.GetSettingsText(), c.text);
  }
}

TEST(ImagerSessionSettings, StoredRoiNumbersAreChecked)
{
  // The tree is well formed, but some of its numbers are unusable: an emissivity of 7, values that
  // are not a number and a coordinate of 1e300.
  const std::string text = Tree(
      "<roiList version=\"1.6\" imageWidth=\"4\" imageHeight=\"3\" activeRoiIndex=\"0\"><rois>"
      "<roi name=\"Iso\" type=\"Isotherm\"><objectParameters emissivity=\"7\" useEmissivity=\"True\" distance=\"nan\""
      " useDistance=\"True\"/><isothermSettings trackMode=\"ByValue\" useMin=\"True\" useMax=\"True\""
      " minValueScaled=\"nan\" maxValueScaled=\"0.5\"><isothermValues>"
      "<isothermValue unit=\"Counts\" min=\"nan\" max=\"104\"/><isothermValue unit=\"Radiance\" min=\"1\" max=\"2\"/>"
      "</isothermValues></isothermSettings><points/></roi>"
      "<roi name=\"Far\" type=\"Rect\"><points><point x=\"1e300\" y=\"0\"/><point x=\"2\" y=\"2\"/></points></roi>"
      "</rois></roiList>");
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(MakeRecording(text)));
  ASSERT_EQ(session.GetRoiList().GetRoiCount(), 3u);
  const auto iso = session.GetRoiList().GetRoi(1);
  // One bad bound is enough to mark the whole Counts slot stale, although its maximum of 104 is
  // fine. The Radiance slot is judged separately and stays valid.
  EXPECT_TRUE(iso->isothermValueStale[std::size_t(EValueUnit::Counts)]);
  EXPECT_FALSE(iso->isothermValueStale[std::size_t(EValueUnit::Radiance)]);
  // The unusable fraction is replaced by 0.1.
  EXPECT_EQ(iso->minValueScaled, 0.1);
  // The text asks for both values to be used, but a flag is dropped when the number it refers to
  // is rejected; the ROI then follows the common parameters.
  EXPECT_FALSE(iso->useEmissivity);
  EXPECT_FALSE(iso->useDistance);
  ASSERT_TRUE(session.ReadFrame(0, true));
  EXPECT_FALSE(std::isnan(iso->stats.mean));
  // The huge coordinate is limited instead of rejected, so the rectangle stays in the list and
  // later steps work with a bounded position.
  EXPECT_LE(session.GetRoiList().GetRoi(2)->currentPoints[0].x, reduce::CRoiList::kMaxCoordinate);
}

// Each block uses its own session and recording to check one rule about building the tree or
// writing it.
TEST(ImagerSessionSettings, BuildingAndSavingRules)
{
  // No workspace object: one is made, holding at least "source".
  {
    auto recording = MakeRecording();
    recording->canSaveWorkspace = false;
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(recording));
    // Saving needs support from the format, while building only needs memory, so BuildSettings
    // succeeds on the same session just below.
    EXPECT_FALSE(session.SaveSettings()); // the format cannot store it
    ASSERT_TRUE(session.BuildSettings());
    auto w = session.GetReduceObjectSet().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ChildNames(w->text).front(), "source");
    EXPECT_NE(w->text.find("unit=\"Counts\""), std::string::npos);
  }
  // A present text that does not parse is left alone.
  {
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(MakeRecording("not xml <")));
    // Building on a text that can't be parsed would mean replacing it. Both calls refuse instead,
    // so content the session doesn't understand is not lost.
    EXPECT_FALSE(session.BuildSettings());
    EXPECT_FALSE(session.SaveSettings());
    EXPECT_EQ(session.GetReduceObjectSet().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false)->text, "not xml <");
  }
  // Elements of other components stay where they are; an existing element
  // is replaced in place.
  {
    auto recording = MakeRecording(Tree("<scaleOptions mode=\"PE\"/><source unit=\"Counts\"/><palette name=\"x\"/>"));
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(recording));
    ASSERT_TRUE(session.SaveSettings());
    ASSERT_EQ(recording->savedTexts.size(), 1u);
    // The elements already there, scaleOptions, source and palette, keep their order. The new
    // roiList and levelAndSpan go in behind the first child, which here is scaleOptions and not
    // source.
    EXPECT_EQ(ChildNames(recording->savedTexts[0]),
              (std::vector<std::string>{"scaleOptions", "roiList", "levelAndSpan", "source", "palette"}));
  }
  // Another stream than 0: the tree is not read at attach, but written.
  {
    auto recording = MakeRecording(Tree("<source unit=\"Object Signal\"/>"));
    recording->streams = 2;
    CImagerSession session;
    // Stream 1 is attached, so the stored unit is not taken over and the settings text of the
    // session stays empty.
    ASSERT_TRUE(session.Attach(recording, 1));
    EXPECT_FALSE(session.HasSettingsUnit());
    EXPECT_TRUE(session.GetSettingsText().empty());
    ASSERT_TRUE(session.BuildSettings());
    auto w = session.GetReduceObjectSet().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
    // Building puts the session's own unit into the tree, so Counts now stands where the stored
    // text had another unit.
    EXPECT_NE(w->text.find("unit=\"Counts\""), std::string::npos);
  }
}

} // namespace
} // namespace qor::file
