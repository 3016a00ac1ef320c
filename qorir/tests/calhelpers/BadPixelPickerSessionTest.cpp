// A picking session over an in-memory reduce-object set: the copies taken at
// enable, the listed pixels, toggles across the addressed presets, and a
// discard that puts back exactly what was there; then the same requests run
// in order on a worker thread while the interface side lets go of the
// session.

#include "qorir/calhelpers/BadPixelPickerSession.h"

#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <gtest/gtest.h>

#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

namespace qor::ir {
namespace {

using reduce::CCorrectionReduceObject;
using reduce::CReduceObjectSet;
using reduce::CSourceInfoReduceObject;
using Infos = std::vector<SBadPixelInfo>;

constexpr uint16_t kWidth = 6;
constexpr uint16_t kHeight = 4;

void AddSource(CReduceObjectSet& set, uint16_t width, uint16_t height)
{
  auto source = std::make_shared<CSourceInfoReduceObject>();
  source->width = width;
  source->height = height;
  set.Add(source);
}

// A record with gain and bad-pixel maps and the given pixels bad.
std::shared_ptr<CCorrectionReduceObject> AddRecord(CReduceObjectSet& set, int preset,
                                                   std::initializer_list<int> badPixels)
{
  auto record = std::make_shared<CCorrectionReduceObject>();
  record->AllocateMaps(kWidth, kHeight, preset,
                       CCorrectionReduceObject::GainFlag | CCorrectionReduceObject::BadPixelFlag);
  record->valid = true;
  record->gainMap[3] = 1.5f;
  for (int p : badPixels)
    record->badPixelMap[static_cast<std::size_t>(p)] = 1;
  set.Add(record);
  return record;
}

std::shared_ptr<CCorrectionReduceObject> Record(const CReduceObjectSet& set, int preset)
{
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    auto record = std::dynamic_pointer_cast<CCorrectionReduceObject>(set.At(i));
    if (record != nullptr && record->preset == preset)
      return record;
  }
  return nullptr;
}

int RecordCount(const CReduceObjectSet& set)
{
  int count = 0;
  for (std::size_t i = 0; i < set.GetCount(); ++i)
    count += set.At(i)->GetTypeId() == CCorrectionReduceObject::ClassTypeId ? 1 : 0;
  return count;
}

TEST(BadPixelPickerSession, AddressesPresetsBySelector)
{
  EXPECT_EQ(CBadPixelPickerSession::AddressedPresets(-1, 0x25), 0x25);
  EXPECT_EQ(CBadPixelPickerSession::AddressedPresets(-2, 0x03), 0x03);
  EXPECT_EQ(CBadPixelPickerSession::AddressedPresets(3, 0x00), 0x08);
  EXPECT_EQ(CBadPixelPickerSession::AddressedPresets(8, 0xFF), 0x00);
  EXPECT_EQ(CBadPixelPickerSession::AddressedPresets(-3, 0xFF), 0x00);
}

TEST(BadPixelPickerSession, EditsAcrossPresetsAndDiscardsExactly)
{
  CReduceObjectSet set;
  AddSource(set, kWidth, kHeight);
  const auto original = AddRecord(set, 0, {7, 20});
  const CCorrectionReduceObject before = *original;
  AddRecord(set, 5, {}); // not addressed: never touched

  CBadPixelPickerSession session;
  // Presets 0 and 2 under "all": preset 2 had no record and gets an empty one.
  EXPECT_EQ(session.Enable(set, -1, 0x05), (Infos{{1, 1, true}, {2, 3, true}}));
  ASSERT_NE(Record(set, 2), nullptr);
  EXPECT_TRUE(Record(set, 2)->valid);
  EXPECT_EQ(Record(set, 2)->mapFlags, CCorrectionReduceObject::BadPixelFlag);
  EXPECT_TRUE(session.Enable(set, -1, 0x05).empty()); // once per session

  // A partial pixel becomes bad in both, then good in both.
  session.Toggle(set, 1, 1, true);
  EXPECT_EQ(Record(set, 2)->badPixelMap[7], 1);
  EXPECT_NE(Record(set, 2)->GetReplacementMap()[7], 7u);
  session.Toggle(set, 1, 1, false);
  EXPECT_EQ(Record(set, 0)->badPixelMap[7], 0);
  EXPECT_EQ(Record(set, 0)->GetReplacementMap()[7], 7u);
  session.Toggle(set, 0, 0, true);
  session.Toggle(set, kWidth, 0, true); // outside: nothing
  session.Toggle(set, 0, -1, true);

  session.Discard(set);
  EXPECT_TRUE(session.IsFinished());
  const auto restored = Record(set, 0);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored, original);
  EXPECT_EQ(restored->badPixelMap, before.badPixelMap);
  EXPECT_EQ(restored->gainMap, before.gainMap);
  EXPECT_EQ(restored->GetReplacementMap(), before.GetReplacementMap());
  EXPECT_EQ(restored->mapFlags, before.mapFlags);
  EXPECT_EQ(Record(set, 2), nullptr);
  EXPECT_EQ(RecordCount(set), 2);

