// Spectral response, three-column and MODTRAN files: line rules, field
// rules, hostile numbers and sizes.

#include "core/calibration/CurveFiles.h"
#include "core/io/MemFile.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace qor;
using qor::test::CMemoryFileSystem;

namespace {

// Checks the readers of curve text files by giving them short texts and comparing the columns, the
// result and the error message. Over turns a text into a memory stream, and Response and Modtran
// run one reader on it and gather what it returns in an SOutcome, so that a table of cases can be
// checked in one loop. The refusals matter as much as the successes: the samples read before the
// bad line stay in the lists.
struct SOutcome
{
  bool read = false;
  CurveList x, y, z;
  std::string error;
};

CMemFile Over(const std::string& text)
{
  CMemFile file;
  file.Write(text.data(), static_cast<uint32_t>(text.size()));
  // The readers start at the current position, which the write has left at the end.
  file.Rewind();
  return file;
}

SOutcome Response(const std::string& text)
{
  CMemFile file = Over(text);
  SOutcome outcome;
  // A leftover value that the reader has to clear: the empty file expects an empty list, not 99.
  outcome.x = {99.0};
  outcome.read = ReadSpectralResponse(file, outcome.x, outcome.y, &outcome.error);
  return outcome;
}

SOutcome Modtran(const std::string& text)
{
  CMemFile file = Over(text);
  SOutcome outcome;
  outcome.read = ReadModtranFile(file, outcome.x, outcome.y, outcome.z, &outcome.error);
  return outcome;
}

} // namespace

