#pragma once

// The CSV files of the plot modules share one way of reaching the disk and
// of writing numbers and names:
//
// - CsvPathFromName turns what a file dialog returned (a file: URL or an
//   absolute path) into the local path of the file, with ".csv" appended
//   unless the name already ends with it in any case. Anything else (a
//   relative path, a URL of another scheme) gives an empty path: a file is
//   never written relative to whatever the working folder happens to be.
// - WriteCsvFile refuses a name that exists and is not a regular file (a
//   pipe, a device, a folder) without opening it, writes the body through a
//   CCsvWriter into a temporary file beside the target and renames it over
//   the target only when every write and the close succeeded, so a failed
//   export never leaves a half-written file where a good one was. The file
//   goes through the core's atomic writer, so it gets the permissions of
//   every other file the program writes.
// - CCsvWriter gathers the text in 64 KB chunks and checks every write.
//
// Interface thread (or any one thread per writer).

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QIODevice;

namespace qor {
class IFile;
}

namespace qor::ir {

// "" when the name is neither a file: URL nor an absolute path.
QString CsvPathFromName(const QString& name);

// The unit text of a CSV header cell for a document's display unit and
// temperature scale: "counts", "radiance", "objsignal", "C", "F", "K", "R",
// or "" for units without one.
const char* CsvUnitText(int unit, int tempType);

class CCsvWriter
{
public:
  static constexpr std::size_t ChunkSize = 64 * 1024;

  // Writes to the device or the file, which must stay open while the writer
  // lives.
  explicit CCsvWriter(QIODevice* device);
  explicit CCsvWriter(IFile* file);
  ~CCsvWriter();
  CCsvWriter(const CCsvWriter&) = delete;
  CCsvWriter& operator=(const CCsvWriter&) = delete;

  void Append(std::string_view text);
  void Append(char c);
  // "{:f}": fixed, six decimals; non-finite values as "nan", "inf", "-inf".
  void AppendFixed(double value);
  // "{:e}": scientific, six decimals, exponent of at least two digits.
  void AppendScientific(double value);
  void AppendInteger(long long value);
  void AppendUnsigned(unsigned long long value);
  void AppendLineEnd() { Append("\r\n"); }

  // Writes what is gathered; false once any write has failed (later
  // appends are then dropped).
  bool Flush();
  bool Ok() const { return m_ok; }

private:
  void WriteOut();

  QIODevice* m_device = nullptr;
  IFile* m_file = nullptr;
  std::string m_chunk;
  bool m_ok = true;
};

// A name cell as it goes into the file: unchanged, unless it holds a
// comma, a double quote, a carriage return or a line feed, which would
// break the columns: then the whole cell stands between double quotes with
// every double quote inside doubled.
std::string CsvCell(std::string_view cell);
// True when CsvCell would quote the cell.
bool CsvCellNeedsQuotes(std::string_view cell);

// Writes the file named (see CsvPathFromName) from the body; true when the
// body returned true and the file is complete in place. On false nothing
// changed on disk.
bool WriteCsvFile(const QString& name, const std::function<bool(CCsvWriter&)>& body);

} // namespace qor::ir
