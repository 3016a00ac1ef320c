/*
 * Checks the frame searches of a session with tables of cases. Each table belongs to one
 * recording, described by the preset of each frame, and RunSearch turns a row into the matching
 * call and compares its outcome. A selector of 0 or more asks for that preset, -1 for any frame,
 * -2 for a superframe and -3 for a complete preset cycle. The tables pay special attention to why
 * a search failed: the end flag is set when the recording is exhausted, and stays clear when the
 * steps ran out.
 */
#include "core/file/ImagerSession.h"

#include "core/tests/file/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qor::file {
namespace {

using test::CSessionRecording;

// Adds one frame for each entry of framePresets. The frames share the same pixel values, since the
// searches are judged by preset and position alone; presets is the list the recording declares.
std::shared_ptr<CSessionRecording> MakeRecording(const std::vector<uint8_t>& framePresets,
                                                 const std::vector<uint8_t>& presets)
{
  auto r = std::make_shared<CSessionRecording>();
  r->presets = presets;
  for (uint8_t p : framePresets)
    r->AddRamp(p, 0, 1);
  return r;
}

// Names the search function a case calls. First and Last take no start frame, so the from value of
// their rows is ignored.
enum class ESearch
{
  First,
  Last,
  Next,
  Previous,
  Nearest,
};

// One search with its expected outcome. The index counts only when found is true, and maxSteps
// limits how many candidates are tried after the first one.
struct SCase
{
  const char* name;
  ESearch search;
  uint32_t from;
  int32_t selector;
  uint32_t maxSteps;
  bool found;
  uint32_t index; // when found
  bool end;
};

void RunSearch(CImagerSession& session, const SCase& c)
{
  SCOPED_TRACE(c.name);
  // An index of 12345 exists in none of the recordings, so a search that reports success without
  // writing its result is noticed.
  uint32_t index = 12345;
  bool end = false;
  bool found = false;
  switch (c.search) {
  case ESearch::First:
    found = session.FindFirstFrame(c.selector, index, end, c.maxSteps);
    break;
  case ESearch::Last:
    found = session.FindLastFrame(c.selector, index, end, c.maxSteps);
    break;
  case ESearch::Next:
    found = session.FindNextFrame(c.from, c.selector, index, end, c.maxSteps);
    break;
  case ESearch::Previous:
    found = session.FindPreviousFrame(c.from, c.selector, index, end, c.maxSteps);
    break;
  case ESearch::Nearest:
    // This search has no end flag. The local one stays false, which is why the rows for Nearest
    // expect false even where nothing is found.
    found = session.FindNearestFrame(c.from, c.selector, index, c.maxSteps);
    break;
  }
  EXPECT_EQ(found, c.found);
  if (c.found) {
    EXPECT_EQ(index, c.index);
  }
  EXPECT_EQ(end, c.end);
}

TEST(ImagerSessionSearch, TwoPresetRecording)
{
  // Presets 0,1,0,1,0,1,1,0 (frame 6 breaks the cycle).
  CImagerSession session;
  ASSERT_TRUE(session.AttachFile(MakeRecording({0, 1, 0, 1, 0, 1, 1, 0}, {0, 1})));
  // Complete cycles, preset 0 followed by 1, start at frames 0, 2 and 4; frame 6 has preset 1 and
  // frame 7 has no successor. A superframe step moves by the number of presets, here 2, whatever
  // the frames hold. A start beyond the end, such as 40, counts from frame 7. The cycle nearest to
  // 7 is three frames away at 4, so two steps don't reach it.
  const SCase cases[] = {
      {"next of preset 1", ESearch::Next, 4, 1, 10, true, 5, false},
      {"previous of preset 1", ESearch::Previous, 4, 1, 10, true, 3, false},
      {"nearest: the lower wins at equal distance", ESearch::Nearest, 4, 1, 10, true, 3, false},
      {"nearest: the frame itself", ESearch::Nearest, 5, 1, 0, true, 5, false},
      {"nearest beyond the end", ESearch::Nearest, 40, -1, 0, true, 7, false},
      {"one candidate only", ESearch::Next, 0, 0, 0, false, 0, false},
      {"next any frame at the end", ESearch::Next, 7, -1, 10, false, 0, true},
      {"next any frame", ESearch::Next, 2, -1, 0, true, 3, false},
      {"previous from frame 0", ESearch::Previous, 0, -1, 10, false, 0, true},
      {"previous any frame", ESearch::Previous, 5, -1, 0, true, 4, false},
      {"first of preset 1", ESearch::First, 0, 1, 10, true, 1, false},
      {"first of a preset never used", ESearch::First, 0, 5, 100, false, 0, true},
      {"first of a preset, steps run out", ESearch::First, 0, 5, 3, false, 0, false},
      {"last of preset 0", ESearch::Last, 0, 0, 10, true, 7, false},
      {"last any frame", ESearch::Last, 0, -1, 0, true, 7, false},
      {"first cycle", ESearch::First, 0, -3, 10, true, 0, false},
      {"next cycle skips the broken one", ESearch::Next, 4, -3, 10, false, 0, true},
      {"previous cycle", ESearch::Previous, 7, -3, 10, true, 4, false},
      {"last cycle", ESearch::Last, 0, -3, 10, true, 4, false},
      {"nearest cycle", ESearch::Nearest, 6, -3, 10, true, 4, false},
      {"nearest cycle within the steps", ESearch::Nearest, 7, -3, 2, false, 0, false},
      {"next superframe", ESearch::Next, 0, -2, 0, true, 2, false},
      {"previous superframe", ESearch::Previous, 4, -2, 0, true, 2, false},
      {"nearest superframe start", ESearch::Nearest, 3, -2, 0, true, 2, false},
      {"last superframe", ESearch::Last, 0, -2, 0, true, 7, false},
      {"first superframe", ESearch::First, 0, -2, 0, true, 0, false},
      {"unknown selector", ESearch::Next, 0, -4, 10, false, 0, false},
  };
  for (const SCase& c : cases)
    RunSearch(session, c);
}

TEST(ImagerSessionSearch, SinglePresetAndEmptyRecordings)
{
  {
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(MakeRecording({0, 0, 0}, {0})));
    // With a single preset every frame is a complete cycle by itself, so the nearest cycle to
    // frame 9 is simply the last frame, 2.
    const SCase cases[] = {
        {"first cycle", ESearch::First, 0, -3, 10, true, 0, false},
        {"nearest cycle", ESearch::Nearest, 9, -3, 10, true, 2, false},
        {"next of preset 0", ESearch::Next, 1, 0, 10, true, 2, false},
        {"previous of preset 0", ESearch::Previous, 1, 0, 10, true, 0, false},
    };
    for (const SCase& c : cases)
      RunSearch(session, c);
  }
  {
    CImagerSession session;
    ASSERT_TRUE(session.AttachFile(MakeRecording({}, {0})));
    // In an empty recording First and Last report the end at once, while Nearest can only report
    // that it found nothing.
    const SCase cases[] = {
        {"first", ESearch::First, 0, -1, 10, false, 0, true},
        {"last", ESearch::Last, 0, 0, 10, false, 0, true},
        {"nearest", ESearch::Nearest, 3, -1, 10, false, 0, false},
    };
    for (const SCase& c : cases)
      RunSearch(session, c);
  }
  CImagerSession closed;
  uint32_t index = 0;
  bool end = false;
  // Without an attached recording the searches fail as well, whichever selector is used.
  EXPECT_FALSE(closed.FindFirstFrame(-1, index, end, 0));
  EXPECT_FALSE(closed.FindNearestFrame(0, -1, index, 0));
}

} // namespace
} // namespace qor::file
