/*
 * Checks custom scales: tables of breakpoints that map a pixel value to one of 256 palette indexes
 * and can be written to and read from a small XML file. The mapping tests compare the production
 * search with the plain search in RefScaleIndex, over ordered, repeated and falling tables. The
 * file tests go through Written and STextFile, so text from the writer or made by hand is fed to
 * the reader from memory. A refused file must leave the caller's table unchanged, and many tests
 * therefore start from a known ramp.
 */
#include "core/render/CustomScale.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/kernels/scale/ScaleTableKernels.h"
#include "core/tests/render/RenderReference.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdlib.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace qor::ir {
namespace {

using namespace test;

// Entry k is start + step * k. With the defaults each breakpoint equals its own position, so
// expected indexes can be read directly from the values.
TScaleTable Ramp(double start = 0.0, double step = 1.0)
{
  TScaleTable t;
  for (uint32_t k = 0; k < kScaleTableSize; ++k)
    t[k] = start + step * k;
  return t;
}

// A memory file holding text, read from its start.
struct STextFile
{
  CMemFile file;
  explicit STextFile(const std::string& text)
  {
    file.WriteBytes(text.data(), uint32_t(text.size()));
    // Writing leaves the position at the end, so without this step the reader would find no text.
    file.Seek(0, IFile::SeekBegin);
  }
};

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns a
// string. After a failed write the caller still gets whatever reached the file.
std::string Written(const TScaleTable& table)
{
  CMemFile file;
  EXPECT_TRUE(WriteCustomScale(table, &file));
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

TEST(CustomScaleTest, IndexesOfTheRamp)
{
  const TScaleTable t = Ramp();
  // Each case is a value, its index and its counter. An interval includes its upper breakpoint but
  // not its lower one, so 10.5 gives index 10 and 10.0 gives 9. The first interval also takes its
  // own start. Inside the table the counter is index + 1; counter 0 is for values below it and 257
  // for values above it. NaN goes to the first interval.
  const std::tuple<double, uint8_t, uint32_t> cases[] = {
      {10.5, 10, 11}, {10.0, 9, 10}, {0.0, 0, 1}, {256.0, 255, 256}, {-3.0, 0, 0}, {300.0, 255, 257}, {NAN, 0, 1}};
  for (const auto& [v, index, counter] : cases) {
    EXPECT_EQ(ScaleTableIndex(t.data(), v), index) << v;
    uint32_t c = 99;
    RefScaleIndex(t.data(), v, &c);
    EXPECT_EQ(c, counter) << v;
  }
  // These conversions work with fractional positions and are not clamped at the ends: on the ramp
  // -2 stays -2 and 258 stays 258.
  EXPECT_EQ(ScaleValueToIndex(10.25, t), 10.25);
  EXPECT_EQ(ScaleIndexToValue(10.25, t), 10.25);
  EXPECT_EQ(ScaleIndexToValue(-2.0, t), -2.0);
  EXPECT_EQ(ScaleValueToIndex(258.0, t), 258.0);
  EXPECT_EQ(ScaleIndexToValue(256.0, t), 256.0);
  // A breakpoint shared by two intervals belongs to the first; a value in
  // a zero-width first interval gives its start.
  TScaleTable flat = t;
  flat[11] = 10.0;
  // Breakpoints 10 and 11 are now both 10. The value closes interval 9, so the position is 10 and
  // not 11.
  EXPECT_EQ(ScaleValueToIndex(10.0, flat), 10.0);
  flat[1] = 0.0;
  EXPECT_EQ(ScaleValueToIndex(0.0, flat), 0.0);
}

// Tables that are ascending, with runs of equal breakpoints (a locked scale
// of a sparse frame), and falling in places: the search ends early where
// its state stops changing, with the result of all 128 rounds.
TEST(CustomScaleTest, SearchMatchesAllRounds)
{
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> d(-10.0, 300.0);
  std::vector<TScaleTable> tables{Ramp(), Ramp(-100, 0.5)};
  TScaleTable runs = Ramp();
  // Gives runs of 17 equal entries: 0 for k = 0 to 16, then 17 for k = 17 to 33, and so on.
  for (uint32_t k = 0; k < kScaleTableSize; ++k)
    runs[k] = std::floor(k / 17.0) * 17.0;
  tables.push_back(runs);
  TScaleTable wild;
  for (double& v : wild)
    v = d(rng);
  tables.push_back(wild);
  for (const TScaleTable& t : tables) {
    for (int i = 0; i < 20000; ++i) {
      // The first 300 values are the whole numbers from -20 to 279, which hit breakpoints of the
      // ramps exactly; random values rarely would.
      const double v = i < 300 ? double(i) - 20.0 : d(rng);
      ASSERT_EQ(ScaleTableIndex(t.data(), v), RefScaleIndex(t.data(), v)) << v;
    }
    for (double v : t)
      ASSERT_EQ(ScaleTableIndex(t.data(), v), RefScaleIndex(t.data(), v)) << v;
  }
}

template <class T>
class CustomScaleTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(CustomScaleTyped, RenderTypes);

TYPED_TEST(CustomScaleTyped, FramesMapThroughTheTable)
{
  using T = TypeParam;
  // A ramp; runs of equal breakpoints with infinite ends; a falling table.
  TScaleTable runs;
  // Nine entries share each value: -300 for k up to 8, then -277, up to 344 at the end. The
  // infinite ends set below mean that no finite pixel lies outside this table.
  for (uint32_t k = 0; k < kScaleTableSize; ++k)
    runs[k] = std::floor(k / 9.0) * 23.0 - 300.0;
  runs[0] = -INFINITY;
  runs[256] = INFINITY;
  TScaleTable falling = Ramp(-200.0, 2.5);
  // Swaps the values -100 and 25, so the table still rises except around these two entries.
  std::swap(falling[40], falling[90]);
  for (const TScaleTable& t : {Ramp(-200.0, 2.5), runs, falling})
  // Below and above the lookup threshold of the 8- and 16-bit types.
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{37, 11}, {400, 300}}) {
    // The two sizes give 407 and 120000 pixels, and the width doubles as the seed, so each size
    // has its own random values.
    const std::vector<T> f = RandomFrame<T>(w, h, -400.0, 700.0, w, true);
    const std::vector<float> values = ValueList(-300.0, 600.0);
    std::vector<uint8_t> out(f.size(), 0xCD), indexes;
    TScaleTable copy{};
    std::array<int32_t, 258> counts;
    counts.fill(55); // a second call keeps no counts of the first
    for (int round = 0; round < 2; ++round)
      ASSERT_TRUE(BuildCustomScaleIndexes(t, out.data(), TypedPointer{const_cast<T*>(f.data()), kElementTypeOf<T>},
                                          w, h, values, indexes, &copy, counts.data()));
    std::array<int32_t, 258> want{};
    for (std::size_t i = 0; i < f.size(); ++i) {
      uint32_t c;
      // The expected index comes from the pixel widened to double. The same call names the
      // counter, and the 258 expected counts are built from these.
      ASSERT_EQ(out[i], RefScaleIndex(t.data(), double(f[i]), &c)) << i;
      ++want[c];
    }
    EXPECT_EQ(counts, want);
    ASSERT_EQ(indexes.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(indexes[i], RefScaleIndex(t.data(), double(values[i])));
    EXPECT_EQ(copy, t);
  }
}

TEST(CustomScaleTest, CountsOnlyWithATableOutAndNothingForOtherTypes)
{
  const TScaleTable t = Ramp();
  const std::vector<uint16_t> f{1, 2, 3, 4};
  std::vector<uint8_t> out(4, 0xCD), indexes;
  std::array<int32_t, 258> counts;
  counts.fill(-1);
  ASSERT_TRUE(BuildCustomScaleIndexes(t, out.data(), TypedPointer{const_cast<uint16_t*>(f.data()), EElementType::UInt16},
                                      2, 2, {}, indexes, nullptr, counts.data()));
  // Each pixel lies exactly on a breakpoint and so belongs to the interval it closes: 1 gives 0
  // and 4 gives 3.
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 1, 2, 3}));
  // A counter buffer was passed, but without a table output it is left alone.
  EXPECT_EQ(counts[0], -1);
  out.assign(4, 0xCD);
  TScaleTable copy{};
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24, EElementType::none}) {
    EXPECT_FALSE(BuildCustomScaleIndexes(t, out.data(), TypedPointer{const_cast<uint16_t*>(f.data()), type}, 2, 2,
                                         {1.0f}, indexes, &copy, counts.data()));
  }
  EXPECT_EQ(out, std::vector<uint8_t>(4, 0xCD));
  // A copied ramp would show 5 here, so the 0 proves that a refused call does not fill the table
  // output.
  EXPECT_EQ(copy[5], 0.0);
  EXPECT_TRUE(indexes.empty());
}

