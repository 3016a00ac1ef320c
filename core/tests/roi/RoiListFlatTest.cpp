/*
 * Exercises the plain function interface to ROI lists, in which a list is a raw pointer and a ROI
 * is a handle, a heap-allocated shared pointer. Adding or fetching a ROI gives the caller a handle
 * that must be released, while the list keeps its own share of the ROI. The tests cover adding,
 * removing and clearing, the results for null arguments, and a save and load through a file.
 */
#include "core/roi/RoiListFlat.h"

#include "core/base/StringUtils.h"
#include "core/roi/RoiFlat.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace qor::reduce {
namespace {

// Lets unique_ptr hand the list back through RoiListDestroy, the counterpart of RoiListCreate,
// even when an assertion ends the test early.
struct SListDeleter
{
  void operator()(CRoiList* list) const { RoiListDestroy(list); }
};
using ListHolder = std::unique_ptr<CRoiList, SListDeleter>;

TEST(RoiListFlat, AddsEachKindWithItsDefaultName)
{
  ListHolder list(RoiListCreate());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(RoiListGetCount(list.get()), 1u);
  list->SetImageSize(64, 48);

  struct SCase
  {
    SRoiPtr* roi;
    ERoiType type;
    const char* name;
  };
  // Each call returns a handle that the test owns until the loop near the end releases it. Names
  // are numbered per kind, so the fifth ROI is only the second rectangle.
  const SCase cases[] = {
      {RoiListAddRect(list.get(), 1, 2, 10, 12), ERoiType::Rect, "Rectangle 1"},
      {RoiListAddEllipse(list.get(), 3, 4, 20, 22), ERoiType::Ellipse, "Ellipse 1"},
      {RoiListAddLine(list.get(), 0, 0, 30, 5), ERoiType::Line, "Line 1"},
      {RoiListAddCursor(list.get(), 7, 8), ERoiType::Cursor, "Cursor 1"},
      {RoiListAddRect(list.get(), 5, 5, 6, 6), ERoiType::Rect, "Rectangle 2"},
  };
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(cases[i].roi, nullptr);
    EXPECT_EQ((*cases[i].roi)->type, cases[i].type);
    EXPECT_EQ((*cases[i].roi)->name, cases[i].name);
    EXPECT_EQ((*cases[i].roi)->imageWidth, 64);
    // The handle shares the list's ROI.
    SRoiPtr* again = RoiListGetRoi(list.get(), i + 1);
    // Index 0 is the image ROI, hence i + 1. The fetched handle is a new one to be released; only
    // the ROI it points to is compared.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get(), cases[i].roi->get());
    RoiHandleRelease(again);
  }
  EXPECT_EQ(RoiListGetCount(list.get()), 6u);
  // Five ROIs were added to the image ROI, so the valid indices are 0 to 5.
  EXPECT_EQ(RoiListGetRoi(list.get(), 6), nullptr);

  // A ROI outlives its handle; removing it through a handle works, removing
  // the whole-image ROI does nothing.
  RoiListRemoveRoi(list.get(), cases[1].roi);
  EXPECT_EQ(RoiListGetCount(list.get()), 5u);
  SRoiPtr* image = RoiListGetRoi(list.get(), 0);
  RoiListRemoveRoi(list.get(), image);
  EXPECT_EQ(RoiListGetCount(list.get()), 5u);
  RoiHandleRelease(image);
  for (const SCase& c : cases)
    RoiHandleRelease(c.roi);
  EXPECT_EQ(list->GetRoi(1)->name, "Rectangle 1");

  RoiListClear(list.get());
  // Clearing keeps the image ROI, so the count goes back to 1 and not to 0.
  EXPECT_EQ(RoiListGetCount(list.get()), 1u);
  EXPECT_EQ(list->activeRoiIndex, 0u);
}

TEST(RoiListFlat, NullHandlesGiveTheFailureValue)
{
  // A null list must be answered with null, zero or false and must not crash; the functions
  // without a result do nothing.
  EXPECT_EQ(RoiListAddRect(nullptr, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(RoiListAddEllipse(nullptr, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(RoiListAddLine(nullptr, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(RoiListAddCursor(nullptr, 0, 0), nullptr);
  EXPECT_EQ(RoiListGetRoi(nullptr, 0), nullptr);
  EXPECT_EQ(RoiListGetCount(nullptr), 0u);
  EXPECT_FALSE(RoiListLoad(nullptr, "x"));
  EXPECT_FALSE(RoiListSave(nullptr, "x"));
  RoiListClear(nullptr);
  RoiListRemoveRoi(nullptr, nullptr);
  RoiListDestroy(nullptr);

  ListHolder list(RoiListCreate());
  RoiListRemoveRoi(list.get(), nullptr);
  EXPECT_FALSE(RoiListLoad(list.get(), nullptr));
  EXPECT_FALSE(RoiListSave(list.get(), nullptr));
  EXPECT_EQ(RoiListGetCount(list.get()), 1u);
}

TEST(RoiListFlat, SaveAndLoadRoundTrip)
{
  test::CScratchDirectory scratch;
  const std::string path = ToNarrow(scratch / L"list.xml");

  ListHolder list(RoiListCreate());
  list->SetImageSize(32, 32);
  // The handle is released at once; the list's own share keeps the ROI alive.
  RoiHandleRelease(RoiListAddRect(list.get(), 1, 1, 9, 9));
  RoiHandleRelease(RoiListAddLine(list.get(), 2, 3, 20, 30));
  ASSERT_TRUE(RoiListSave(list.get(), path.c_str()));

  ListHolder loaded(RoiListCreate());
  // The same size as the saving list, so that the points aren't rescaled.
  loaded->SetImageSize(32, 32);
  ASSERT_TRUE(RoiListLoad(loaded.get(), path.c_str()));
  ASSERT_EQ(RoiListGetCount(loaded.get()), 3u);
  EXPECT_EQ(loaded->GetRoi(1)->type, ERoiType::Rect);
  EXPECT_EQ(loaded->GetRoi(2)->type, ERoiType::Line);
  EXPECT_EQ(loaded->GetRoi(2)->points, list->GetRoi(2)->points);

  EXPECT_FALSE(RoiListLoad(loaded.get(), ToNarrow(scratch / L"missing.xml").c_str()));
  // The folders in this path don't exist, so the save has to report the failure.
  EXPECT_FALSE(RoiListSave(list.get(), ToNarrow(scratch / L"no/such/dir/list.xml").c_str()));
}

} // namespace
} // namespace qor::reduce
