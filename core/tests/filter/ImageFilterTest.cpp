/*
 * Pins the contract that image filters share: creation by name, the active flag and its listeners,
 * the XML settings envelope, and the handling of frames a filter cannot read. Filters come from
 * CreateImageFilter, or are built directly as CGainImageFilter where a test needs the gain setter.
 * Settings tests save into or load from an in-memory CXmlDocument, and one test covers the
 * delegate type that carries the listener calls.
 */
#include "core/filter/ImageFilter.h"

#include "core/filter/PointImageFilters.h"
#include "core/markup/Xml.h"
#include "core/tests/filter/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeindex>

namespace qor::ir {
namespace {

std::vector<std::string> AllNames()
{
  std::vector<std::string> names;
  GetImageFilterNames(names);
  return names;
}

TEST(ImageFilterFactory, NamesAreComparedWithoutCaseOnly)
{
  // A name that matches no entry yields a null filter, not a default one, so callers must check
  // the result.
  EXPECT_NE(CreateImageFilter("gain"), nullptr);
  EXPECT_NE(CreateImageFilter("GAIN"), nullptr);
  EXPECT_EQ(CreateImageFilter("Gain "), nullptr);
  EXPECT_EQ(CreateImageFilter("Max-Continuous"), nullptr);
  EXPECT_EQ(CreateImageFilter(""), nullptr);
  EXPECT_EQ(CreateImageFilter(nullptr), nullptr);
}

TEST(ImageFilterFactory, EveryListedNameCreatesItsOwnClass)
{
  // The stale entry proves that the list is replaced: appending would give 21 names with "stale"
  // in front.
  std::vector<std::string> names = {"stale"};
  GetImageFilterNames(names);
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "Reference Frame Subtraction");
  EXPECT_EQ(names.back(), "Median");
  std::set<std::type_index> classes;
  for (const std::string& name : names) {
    const ImageFilterPtr filter = CreateImageFilter(name.c_str());
    ASSERT_NE(filter, nullptr) << name;
    EXPECT_EQ(filter->GetName(), name);
    EXPECT_TRUE(filter->IsActive());
    // Filters whose window or reference is still empty start busy.
    const bool empty = name == "Reference Frame Subtraction" || name == "Frame Average" || name == "Sliding Subtraction" ||
                       name == "High Sensitivity Mode (HSM)" || name.find("Frame Interval") != std::string::npos;
    EXPECT_EQ(filter->GetStatus(), empty ? FilterBusy : FilterReady) << name;
    // typeid of a reference to a polymorphic object gives its concrete class, whereas typeid of
    // the pointer would give one and the same type for every name.
    const IImageFilter& object = *filter;
    classes.insert(typeid(object));
  }
  // Two names mapped to one class would collapse in the set and leave fewer than 20 entries.
  EXPECT_EQ(classes.size(), 20u);
}

TEST(ImageFilter, ActiveFlagCallsListenersInOrderOnChangeOnly)
{
  const ImageFilterPtr filter = CreateImageFilter("Gain");
  std::vector<int> calls;
  filter->GetListeners().push_back(delegate::FromCallable([&] { calls.push_back(1); }));
  filter->GetListeners().push_back(delegate::FromCallable([&] { calls.push_back(2); }));
  // A new filter is already active, so this sets the value it has and must stay silent.
  filter->SetActive(true);
  EXPECT_TRUE(calls.empty());
  filter->SetActive(false);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(filter->IsActive());
}

TEST(Delegate, ReleasesItsDatumOnce)
{
  static int released = 0;
  static int called = 0;
  // Captureless lambdas convert to plain function pointers but cannot capture locals, which is why
  // both counters are static.
  static constexpr SDelegateOps kOps{[](void*) { ++released; }};
  {
    delegate first([](void*) { ++called; }, nullptr, &kOps);
    delegate second(std::move(first));
    // The moved-from delegate is empty and calling it does nothing, so only the next call counts.
    first();
    second();
    delegate third;
    third = std::move(second);
    // Neither move may release the datum; that is left to the last holder, third, when the block
    // ends.
    EXPECT_EQ(released, 0);
  }
  EXPECT_EQ(called, 1);
  EXPECT_EQ(released, 1);
}

// ---- The settings envelope ----

TEST(ImageFilterSettings, GainStoresItsParameterSquareRootNone)
{
  CXmlDocument document;
  auto gain = std::make_shared<CGainImageFilter>();
  gain->SetGain(2.5f);
  gain->SetActive(false);
  ASSERT_TRUE(gain->SaveSettings(document, L""));
  // The second save adds a sibling after the first filter element, and a filter without parameters
  // writes no settings child.
  ASSERT_TRUE(CreateImageFilter("Square Root")->SaveSettings(document, L""));
  EXPECT_EQ(document.SaveToString(), "<filter name=\"Gain\" active=\"false\">\r\n"
                                     "\t<settings gain=\"2.5\" />\r\n"
                                     "</filter>\r\n"
                                     "<filter name=\"Square Root\" active=\"true\" />\r\n");
  auto small = std::make_shared<CGainImageFilter>();
  small->SetGain(0.1f);
  CXmlDocument other;
  ASSERT_TRUE(small->SaveSettings(other, L""));
  // 0.1f has no exact binary form, so the stored text shows the float widened to double with
  // enough digits to read back the same value.
  EXPECT_EQ(other.GetCurrentNode()->FindChild("settings")->GetAttributeOr("gain", ""), "0.10000000149011612");
}

TEST(ImageFilterSettings, MissingValuesKeepTheirsAndCallNoListener)
{
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString("<filter name=\"Gain\"><settings offset=\"3\" /></filter>"));
  auto gain = std::make_shared<CGainImageFilter>();
  gain->SetGain(4.0f);
  gain->SetActive(false);
  int calls = 0;
  // The listener is added after SetActive(false), so only the load could raise the count.
  gain->GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
  EXPECT_TRUE(gain->LoadSettings(document, L""));
  EXPECT_FALSE(gain->IsActive());
  EXPECT_EQ(gain->GetGain(), 4.0f);
  EXPECT_EQ(calls, 0);
}

