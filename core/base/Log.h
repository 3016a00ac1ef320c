#pragma once

// The process-wide diagnostic log.
//
// Any thread may write from the first moment of the process. Until a log file
// is set, lines are held in memory (at most kMaxMemorySize bytes, the oldest
// lines dropped first) and moved into the file when it is set. Every line
// carries a UTC time stamp prefix and ends in CR LF; the file is UTF-8 text.

#include "core/base/DateTime.h"
#include "core/io/MemFile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace qor {

class IFile;
class IFileSystem;
class CLogEntry;

class CLog
{
public:
  // The bytes held in memory while no log file is set. A process that never
  // sets a log file must not grow without bound.
  static constexpr uint64_t kMaxMemorySize = uint64_t{1} << 20;

  // The time-stamp format of every line and entry.
  static constexpr const char* kPrefixFormat = "[%m-%D-%Y %H:%M:%S.%T%U]: ";

  // A fresh log writing to memory. The program uses GetInstance; tests build
  // their own.
  CLog();
  ~CLog();
  CLog(const CLog&) = delete;
  CLog& operator=(const CLog&) = delete;

  static CLog& GetInstance();

  // One time-stamped line; the int is not used (callers pass 0, the Qt
  // message handler 1). Always true: write errors of the target are ignored.
  bool WriteLine(std::string_view text, int kind = 0);
  // The text as it is, without prefix or added line end (line ends are still
  // converted to CR LF). Always true.
  bool Write(std::string_view text);

  // Opens the path on the operating-system file system for appending and
  // makes it the log file. Succeeds once; later calls return false and close
  // the file they opened.
  bool SetLogFile(const std::wstring& path);
  bool SetLogFile(IFileSystem& fileSystem, const std::wstring& path);
  // The same with a stream that is already open; it is destroyed when refused.
  bool SetLogFile(std::unique_ptr<IFile> file, const std::wstring& path);

  // Flushes the log file; nothing while none is set.
  void Flush();
  // Flushes and closes the log file (before its folder is removed); later
  // lines are held in memory again until a log file is set anew. Nothing
  // while none is set.
  void CloseLogFile();
  // Empties the memory target and, when a log file is set, the file on disk.
  void Clear();
  std::wstring GetLogFilePath() const;

  // Stored and reported; the log itself does not filter by it.
  void SetVerbose(bool verbose) { m_verbose.store(verbose, std::memory_order_relaxed); }
  bool IsVerbose() const { return m_verbose.load(std::memory_order_relaxed); }
  // When set, every line is also printed to the standard output.
  void SetEcho(bool echo) { m_echo.store(echo, std::memory_order_relaxed); }
  bool IsEcho() const { return m_echo.load(std::memory_order_relaxed); }

  // A new entry of this log: prefix taken now, flag = the verbose flag.
  CLogEntry BeginEntry();

  // The bytes currently held in memory (what a log file set now would receive).
  std::string GetMemoryText() const;

  // The line prefix for a time stamp, e.g. "[03-05-2024 07:08:09.010011]: ".
  static std::string FormatPrefix(const CDateTime& time);
  // Every LF, CR LF and lone CR of the text becomes CR LF; nothing else changes.
  static std::string ConvertLineEnds(std::string_view text);

private:
  void WriteConverted(const std::string& bytes);
  void AppendToMemory(const char* data, uint64_t size);

  std::unique_ptr<IFile> m_file;
  CMemFile m_memory;
  std::atomic<bool> m_verbose{false};
  std::atomic<bool> m_echo{false};
  mutable std::mutex m_lock;
  std::wstring m_path;
};

// One log entry built piece by piece and written as a whole, so that its
// lines stay together in the file. An entry that is destroyed or assigned
// over while it still holds its log writes its text first.
class CLogEntry
{
public:
  // Prefix taken now.
  CLogEntry(CLog* log, bool flag);
  CLogEntry(CLogEntry&& other) noexcept;
  CLogEntry& operator=(CLogEntry&& other) noexcept;
  CLogEntry(const CLogEntry&) = delete;
  CLogEntry& operator=(const CLogEntry&) = delete;
  ~CLogEntry();

  bool Append(std::string_view text);
  // The text and "\n".
  bool AppendLine(std::string_view text);
  // Writes the whole text (prefix included) once; false when already written.
  bool Commit();

  bool GetFlag() const { return m_flag; }
  const std::string& GetText() const { return m_text; }

private:
  CLog* m_log = nullptr;
  std::string m_text;
  bool m_flag = false;
};

// WriteLine / Write of a C string (null counts as empty) on the process-wide log.
void LogLine(const char* text);
bool LogText(const char* text);
bool IsLogVerbose();

} // namespace qor
