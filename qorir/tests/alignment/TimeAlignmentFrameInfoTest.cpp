// The frame record of one side of the time alignment: what each refresh
// and reset changes and signals, and the text forms of times and stamps.

#include "qorir/alignment/TimeAlignmentFrameInfoModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <map>
#include <memory>
#include <string>

using qor::CDateTime;
using qor::file::FrameInfo;
using qor::ir::TimeAlignmentFrameInfoModel;

namespace {

// Every change signal of a record, counted by name.
class CSignalCounts
{
public:
  explicit CSignalCounts(TimeAlignmentFrameInfoModel* model)
  {
    using M = TimeAlignmentFrameInfoModel;
    Add(model, "hasPC", &M::hasPCTimestampChanged);
    Add(model, "hasTLStamp", &M::hasTLTimestampChanged);
    Add(model, "hasTLCounter", &M::hasTLFrameCounterChanged);
    Add(model, "hasCameraTime", &M::hasCameraTimeChanged);
    Add(model, "hasCameraCounter", &M::hasCameraFrameCounterChanged);
    Add(model, "frame", &M::frameNumberChanged);
    Add(model, "time", &M::timeChanged);
    Add(model, "pc", &M::pcTimestampChanged);
    Add(model, "tlStamp", &M::tlTimestampChanged);
    Add(model, "tlCounter", &M::tlFrameCounterChanged);
    Add(model, "cameraTime", &M::cameraTimeChanged);
    Add(model, "cameraCounter", &M::cameraFrameCounterChanged);
  }
  // The names that fired since the last call, with their counts.
  std::map<std::string, int> Take()
  {
    std::map<std::string, int> out;
    for (auto& [name, spy] : m_spies) {
      if (spy->count() > 0)
        out[name] = int(spy->count());
      spy->clear();
    }
    return out;
  }

private:
  template <class S>
  void Add(TimeAlignmentFrameInfoModel* model, const std::string& name, S signal)
  {
    m_spies[name] = std::make_unique<QSignalSpy>(model, signal);
  }
  std::map<std::string, std::unique_ptr<QSignalSpy>> m_spies;
};

CDateTime Irig(int day, int h, int m, int s, int ms, int us)
{
  return CDateTime(qor::SOrdinalDate(std::nullopt, day), qor::STimeOfDay(h, m, s, ms, us), CDateTime::Unknown);
}

FrameInfo Full()
{
  FrameInfo info;
  info.time = Irig(45, 13, 7, 21, 123, 456);
  info.pcTimestamp = 620000;
  info.cameraTime = Irig(45, 13, 7, 21, 200, 0);
  info.cameraFrameCounter = 77;
  info.tlFrameCounter = 1000;
  info.tlTimestamp = 864000000000; // one day
  return info;
}

using Counts = std::map<std::string, int>;

TEST(TimeAlignmentFrameInfo, RefreshesSignalOnlyWhatChanged)
{
  TimeAlignmentFrameInfoModel model;
  CSignalCounts signals(&model);

  model.setFrameInfo(Full(), 3);
  EXPECT_EQ(signals.Take(), (Counts{{"hasPC", 1}, {"hasTLStamp", 1}, {"hasTLCounter", 1}, {"hasCameraTime", 1},
                                    {"hasCameraCounter", 1}, {"frame", 1}, {"time", 1}, {"pc", 1}, {"tlStamp", 1},
                                    {"tlCounter", 1}, {"cameraTime", 1}, {"cameraCounter", 1}}));
  EXPECT_EQ(model.frameNumber(), 3u);
  EXPECT_EQ(model.timeString(), QStringLiteral("045:13:07:21.123456"));
  EXPECT_EQ(model.cameraTimeString(), QStringLiteral("045:13:07:21.200000"));
  EXPECT_EQ(model.tlTimestamp(), 864000000000u);
  EXPECT_EQ(model.tlTimestampString(), QStringLiteral("001:00:00:00.000000"));
  EXPECT_EQ(model.tlFrameCounter(), 1000u);
  EXPECT_EQ(model.cameraFrameCounter(), 77u);
  EXPECT_EQ(model.pcTimestamp(), 620000u);

  model.setFrameInfo(Full(), 3);
  EXPECT_TRUE(signals.Take().empty()) << "the same record twice";

  // A frame without the optional fields: counters and the computer's stamp
  // drop to 0, the transport-layer stamp and the camera time keep the
  // earlier frame's values behind their cleared flags.
  FrameInfo bare;
  bare.time = Full().time;
  model.setFrameInfo(bare, 3);
  EXPECT_EQ(signals.Take(), (Counts{{"hasPC", 1}, {"hasTLStamp", 1}, {"hasTLCounter", 1}, {"hasCameraTime", 1},
                                    {"hasCameraCounter", 1}, {"pc", 1}, {"tlCounter", 1}, {"cameraCounter", 1}}));
  EXPECT_EQ(model.pcTimestamp(), 0u);
  EXPECT_EQ(model.pcTimestampString(), QStringLiteral("000:00:00:00.000000"));
  EXPECT_EQ(model.tlTimestamp(), 864000000000u);
  EXPECT_EQ(model.tlTimestampString(), QStringLiteral("001:00:00:00.000000"));
  EXPECT_EQ(model.cameraTimeString(), QStringLiteral("045:13:07:21.200000"));
  EXPECT_EQ(model.tlFrameCounter(), 0u);
  EXPECT_FALSE(model.hasTLTimestamp());

  // The bare frame on a fresh record changes no stamp text.
  TimeAlignmentFrameInfoModel fresh;
  CSignalCounts freshSignals(&fresh);
  fresh.setFrameInfo(bare, 0);
  EXPECT_EQ(freshSignals.Take(), (Counts{{"time", 1}}));
  EXPECT_TRUE(fresh.pcTimestampString().isEmpty());
}

TEST(TimeAlignmentFrameInfo, ResetClearsFlagsFrameAndTimeOnly)
{
  TimeAlignmentFrameInfoModel model;
  CSignalCounts signals(&model);
  model.reset();
  EXPECT_TRUE(signals.Take().empty()) << "nothing to clear on a fresh record";

  model.setFrameInfo(Full(), 9);
  signals.Take();
  model.reset();
  EXPECT_EQ(signals.Take(), (Counts{{"hasPC", 1}, {"hasTLStamp", 1}, {"hasTLCounter", 1}, {"hasCameraTime", 1},
                                    {"hasCameraCounter", 1}, {"frame", 1}, {"time", 1}}));
  EXPECT_EQ(model.frameNumber(), 0u);
  EXPECT_TRUE(model.timeString().isEmpty());
  EXPECT_EQ(model.tlTimestamp(), 864000000000u);
  EXPECT_EQ(model.tlFrameCounter(), 1000u);
  EXPECT_EQ(model.cameraFrameCounter(), 77u);
  EXPECT_FALSE(model.tlTimestampString().isEmpty());
}

// A view shows the counters from these texts: a number there is exact only
// below 2^53, a counter may run to 2^64 - 1.
TEST(TimeAlignmentFrameInfo, CountersAsEveryDigit)
{
  const struct
  {
    uint64_t counter;
    const char* text;
  } cases[] = {{0, "0"}, {(uint64_t(1) << 53) + 1, "9007199254740993"}, {~uint64_t(0), "18446744073709551615"}};
  for (const auto& c : cases) {
    TimeAlignmentFrameInfoModel model;
    FrameInfo info;
    info.tlFrameCounter = c.counter;
    info.cameraFrameCounter = c.counter;
    model.setFrameInfo(info, 1);
    EXPECT_EQ(model.tlFrameCounterString().toStdString(), c.text);
    EXPECT_EQ(model.cameraFrameCounterString().toStdString(), c.text);
  }
}

TEST(TimeAlignmentFrameInfo, TextForms)
{
  struct SSpan
  {
    int64_t ticks;
    const char* text;
  };
  for (const SSpan& c : {SSpan{0, "000:00:00:00.000000"}, SSpan{623456780, "000:00:01:02.345678"},
                         SSpan{864000000000, "001:00:00:00.000000"}, SSpan{19, "000:00:00:00.000001"}})
    EXPECT_EQ(TimeAlignmentFrameInfoModel::SpanText(c.ticks), QString::fromLatin1(c.text)) << c.ticks;

  // A computer's stamp counts from 1601: a date, not a saturated day count.
  const int64_t stamp = CDateTime(qor::SDate(2024, 3, 14), qor::STimeOfDay(12, 0, 1, 2, 3), CDateTime::Utc).ToFileTime();
  EXPECT_EQ(TimeAlignmentFrameInfoModel::PcStampText(stamp), QStringLiteral("2024-03-14 12:00:01.002003"));
  EXPECT_EQ(TimeAlignmentFrameInfoModel::PcStampText(0), QStringLiteral("000:00:00:00.000000"));
  EXPECT_FALSE(TimeAlignmentFrameInfoModel::PcStampText(std::numeric_limits<int64_t>::max()).isEmpty());
  EXPECT_FALSE(TimeAlignmentFrameInfoModel::PcStampText(-5).isEmpty());
}

} // namespace
