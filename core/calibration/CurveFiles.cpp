#include "core/calibration/CurveFiles.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

namespace qor {

namespace {

constexpr uint32_t kLineSize = 512;
constexpr uint32_t kOpenSharedRead = OpenExisting | AccessRead | ShareRead;

// One line of the file, up to its first zero byte (CR and LF are zeros after
// ReadLine); false at the end of the file or at a line that does not fit.
// Counts the lines from 1.
class CLineReader
{
public:
  explicit CLineReader(IFile& file) : m_file(file) {}

  bool Next(std::string_view& line)
  {
    if (!m_file.ReadLine(m_buffer.data(), kLineSize))
      return false;
    ++m_number;
    line = std::string_view(m_buffer.data(), strnlen(m_buffer.data(), kLineSize));
    return true;
  }

  std::size_t Number() const { return m_number; }

private:
  IFile& m_file;
  std::array<char, kLineSize + 1> m_buffer{};
  std::size_t m_number = 0;
};

// Answers false, with the reason for the caller's message when it asks.
bool Fail(std::string* error, std::size_t line, std::string_view reason)
{
  if (error != nullptr)
    *error = fmt::format("line {}: {}", line, reason);
  return false;
}

// Splits at any of the separators, dropping empty fields; stops after N
// fields. Returns the number of fields found.
template <std::size_t N>
std::size_t Fields(std::string_view text, std::string_view separators, std::array<std::string_view, N>& fields)
{
  std::size_t found = 0;
  std::size_t at = 0;
  while (found < N) {
    at = text.find_first_not_of(separators, at);
    if (at == std::string_view::npos)
      break;
    const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
    fields[found++] = text.substr(at, end - at);
    at = end;
  }
  return found;
}

// The checks every row of a curve file passes: all values finite, no more
// than the sample cap.
template <std::size_t N>
bool CheckRow(const std::array<double, N>& values, const CurveList& first, const CLineReader& reader,
              std::string* error)
{
  for (double value : values)
    if (!std::isfinite(value))
      return Fail(error, reader.Number(), "a value that is not a finite number");
  if (first.size() >= kMaxCurveSamples)
    return Fail(error, reader.Number(), fmt::format("more than {} samples", kMaxCurveSamples));
  return true;
}

template <std::size_t N>
void AppendRow(const std::array<double, N>& values, const std::array<CurveList*, N>& lists)
{
  for (std::size_t i = 0; i < N; ++i)
    lists[i]->push_back(values[i]);
}

bool NoSamples(std::string* error)
{
  if (error != nullptr)
    *error = "no samples";
  return false;
}

// Response and three-column files. A line whose first character after its
// blanks is '#' is a comment, wherever it stands. With `ascending` (curves
// that are resampled, whose cursor never moves back) a first column that
// falls fails.
template <std::size_t N>
bool ReadColumns(IFile& file, const std::array<CurveList*, N>& lists, bool ascending, std::string* error)
{
  for (CurveList* list : lists)
    list->clear();
  CLineReader reader(file);
  std::string_view line;
  while (reader.Next(line)) {
    const std::string text = Trim(line);
    if (line.empty() || (!text.empty() && text.front() == '#'))
      continue;
    std::array<std::string_view, N> fields;
    if (Fields(text, ", \t", fields) < N)
      return Fail(error, reader.Number(), fmt::format("fewer than {} values", N));
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i)
      values[i] = ParseDouble(fields[i]);
    if (!CheckRow(values, *lists[0], reader, error))
      return false;
    if (ascending && !lists[0]->empty() && values[0] < lists[0]->back())
      return Fail(error, reader.Number(),
                  fmt::format("the wavelength {} falls below the {} before it; the wavelengths must ascend", values[0],
                              lists[0]->back()));
    AppendRow(values, lists);
  }
  return !lists[0]->empty() || NoSamples(error);
}

std::string_view SkipBlanks(std::string_view text)
{
  const std::size_t at = text.find_first_not_of(" \t");
  return at == std::string_view::npos ? std::string_view() : text.substr(at);
}

bool ReadModtranRows(IFile& file, const std::array<CurveList*, 3>& lists, std::string* error)
{
  CLineReader reader(file);
  std::string_view line;
  bool header = true;
  double previous = 0.0;
  while (reader.Next(line)) {
    const std::string_view start = SkipBlanks(line);
    if (header) {
      header = !StartsWithNoCase(start, "FREQ");
      continue;
    }
    if (line.empty())
      continue;
    if (StartsWithNoCase(start, "-9999."))
      break;
    std::array<std::string_view, 3> fields;
    if (Fields(line, " ", fields) < 3)
      return Fail(error, reader.Number(), "fewer than 3 values");
    const double wavenumber = ParseDouble(fields[0]);
    const double transmission = ParseDouble(fields[1]);
    const double radiance = ParseDouble(fields[2]);
    const std::array<double, 3> values = {1e4 / wavenumber, transmission, radiance * (wavenumber * wavenumber) / 1e4};
    if (!CheckRow(values, *lists[0], reader, error))
      return false;
    // The wavelengths are resampled: rows go in front, so a wavelength above
    // the previous one would descend.
    if (!lists[0]->empty() && values[0] > lists[0]->back())
      return Fail(
          error, reader.Number(),
          fmt::format("the wavenumber {} is out of order after {}; the wavenumbers must ascend", wavenumber, previous));
    AppendRow(values, lists);
    previous = wavenumber;
  }
  return !lists[0]->empty() || NoSamples(error);
}

template <class Reader>
bool LoadWith(IFileSystem& fileSystem, const std::wstring& path, std::string* error, Reader read)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenSharedRead);
  if (file == nullptr) {
    if (error != nullptr)
      *error = "the file does not open";
    return false;
  }
  return read(*file);
}

} // namespace

bool ReadSpectralResponse(IFile& file, CurveList& x, CurveList& y, std::string* error)
{
  return ReadColumns<2>(file, {&x, &y}, true, error);
}

bool LoadSpectralResponse(IFileSystem& fileSystem, const std::wstring& path, CurveList& x, CurveList& y,
                          std::string* error)
{
  return LoadWith(fileSystem, path, error, [&](IFile& file) { return ReadSpectralResponse(file, x, y, error); });
}

bool ReadThreeColumnFile(IFile& file, CurveList& a, CurveList& b, CurveList& c, std::string* error)
{
  return ReadColumns<3>(file, {&a, &b, &c}, false, error);
}

bool LoadThreeColumnFile(IFileSystem& fileSystem, const std::wstring& path, CurveList& a, CurveList& b, CurveList& c,
                         std::string* error)
{
  return LoadWith(fileSystem, path, error, [&](IFile& file) { return ReadThreeColumnFile(file, a, b, c, error); });
}

bool ReadModtranFile(IFile& file, CurveList& wavelength, CurveList& transmission, CurveList& pathRadiance,
                     std::string* error)
{
  const std::array<CurveList*, 3> lists = {&wavelength, &transmission, &pathRadiance};
  for (CurveList* list : lists)
    list->clear();
  const bool read = ReadModtranRows(file, lists, error);
  // Rows were appended; the table keeps them in front-inserted order.
  for (CurveList* list : lists)
    ReverseCurve(*list);
  return read;
}

bool LoadModtranFile(IFileSystem& fileSystem, const std::wstring& path, CurveList& wavelength, CurveList& transmission,
                     CurveList& pathRadiance, std::string* error)
{
  return LoadWith(fileSystem, path, error,
                  [&](IFile& file) { return ReadModtranFile(file, wavelength, transmission, pathRadiance, error); });
}

} // namespace qor