TEST(CustomScaleTest, FileFormat)
{
  // Line k of the file stores entries k and k + 1 as min and max, so an inner breakpoint is
  // written twice. Here entries 2 and 3 are 27 and 28, which the fourth line shows.
  TScaleTable t = Ramp(25.0);
  t[0] = -1.0;
  t[1] = 0.0;
  const std::string text = Written(t);
  std::vector<std::string> lines;
  // Splits at CR LF and fails if text is left over without a line end, so the last line must be
  // terminated as well.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // One opening line, 256 intervals and one closing line.
  ASSERT_EQ(lines.size(), 258u);
  EXPECT_EQ(lines[0], "<CUSTOMSCALE version=\"1.0\">");
  EXPECT_EQ(lines[1], "\t<INDEX value=\"0\" min=\"-1.000000e+00\" max=\"0.000000e+00\" />");
  EXPECT_EQ(lines[3], "\t<INDEX value=\"2\" min=\"2.700000e+01\" max=\"2.800000e+01\" />");
  EXPECT_EQ(lines[257], "</CUSTOMSCALE>");
}

TEST(CustomScaleTest, RoundTripKeepsSevenDigits)
{
  TScaleTable t = Ramp(1200.0);
  // Six decimals in exponent form keep seven digits: 1234.56789 is stored as 1.234568e+03 and
  // comes back as 1234.568.
  t[35] = 1234.56789;
  TScaleTable back = Ramp(-5.0);
  STextFile file(Written(t));
  ASSERT_TRUE(ReadCustomScale(back, &file.file));
  EXPECT_EQ(back[0], 1200.0);
  EXPECT_EQ(back[35], 1234.568);
  EXPECT_EQ(back[256], 1456.0);

  // Through files on the disk.
  std::string dir = std::filesystem::temp_directory_path().string() + "/qor-scale-XXXXXX";
  // mkdtemp replaces the X characters in place and creates the folder, so dir holds the real name
  // from here on.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::wstring path = ToWide(dir + "/scale.xml");
  // These breakpoints are multiples of 0.5 with at most three digits, so the text form loses
  // nothing and the tables can be compared exactly.
  t = Ramp(-40.0, 0.5);
  ASSERT_TRUE(SaveCustomScale(t, path));
  back = Ramp();
  ASSERT_TRUE(LoadCustomScale(back, path));
  EXPECT_EQ(back, t);
  // A failed save leaves the file that was there.
  TScaleTable broken = t;
  // NaN is refused when writing, so this save must fail without touching the good file already at
  // the path.
  broken[3] = NAN;
  EXPECT_FALSE(SaveCustomScale(broken, path));
  ASSERT_TRUE(LoadCustomScale(back, path));
  EXPECT_EQ(back, t);
  EXPECT_FALSE(LoadCustomScale(back, ToWide(dir + "/missing.xml")));
  EXPECT_FALSE(SaveCustomScale(t, ToWide(dir + "/no/such/folder/scale.xml")));
  std::filesystem::remove_all(dir);
}