  // A finished session ignores late requests.
  session.Toggle(set, 0, 0, true);
  session.Discard(set);
  EXPECT_EQ(Record(set, 0)->badPixelMap[0], 0);
  EXPECT_EQ(RecordCount(set), 2);
}

TEST(BadPixelPickerSession, SinglePresetsAndEmptyImages)
{
  {
    CReduceObjectSet set;
    AddSource(set, kWidth, kHeight);
    AddRecord(set, 1, {0, 23});
    CBadPixelPickerSession session;
    EXPECT_EQ(session.Enable(set, 1, 0x00), (Infos{{0, 0, false}, {5, 3, false}}));
    session.Finish();
    session.Toggle(set, 0, 0, false); // accepted: no further edits
    EXPECT_EQ(Record(set, 1)->badPixelMap[0], 1);
  }
  {
    // No preset addressed: an empty list and nothing to edit or restore.
    CReduceObjectSet set;
    AddSource(set, kWidth, kHeight);
    CBadPixelPickerSession session;
    EXPECT_TRUE(session.Enable(set, -1, 0x00).empty());
    session.Toggle(set, 1, 1, true);
    session.Discard(set);
    EXPECT_EQ(RecordCount(set), 0);
  }
  {
    // A record without a bad-pixel map gets one for picking and loses it
    // again on discard; its other maps stay.
    CReduceObjectSet set;
    AddSource(set, kWidth, kHeight);
    auto gainOnly = std::make_shared<CCorrectionReduceObject>();
    gainOnly->AllocateMaps(kWidth, kHeight, 4, CCorrectionReduceObject::GainFlag);
    gainOnly->gainMap[2] = 2.0f;
    set.Add(gainOnly);
    CBadPixelPickerSession session;
    EXPECT_TRUE(session.Enable(set, 4, 0).empty());
    EXPECT_TRUE(gainOnly->valid);
    session.Toggle(set, 2, 0, true);
    EXPECT_EQ(gainOnly->badPixelMap[2], 1);
    session.Discard(set);
    EXPECT_EQ(Record(set, 4), gainOnly);
    EXPECT_EQ(gainOnly->mapFlags, CCorrectionReduceObject::GainFlag);
    EXPECT_FALSE(gainOnly->valid);
    EXPECT_TRUE(gainOnly->badPixelMap.empty());
    EXPECT_TRUE(gainOnly->GetReplacementMap().empty());
    EXPECT_EQ(gainOnly->gainMap[2], 2.0f);
  }
  {
    // An image of no pixels: nothing is created.
    CReduceObjectSet set;
    AddSource(set, 0, kHeight);
    CBadPixelPickerSession session;
    EXPECT_TRUE(session.Enable(set, -1, 0xFF).empty());
    EXPECT_EQ(RecordCount(set), 0);
  }
  {
    // A record whose map does not fit the image starts over at its size;
    // discard brings the old one back.
    CReduceObjectSet set;
    AddSource(set, kWidth, kHeight);
    auto odd = std::make_shared<CCorrectionReduceObject>();
    odd->AllocateMaps(3, 3, 0, CCorrectionReduceObject::BadPixelFlag);
    odd->badPixelMap[4] = 1;
    set.Add(odd);
    CBadPixelPickerSession session;
    EXPECT_TRUE(session.Enable(set, 0, 0).empty());
    EXPECT_EQ(Record(set, 0)->badPixelMap.size(), std::size_t{kWidth} * kHeight);
    session.Toggle(set, 5, 3, true);
    session.Discard(set);
    EXPECT_EQ(Record(set, 0)->width, 3u);
    EXPECT_EQ(Record(set, 0)->badPixelMap[4], 1);
  }
}

