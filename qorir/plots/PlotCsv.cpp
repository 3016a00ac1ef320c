/*
 * Gathers CSV text in memory and passes it on to a file or device in chunks. WriteCsvFile settles
 * the path, checks what stands there and runs the caller's body on a writer bound to the
 * replacement file; the appends fill one chunk, and WriteOut passes it on when it is full or at
 * Flush. The writer's ok flag ties the steps together: once false it stays false, and later text
 * is dropped. Flush must be the last call, since nothing else writes a partly filled chunk.
 */
#include "qorir/plots/PlotCsv.h"

#include "core/io/FileSystem.h"
#include "qorir/player/DocumentModel.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>

namespace qor::ir {

QString CsvPathFromName(const QString& name)
{
  if (name.isEmpty())
    return {};
  QString path = ui::LocalPathOfUrlOrPath(name);
  // Another scheme, a relative path or a URL without a path: refused.
  if (path.isEmpty() || !QFileInfo(path).isAbsolute() || path.endsWith(QLatin1Char('/')))
    return {};
  // "/tmp/a.CSV" stays as it is, while "/tmp/a.txt" becomes "/tmp/a.txt.csv".
  if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
    path += QLatin1String(".csv");
  return path;
}

CCsvWriter::CCsvWriter(QIODevice* device)
  : m_device(device)
{
  // Append never lets the chunk grow past ChunkSize, so this one allocation serves every chunk.
  m_chunk.reserve(ChunkSize);
  if (!m_device)
    m_ok = false;
}

CCsvWriter::CCsvWriter(IFile* file) : m_file(file)
{
  m_chunk.reserve(ChunkSize);
  if (!m_file)
    m_ok = false;
}

// Writes nothing: text gathered since the last write is lost unless Flush ran first.
CCsvWriter::~CCsvWriter() = default;

void CCsvWriter::WriteOut()
{
  if (m_ok && !m_chunk.empty() && m_file) {
    // A chunk is far below the 4 GB a write takes.
    m_ok = m_file->WriteBytes(m_chunk.data(), static_cast<uint32_t>(m_chunk.size()));
  } else if (m_ok && !m_chunk.empty()) {
    const char* data = m_chunk.data();
    qint64 left = static_cast<qint64>(m_chunk.size());
    // A device may take fewer bytes than offered, so the rest is offered again. Zero counts as
    // failure too, or the loop could spin forever.
    while (left > 0) {
      const qint64 written = m_device->write(data, left);
      if (written <= 0) {
        m_ok = false;
        break;
      }
      data += written;
      left -= written;
    }
  }
  m_chunk.clear();
}

void CCsvWriter::Append(std::string_view text)
{
  if (!m_ok)
    return;
  // With 65,530 bytes gathered, a text of 10 bytes puts 6 in the chunk, writes it out and starts
  // the next with 4. A full chunk is emptied at once, so there is room at every pass.
  while (!text.empty()) {
    const std::size_t room = ChunkSize - m_chunk.size();
    const std::size_t take = std::min(room, text.size());
    m_chunk.append(text.data(), take);
    text.remove_prefix(take);
    if (m_chunk.size() >= ChunkSize)
      WriteOut();
    if (!m_ok)
      return;
  }
}

void CCsvWriter::Append(char c)
{
  Append(std::string_view(&c, 1));
}

namespace {

// {fmt} writes non-finite values as "nan", "inf" and "-inf" already; the
// sign of a NaN is not data, so it is never written.
template <typename Fn>
void AppendNumber(CCsvWriter& writer, double value, Fn&& finite)
{
  if (std::isnan(value)) {
    writer.Append("nan");
    return;
  }
  if (std::isinf(value)) {
    writer.Append(value > 0 ? "inf" : "-inf");
    return;
  }
  char buffer[64];
  // No terminating zero is written; the length comes from the returned end.
  const auto end = finite(buffer, value);
  writer.Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

} // namespace

void CCsvWriter::AppendFixed(double value)
{
  // Fixed notation of a huge value is long, but bounded (309 digits).
  if (std::isfinite(value) && std::fabs(value) >= 1e40) {
    // Up to 317 characters with sign, point and decimals, too long for the fixed buffer.
    Append(fmt::format("{:f}", value));
    return;
  }
  // Below 1e40 the longest text is a sign, 40 digits, a point and six decimals: 48 characters,
  // within the 63 allowed.
  AppendNumber(*this, value, [](char* out, double v) { return fmt::format_to_n(out, 63, "{:f}", v).out; });
}

void CCsvWriter::AppendScientific(double value)
{
  AppendNumber(*this, value, [](char* out, double v) { return fmt::format_to_n(out, 63, "{:e}", v).out; });
}

void CCsvWriter::AppendInteger(long long value)
{
  // The longest value, -9223372036854775808, takes 20 characters.
  char buffer[32];
  const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
  Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void CCsvWriter::AppendUnsigned(unsigned long long value)
{
  char buffer[32];
  const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
  Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool CCsvWriter::Flush()
{
  WriteOut();
  return m_ok;
}

bool CsvCellNeedsQuotes(std::string_view cell)
{
  return cell.find_first_of(",\"\r\n") != std::string_view::npos;
}

std::string CsvCell(std::string_view cell)
{
  if (!CsvCellNeedsQuotes(cell))
    return std::string(cell);
  std::string quoted;
  quoted.reserve(cell.size() + 8);
  quoted += '"';
  // The cell a"b,c comes out as "a""b,c".
  for (const char c : cell) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

bool WriteCsvFile(const QString& name, const std::function<bool(CCsvWriter&)>& body)
{
  const QString path = CsvPathFromName(name);
  if (path.isEmpty())
    return false;
  // What a link names decides. stat never opens, so a pipe with no reader
  // or a device cannot block or be touched here; only a regular file may
  // be replaced.
  const QByteArray native = QFile::encodeName(path);
  struct stat status = {};
  if (::stat(native.constData(), &status) == 0) {
    if (!S_ISREG(status.st_mode))
      return false;
  } else if (errno != ENOENT) {
    // With any other error the kind of the target is unknown, so it is refused; ENOENT just means
    // a new file.
    return false;
  }
  return ReplaceFileAtomically(toWideString(path), [&](IFile& file) {
    CCsvWriter writer(&file);
    const bool ok = body(writer);
    // The tail of the text is still in memory here, and its write can fail as well. A body that
    // returns true after a failed write still gives false.
    return writer.Flush() && ok;
  });
}

const char* CsvUnitText(int unit, int tempType)
{
  switch (unit) {
  case DocumentModel::COUNTS:
    return "counts";
  case DocumentModel::RADIANCE_USER:
  case DocumentModel::RADIANCE_FACTORY:
    return "radiance";
  case DocumentModel::OBJECT_SIGNAL:
    return "objsignal";
  case DocumentModel::TEMPERATURE_USER:
  case DocumentModel::TEMPERATURE_FACTORY:
    switch (tempType) {
    case DocumentModel::FAHRENHEIT:
      return "F";
    case DocumentModel::KELVIN:
      return "K";
    case DocumentModel::RANKINE:
      return "R";
    // An unknown scale counts as Celsius; the scale matters for the two temperature units only.
    default:
      return "C";
    }
  default:
    return "";
  }
}

} // namespace qor::ir