// Files that must be refused leave the table as it was.
TEST(CustomScaleTest, BadFilesLeaveTheTable)
{
  const auto entry = [](const char* value, const char* min, const char* max) {
    return std::string("\t<INDEX value=\"") + value + "\" min=\"" + min + "\" max=\"" + max + "\" />\r\n";
  };
  const std::string head = "<CUSTOMSCALE version=\"1.0\">\r\n";
  const std::string tail = "</CUSTOMSCALE>\r\n";
  // The version must be the exact text 1.0, so 1.00 and 1 are both refused. Further cases cover
  // numbers that overflow, are not finite, are empty or are missing. In the last case two good
  // entries come before a bad one: a reader that stored entries as it went would have changed t[2]
  // and t[3] by then.
  const std::string bad[] = {
      "<CUSTOMSCALE version=\"1.00\">\r\n" + entry("0", "1", "2") + tail,
      "<CUSTOMSCALE version=\"1\" />\r\n",
      "<CUSTOMSCALE />\r\n",
      "<OTHERSCALE version=\"1.0\" />\r\n",
      "<CUSTOMSCALE version=\"1.0\">\r\n",
      head + entry("0", "-1e400", "2") + tail,
      head + entry("0", "nan", "2") + tail,
      head + entry("0", "inf", "2") + tail,
      head + entry("x", "1", "2") + tail,
      head + entry("99999999999", "1", "2") + tail,
      head + entry("0", "", "2") + tail,
      head + "\t<INDEX value=\"1\" min=\"3\" />\r\n" + tail,
      head + entry("2", "1", "3") + entry("3", "7", "8") + entry("4", "junk", "9") + tail,
  };
  for (const std::string& text : bad) {
    TScaleTable t = Ramp();
    STextFile file(text);
    EXPECT_FALSE(ReadCustomScale(t, &file.file)) << text;
    EXPECT_EQ(t, Ramp()) << text;
  }
  // A file larger than the cap is not even parsed.
  TScaleTable t = Ramp();
  // Only the size can refuse this file, since the same opening and closing lines without the
  // padding are accepted.
  STextFile large(head + std::string(kMaxCustomScaleFileBytes, ' ') + tail);
  EXPECT_FALSE(ReadCustomScale(t, &large.file));
  EXPECT_FALSE(ReadCustomScale(t, nullptr));
}