TEST(BadPixelPickerSession, NeverLosesMapsItDoesNotEdit)
{
  using C = CCorrectionReduceObject;
  struct SCase
  {
    const char* what;
    uint32_t width;     // of the record's maps
    uint8_t flags;      // maps allocated
    std::size_t badMap; // size of the bad-pixel map left (npos: as allocated)
    bool picked;        // the preset takes part
  };
  const SCase cases[] = {
      {"gain and offset that fit, no bad-pixel map", kWidth, C::GainFlag | C::OffsetFlag, std::size_t(-1), true},
      {"gain that fits, a broken bad-pixel map", kWidth, C::GainFlag | C::BadPixelFlag, 5, true},
      {"gain and bad pixels of another size", 3, C::GainFlag | C::BadPixelFlag, std::size_t(-1), false},
      {"offset of another size", 3, C::OffsetFlag, std::size_t(-1), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool accept : {true, false}) {
      CReduceObjectSet set;
      AddSource(set, kWidth, kHeight);
      auto record = std::make_shared<C>();
      record->AllocateMaps(c.width, kHeight, 2, c.flags);
      if (!record->gainMap.empty())
        record->gainMap[1] = 3.0f;
      if (!record->offsetMap.empty())
        record->offsetMap[1] = -7;
      if (c.badMap != std::size_t(-1))
        record->badPixelMap.resize(c.badMap, 1);
      set.Add(record);
      const C before = *record;

      CBadPixelPickerSession session;
      EXPECT_TRUE(session.Enable(set, 2, 0).empty());
      EXPECT_EQ(session.Presets(), c.picked ? 0x04 : 0x00);
      session.Toggle(set, 1, 0, true);
      if (accept)
        session.Finish();
      else
        session.Discard(set);

      ASSERT_EQ(Record(set, 2), record);
      EXPECT_EQ(record->gainMap, before.gainMap);
      EXPECT_EQ(record->offsetMap, before.offsetMap);
      EXPECT_EQ(record->width, before.width);
      if (accept && c.picked) {
        EXPECT_EQ(record->mapFlags, before.mapFlags | C::BadPixelFlag);
        ASSERT_EQ(record->badPixelMap.size(), std::size_t{kWidth} * kHeight);
        EXPECT_EQ(record->badPixelMap[1], 1);
      } else {
        EXPECT_EQ(record->mapFlags, before.mapFlags);
        EXPECT_EQ(record->badPixelMap, before.badPixelMap);
        EXPECT_EQ(record->GetReplacementMap(), before.GetReplacementMap());
        EXPECT_EQ(record->valid, before.valid);
      }
    }
  }
}

