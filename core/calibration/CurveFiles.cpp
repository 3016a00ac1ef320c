#include "core/calibration/CurveFiles.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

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
class CLineReader
{
public:
  explicit CLineReader(IFile& file) : m_file(file) {}

  bool Next(std::string_view& line)
  {
    if (!m_file.ReadLine(m_buffer.data(), kLineSize))
      return false;
    line = std::string_view(m_buffer.data(), strnlen(m_buffer.data(), kLineSize));
    return true;
  }

private:
  IFile& m_file;
  std::array<char, kLineSize + 1> m_buffer{};
};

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

// The numbers of one row into the lists, after the checks every curve file
// shares: all finite, the first column not descending, the sample cap.
template <std::size_t N>
bool Append(const std::array<double, N>& values, const std::array<CurveList*, N>& lists, bool firstDescends)
{
  for (double value : values)
    if (!std::isfinite(value))
      return false;
  if (lists[0]->size() >= kMaxCurveSamples || firstDescends)
    return false;
  for (std::size_t i = 0; i < N; ++i)
    lists[i]->push_back(values[i]);
  return true;
}

// Response and three-column files.
template <std::size_t N>
bool ReadColumns(IFile& file, const std::array<CurveList*, N>& lists)
{
  for (CurveList* list : lists)
    list->clear();
  CLineReader reader(file);
  std::string_view line;
  while (reader.Next(line)) {
    if (line.empty() || line.front() == '#')
      continue;
    const std::string text = Trim(line);
    std::array<std::string_view, N> fields;
    if (Fields(text, ", \t", fields) < N)
      return false;
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i)
      values[i] = ParseDouble(fields[i]);
    if (!Append(values, lists, !lists[0]->empty() && values[0] < lists[0]->back()))
      return false;
  }
  return !lists[0]->empty();
}

std::string_view SkipBlanks(std::string_view text)
{
  const std::size_t at = text.find_first_not_of(" \t");
  return at == std::string_view::npos ? std::string_view() : text.substr(at);
}

bool ReadModtranRows(IFile& file, const std::array<CurveList*, 3>& lists)
{
  CLineReader reader(file);
  std::string_view line;
  bool header = true;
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
      return false;
    const double wavenumber = ParseDouble(fields[0]);
    const double transmission = ParseDouble(fields[1]);
    const double radiance = ParseDouble(fields[2]);
    const std::array<double, 3> values = {1e4 / wavenumber, transmission, radiance * (wavenumber * wavenumber) / 1e4};
    // Rows go in front: a wavelength above the previous one would descend.
    if (!Append(values, lists, !lists[0]->empty() && values[0] > lists[0]->back()))
      return false;
  }
  return !lists[0]->empty();
}

template <class Reader>
bool LoadWith(IFileSystem& fileSystem, const std::wstring& path, Reader read)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenSharedRead);
  return file != nullptr && read(*file);
}

} // namespace

bool ReadSpectralResponse(IFile& file, CurveList& x, CurveList& y)
{
  return ReadColumns<2>(file, {&x, &y});
}

bool LoadSpectralResponse(IFileSystem& fileSystem, const std::wstring& path, CurveList& x, CurveList& y)
{
  return LoadWith(fileSystem, path, [&](IFile& file) { return ReadSpectralResponse(file, x, y); });
}

bool ReadThreeColumnFile(IFile& file, CurveList& a, CurveList& b, CurveList& c)
{
  return ReadColumns<3>(file, {&a, &b, &c});
}

bool LoadThreeColumnFile(IFileSystem& fileSystem, const std::wstring& path, CurveList& a, CurveList& b, CurveList& c)
{
  return LoadWith(fileSystem, path, [&](IFile& file) { return ReadThreeColumnFile(file, a, b, c); });
}

bool ReadModtranFile(IFile& file, CurveList& wavelength, CurveList& transmission, CurveList& pathRadiance)
{
  const std::array<CurveList*, 3> lists = {&wavelength, &transmission, &pathRadiance};
  for (CurveList* list : lists)
    list->clear();
  const bool read = ReadModtranRows(file, lists);
  // Rows were appended; the table keeps them in front-inserted order.
  for (CurveList* list : lists)
    ReverseCurve(*list);
  return read;
}

bool LoadModtranFile(IFileSystem& fileSystem, const std::wstring& path, CurveList& wavelength, CurveList& transmission,
                     CurveList& pathRadiance)
{
  return LoadWith(fileSystem, path,
                  [&](IFile& file) { return ReadModtranFile(file, wavelength, transmission, pathRadiance); });
}

} // namespace qor