TEST(CustomScaleTest, AcceptedFiles)
{
  const std::string head = "<CUSTOMSCALE version=\"1.0\">\r\n";
  const std::string tail = "</CUSTOMSCALE>\r\n";
  // No INDEX element: read, nothing changes.
  TScaleTable t = Ramp();
  STextFile none(head + tail);
  EXPECT_TRUE(ReadCustomScale(t, &none.file));
  EXPECT_EQ(t, Ramp());
  // Indexes outside 0 .. 255 are ignored; 255 also sets t[256]; white space,
  // signs and trailing characters around numbers are taken.
  STextFile some(head + "\t<INDEX value=\"300\" min=\"-50\" max=\"0\" />\r\n" +
                 "\t<INDEX value=\"-1\" min=\"-50\" max=\"0\" />\r\n" +
                 "\t<INDEX value=\" +5kg\" min=\" 5.5e0x\" max=\"-1\" />\r\n" +
                 "\t<INDEX value=\"255\" min=\"255\" max=\"+400\" />\r\n" + tail);
  EXPECT_TRUE(ReadCustomScale(t, &some.file));
  TScaleTable want = Ramp();
  // The entry for 5 also has max="-1", yet entry 6 keeps its value: max is used only for index
  // 255, where it sets the final breakpoint. An inner breakpoint is taken from the min of its own
  // line.
  want[5] = 5.5;
  want[256] = 400.0;
  EXPECT_EQ(t, want);
}