TEST(ImageFilterSettings, ActiveTextsFollowTheBooleanRule)
{
  // A present but unrecognised text reads as false, unlike a missing attribute, which leaves the
  // flag alone.
  const std::pair<const char*, bool> cases[] = {{"yes", true}, {"T", true}, {"1", true},  {"true", true},
                                                {"no", false}, {"0", false}, {"maybe", false}, {"", false}};
  for (const auto& [text, expected] : cases) {
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFromString(std::string("<filter name=\"Median\" active=\"") + text + "\" />"));
    const ImageFilterPtr filter = CreateImageFilter("Median");
    // Starting from the opposite state makes a load that changes nothing fail the case.
    filter->SetActive(!expected);
    filter->LoadSettings(document, L"");
    EXPECT_EQ(filter->IsActive(), expected) << text;
  }
}

TEST(ImageFilter, ColourFramesPassEveryFilterUnchanged)
{
  std::vector<uint8_t> rgb(4 * 3 * 3, 9);
  // 4 x 3 pixels of 3 bytes make rows of 12 bytes and 36 bytes in all, so the size is valid and
  // only the type keeps filters from working.
  const TypedImageView colour{EElementType::RGB24, rgb.data(), 4, 3, 1, 12, 36};
  for (const std::string& name : AllNames()) {
    const TypedImageView out = CreateImageFilter(name.c_str())->Process(colour, nullptr);
    // The same pointer must come back, which shows the view is passed through and not copied.
    EXPECT_EQ(out.data, colour.data) << name;
    EXPECT_EQ(out.type, EElementType::RGB24) << name;
  }
  // A view whose byte size does not cover its pixels is not read either.
  std::vector<uint16_t> counts(4);
  // 4 x 4 pixels of 2 bytes need 32 bytes, while the buffer and the byte size set below cover only
  // 8.
  TypedImageView shortView = test::ViewOf(counts, 4, 4);
  shortView.byteSize = counts.size() * sizeof(uint16_t);
  for (const std::string& name : AllNames())
    EXPECT_EQ(CreateImageFilter(name.c_str())->Process(shortView, nullptr).data, counts.data()) << name;
}

} // namespace
} // namespace qor::ir