TEST(CurveFiles, ResponseLines)
{
  // The longest line below takes 507 of these blanks behind its 3 characters "1 2", which makes
  // 510 before the CR LF.
  const std::string longLine(509, ' ');
  struct SCase
  {
    const char* name;
    std::string text;
    bool read;
    CurveList x, y;
  };
  // A sample is added whole or not at all: in "overflow" the 2 is valid, but 1e999 is not finite,
  // so x stays empty as well.
  const SCase cases[] = {
      {"comma and blank", "2.5, 0.8\n", true, {2.5}, {0.8}},
      {"tab, CR LF, extra field", "2.5\t0.8\t7\r\n3.0 0.9\n", true, {2.5, 3.0}, {0.8, 0.9}},
      {"no last line end", "2.5 0.8", true, {2.5}, {0.8}},
      {"comment and empty lines", "# head\n\n2.5 0.8\n", true, {2.5}, {0.8}},
      {"indented comment", "2.5 0.8\n  # word\n\t#\n3 0.9\n", true, {2.5, 3.0}, {0.8, 0.9}},
      {"comment after the data", "2.5 0.8\n3 0.9\n # measured 2021\n", true, {2.5, 3.0}, {0.8, 0.9}},
      {"leading and trailing blanks", "  2.5 ,0.8  \n", true, {2.5}, {0.8}},
      {"blanks only", "  \n", false, {}, {}},
      {"one field", "2.5 0.8\n3.0\n4 1\n", false, {2.5}, {0.8}},
      {"leading plus reads as 0", "+2 1\n", true, {0.0}, {1.0}},
      {"empty file", "", false, {}, {}},
      {"only comments", "#a\n#b\n", false, {}, {}},
      {"not finite", "2 1\n3 inf\n", false, {2.0}, {1.0}},
      {"overflow", "2 1e999\n", false, {}, {}},
      {"descending wavelength", "3 1\n2 1\n", false, {3.0}, {1.0}},
      {"equal wavelengths", "3 1\n3 2\n", true, {3.0, 3.0}, {1.0, 2.0}},
      // 510 characters and CR LF fill the 512-byte line: it still reads.
      {"longest line", "1 2" + longLine.substr(2) + "\r\n", true, {1.0}, {2.0}},
      // One more character: the reading ends there, as at the end of a file.
      {"line too long", "1 2\n" + std::string(512, '7') + "\n3 4\n", true, {1.0}, {2.0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SOutcome outcome = Response(c.text);
    EXPECT_EQ(outcome.read, c.read);
    EXPECT_EQ(outcome.x, c.x);
    EXPECT_EQ(outcome.y, c.y);
    // The error text is set exactly when the reading fails.
    EXPECT_EQ(outcome.error.empty(), c.read);
  }
}

// A refused file names the line to mend, counted with its comments and
// empty lines.
TEST(CurveFiles, RefusalsNameTheLine)
{
  struct SCase
  {
    const char* name;
    std::string text;
    // Chooses the reader, as both report errors in the same form but with different column counts
    // and ordering words.
    bool modtran;
    const char* error;
  };
  const SCase cases[] = {
      {"descending wavelength", "# head\n\n3 1\n2 1\n", false,
       "line 4: the wavelength 2 falls below the 3 before it; the wavelengths must ascend"},
      {"short line", "3 1\n # note\n4\n", false, "line 3: fewer than 2 values"},
      {"not finite", "3 1\n4 1e999\n", false, "line 2: a value that is not a finite number"},
      {"only comments", "# a\n  # b\n", false, "no samples"},
      {"descending wavenumbers", "head\nFREQ\n4000 0.5 1\n\n2000 0.5 1\n", true,
       "line 5: the wavenumber 2000 is out of order after 4000; the wavenumbers must ascend"},
      {"short row", "FREQ\n2000 0.5\n", true, "line 2: fewer than 3 values"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SOutcome outcome = c.modtran ? Modtran(c.text) : Response(c.text);
    EXPECT_FALSE(outcome.read);
    EXPECT_EQ(outcome.error, c.error);
  }
}

TEST(CurveFiles, SampleCap)
{
  std::string text;
  // Each line has 4 characters. The 16 more leave room for the one line beyond the cap.
  text.reserve(kMaxCurveSamples * 4 + 16);
  // The <= writes one sample more than allowed. Equal wavelengths are accepted, so nothing but the
  // cap can refuse this text.
  for (std::size_t i = 0; i <= kMaxCurveSamples; ++i)
    text += "1 2\n";
  const SOutcome outcome = Response(text);
  EXPECT_FALSE(outcome.read);
  // The list stops at the cap itself; the surplus sample is not stored.
  EXPECT_EQ(outcome.x.size(), kMaxCurveSamples);
}

TEST(CurveFiles, ThreeColumns)
{
  // Commas and blanks both separate, and the fourth value of the second row is ignored.
  CMemFile file = Over("1, 2, 3\n4 5 6 7\n");
  CurveList a, b, c;
  ASSERT_TRUE(ReadThreeColumnFile(file, a, b, c));
  EXPECT_EQ(a, (CurveList{1.0, 4.0}));
  EXPECT_EQ(b, (CurveList{2.0, 5.0}));
  EXPECT_EQ(c, (CurveList{3.0, 6.0}));
  CMemFile shortRow = Over("1 2 3\n4 5\n");
  EXPECT_FALSE(ReadThreeColumnFile(shortRow, a, b, c));
  // The lists still held two rows from the first read. Now they hold the one good row of this
  // file, so the reader clears them first.
  EXPECT_EQ(a, (CurveList{1.0}));
  // Nothing resamples these columns: any order reads.
  CMemFile descending = Over("4 5 6\n  # note\n1 2 3\n");
  ASSERT_TRUE(ReadThreeColumnFile(descending, a, b, c));
  EXPECT_EQ(a, (CurveList{4.0, 1.0}));
}

TEST(CurveFiles, ModtranTables)
{
  // The column line is found although it is indented and in small letters.
  const std::string header = "MODTRAN output\n  freq  TOT_TRANS  PTH_THRML\n";
  {
    // The row starting with -9999. ends the table, so the row 5000 1 1 after it adds no fourth
    // sample.
    const SOutcome outcome = Modtran(header + "2000 0.5 1\n2500 0.6 2\n4000 0.7 3\n -9999. 0 0\n5000 1 1\n");
    ASSERT_TRUE(outcome.read);
    // A wavelength is 10000 / wavenumber: 2000, 2500 and 4000 become 5, 4 and 2.5. The order is
    // then reversed so that the wavelengths ascend.
    EXPECT_EQ(outcome.x, (CurveList{2.5, 4.0, 5.0}));
    EXPECT_EQ(outcome.y, (CurveList{0.7, 0.6, 0.5}));
    // The third column is a density per wavenumber and is scaled by wavenumber squared / 10000:
    // 4000 gives 1600, 2500 gives 625 and 2000 gives 400. The second column is reversed but not
    // scaled.
    EXPECT_EQ(outcome.z, (CurveList{3.0 * 1600.0, 2.0 * 625.0, 400.0}));
  }
  struct SCase
  {
    const char* name;
    std::string text;
    bool read;
    std::size_t samples;
  };
  // A zero wavenumber has no wavelength, since 10000 / 0 is not finite, so its row is refused and
  // adds nothing.
  const SCase cases[] = {
      {"no FREQ line", "2000 0.5 1\n", false, 0},
      {"data before FREQ ignored", "9 9 9\nFREQ\n2000 0.5 1\n", true, 1},
      {"empty lines skipped", "FREQ\n\n2000 0.5 1\n\n", true, 1},
      {"tabs do not separate", "FREQ\n2000\t0.5 1\n", false, 0},
      {"short row", "FREQ\n2000 0.5 1\n2500 0.5\n", false, 1},
      {"zero wavenumber", "FREQ\n0 0.5 1\n", false, 0},
      {"descending wavenumbers", "FREQ\n4000 0.5 1\n2000 0.5 1\n", false, 1},
      {"end marker with more after it", "FREQ\n2000 0.5 1\n-9999.E0\n", true, 1},
      {"table ends at the file's end", "FREQ\n2000 0.5 1", true, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SOutcome outcome = Modtran(c.text);
    EXPECT_EQ(outcome.read, c.read);
    EXPECT_EQ(outcome.x.size(), c.samples);
    // The three columns must keep one length after a refusal as well, since callers pair them by
    // index.
    EXPECT_EQ(outcome.y.size(), c.samples);
    EXPECT_EQ(outcome.z.size(), c.samples);
  }
}

TEST(CurveFiles, LoadForms)
{
  CMemoryFileSystem fs;
  const std::string response = "3 0.5\n4 1\n";
  const std::string modtran = "FREQ\n2000 0.5 1\n";
  fs.Put(L"r.txt", qor::test::Bytes(response.begin(), response.end()));
  fs.Put(L"m.txt", qor::test::Bytes(modtran.begin(), modtran.end()));
  CurveList x, y, z;
  EXPECT_TRUE(LoadSpectralResponse(fs, L"r.txt", x, y));
  EXPECT_EQ(y, (CurveList{0.5, 1.0}));
  // The first line "FREQ" is no row of three numbers, so the plain reader refuses what the MODTRAN
  // reader accepts.
  EXPECT_TRUE(LoadThreeColumnFile(fs, L"m.txt", x, y, z) == false);
  EXPECT_TRUE(LoadModtranFile(fs, L"m.txt", x, y, z));
  EXPECT_EQ(x, (CurveList{5.0}));
  EXPECT_FALSE(LoadSpectralResponse(fs, L"missing.txt", x, y));
  EXPECT_FALSE(LoadModtranFile(fs, L"missing.txt", x, y, z));
  EXPECT_FALSE(LoadThreeColumnFile(fs, L"missing.txt", x, y, z));
}