// The order of the breakpoints is not checked: a hand-edited table that
// falls in places loads, saves and reads back, and a frame mapped through it
// gets indexes and counters in range, as the search gives them.
TEST(CustomScaleTest, UnorderedTablesLoadAndMapInRange)
{
  const std::string head = "<CUSTOMSCALE version=\"1.0\">\r\n";
  const std::string tail = "</CUSTOMSCALE>\r\n";
  const auto entry = [](int k, double min, double max) {
    return fmt::format("\t<INDEX value=\"{}\" min=\"{}\" max=\"{}\" />\r\n", k, min, max);
  };
  TScaleTable t = Ramp();
  // Sets t[3] to 500 while t[4] stays 4, as the max of 501 is not used, and sets the final
  // breakpoint to 1, far below t[255]. The table therefore falls in two places.
  STextFile steps(head + entry(3, 500, 501) + entry(255, 255, 1) + tail);
  ASSERT_TRUE(ReadCustomScale(t, &steps.file));
  TScaleTable want = Ramp();
  want[3] = 500.0;
  want[256] = 1.0;
  EXPECT_EQ(t, want);

  // Falling all the way, and shuffled.
  TScaleTable falling = Ramp(600.0, -3.0);
  // The shuffle has a fixed seed, so the order is the same on each run with the same library. The
  // values are multiples of 0.5 below 1000 in size and survive the text form unchanged.
  TScaleTable shuffled = Ramp(-300.0, 3.5);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
  for (const TScaleTable& table : {want, falling, shuffled}) {
    TScaleTable read = Ramp();
    STextFile file(Written(table));
    ASSERT_TRUE(ReadCustomScale(read, &file.file));
    EXPECT_EQ(read, table);
    for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{37, 11}, {400, 300}}) {
      const std::vector<uint16_t> ints = RandomFrame<uint16_t>(w, h, 0.0, 1000.0, w);
      const std::vector<float> floats = RandomFrame<float>(w, h, -500.0, 900.0, h, true);
      const std::vector<float> values = ValueList(-300.0, 600.0);
      std::vector<uint8_t> out(ints.size()), indexes;
      std::array<int32_t, 258> counts{};
      // The table is passed as its own output copy too, so the call must leave it intact for the
      // checks that follow.
      ASSERT_TRUE(BuildCustomScaleIndexes(read, out.data(), TypedPointer{const_cast<uint16_t*>(ints.data()),
                                                                         EElementType::UInt16},
                                          w, h, values, indexes, &read, counts.data()));
      int64_t total = 0;
      for (std::size_t i = 0; i < ints.size(); ++i)
        ASSERT_EQ(out[i], RefScaleIndex(read.data(), double(ints[i]))) << i;
      for (int32_t c : counts) {
        EXPECT_GE(c, 0);
        total += c;
      }
      // Even on an unordered table each pixel must be counted, so the sum is the pixel count, for
      // example 37 * 11 = 407.
      EXPECT_EQ(total, int64_t(w) * h);
      // The second frame has the same size, so the index buffer is reused. This call runs without
      // a table output or counters.
      ASSERT_TRUE(BuildCustomScaleIndexes(read, out.data(), TypedPointer{const_cast<float*>(floats.data()),
                                                                         EElementType::Flt32},
                                          w, h, values, indexes, nullptr, nullptr));
      for (std::size_t i = 0; i < floats.size(); ++i)
        ASSERT_EQ(out[i], RefScaleIndex(read.data(), double(floats[i]))) << i;
      for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(indexes[i], RefScaleIndex(read.data(), double(values[i]))) << i;
      // Positions and values stay finite on such a table.
      for (double p : {-3.0, 0.0, 17.25, 255.5, 300.0})
        EXPECT_TRUE(std::isfinite(ScaleIndexToValue(p, read))) << p;
      // The three tables lie between -300 and 600, so -1000 and 2000 fall outside each of them and
      // test the conversion beyond the ends.
      for (double v : {-1000.0, 0.0, 333.0, 2000.0})
        EXPECT_TRUE(std::isfinite(ScaleValueToIndex(v, read))) << v;
    }
  }
}

TEST(CustomScaleTest, WritingReportsFailures)
{
  // A table that could not be read back is not written.
  TScaleTable t = Ramp();
  t[7] = NAN;
  CMemFile file;
  EXPECT_FALSE(WriteCustomScale(t, &file));
  t[7] = INFINITY;
  EXPECT_FALSE(WriteCustomScale(t, &file));
  // A stream that takes only part of the text.
  CMemFile small;
  // With 100 bytes and no growth, the opening line and the first entry fit but the other entries
  // do not, so the write fails midway and must report it.
  small.Attach(new uint8_t[100], 100, true);
  small.SetGrowable(false);
  EXPECT_FALSE(WriteCustomScale(Ramp(), &small));
  EXPECT_FALSE(WriteCustomScale(Ramp(), nullptr));
}

} // namespace
} // namespace qor::ir