TEST(BadPixelPickerSession, ListsPartialPixelsOverManyMaps)
{
  const std::vector<uint8_t> a = {1, 0, 2, 0, 1, 1};
  const std::vector<uint8_t> b = {1, 0, 0, 0, 0, 1};
  const std::vector<uint8_t> c = {3, 0, 0, 1, 1, 1};
  EXPECT_EQ(CBadPixelPickerSession::ListBadPixels({a.data(), b.data(), c.data()}, 3, 2),
            (Infos{{0, 0, false}, {2, 0, true}, {0, 1, true}, {1, 1, true}, {2, 1, false}}));
  EXPECT_TRUE(CBadPixelPickerSession::ListBadPixels({}, 3, 2).empty());

  // Rows of whole words and a tail, with every kind of non-zero byte.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> value(0, 7);
  const uint8_t bytes[] = {0, 0, 0, 0, 1, 0x80, 0x7F, 0xFF};
  const uint32_t width = 37;
  const uint32_t height = 5;
  std::vector<std::vector<uint8_t>> maps(3, std::vector<uint8_t>(width * height));
  std::vector<const uint8_t*> pointers;
  for (auto& map : maps) {
    for (uint8_t& b : map)
      b = bytes[value(random)];
    pointers.push_back(map.data());
  }
  Infos expected;
  for (uint32_t p = 0; p < width * height; ++p) {
    const int count = (maps[0][p] != 0) + (maps[1][p] != 0) + (maps[2][p] != 0);
    if (count != 0)
      expected.push_back({static_cast<int32_t>(p % width), static_cast<int32_t>(p / width), count != 3});
  }
  EXPECT_EQ(CBadPixelPickerSession::ListBadPixels(pointers, width, height), expected);
}

// A worker thread that runs posted requests in posting order, the way a
// document's worker runs its never-merged requests. Its queue is guarded by a
// standard mutex, which the thread sanitizer sees.
class CRequestWorker
{
public:
  CRequestWorker() : m_thread(QThread::create([this] { Run(); })) { m_thread->start(); }
  ~CRequestWorker()
  {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    m_thread->wait();
  }

  void Post(std::function<void()> request)
  {
    {
      std::lock_guard lock(m_mutex);
      m_queue.push_back(std::move(request));
    }
    m_wake.notify_all();
  }

  // Waits until every request posted so far has run.
  void Drain()
  {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_queue.empty() && !m_running; });
  }

private:
  void Run()
  {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
      if (m_queue.empty())
        return;
      std::function<void()> request = std::move(m_queue.front());
      m_queue.pop_front();
      m_running = true;
      lock.unlock();
      request();
      request = nullptr; // what it captured goes on this thread
      lock.lock();
      m_running = false;
      m_wake.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_queue;
  bool m_running = false;
  bool m_stop = false;
  std::unique_ptr<QThread> m_thread;
};

// The session's requests on the worker thread, which alone touches the set;
// the interface side lets go of the session while requests are still queued,
// as a picker model being destroyed does, and posts more after a discard.
TEST(BadPixelPickerSession, RequestsOnAWorkerThreadOutliveTheirPoster)
{
  CReduceObjectSet set;
  AddSource(set, kWidth, kHeight);
  AddRecord(set, 0, {3});
  Infos listed;
  uint8_t restored = 0;
  int records = 0;
  {
    CRequestWorker worker;
    {
      auto session = std::make_shared<CBadPixelPickerSession>();
      worker.Post([session, &set, &listed] { listed = session->Enable(set, -1, 0x03); });
      for (int i = 0; i < 50; ++i)
        worker.Post([session, &set, i] { session->Toggle(set, i % kWidth, 0, (i / kWidth) % 2 == 0); });
      worker.Post([session, &set] { session->Discard(set); });
      worker.Post([session, &set] { session->Toggle(set, 3, 0, false); }); // after the discard: ignored
    } // the poster lets go here
    worker.Post([&] {
      restored = Record(set, 0)->badPixelMap[3];
      records = RecordCount(set);
    });
    worker.Drain();
  }
  EXPECT_EQ(listed, (Infos{{3, 0, true}}));
  EXPECT_EQ(restored, 1); // the record as it was before picking
  EXPECT_EQ(records, 1);  // preset 1 had none and has none again
}

} // namespace
} // namespace qor::ir
