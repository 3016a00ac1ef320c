#include "core/base/Log.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace qor {

namespace {

// Open or create, write, append, others may read and write.
constexpr uint32_t kLogOpenFlags = 0x361;

} // namespace

// ---------------------------------------------------------------------------
// CLog

CLog::CLog() = default;

CLog::~CLog() = default;

CLog& CLog::GetInstance()
{
  static CLog instance;
  return instance;
}

std::string CLog::FormatPrefix(const CDateTime& time)
{
  return time.Format(kPrefixFormat);
}

std::string CLog::ConvertLineEnds(std::string_view text)
{
  std::string out;
  // Sized once so that typical lines need no reallocation.
  out.reserve(text.size() + text.size() / 5 + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      out += "\r\n";
    } else if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i; // CR LF stays one pair
    } else {
      out += c;
    }
  }
  return out;
}

bool CLog::WriteLine(std::string_view text, int /*kind*/)
{
  std::string line = FormatPrefix(CDateTime::Now());
  line.append(text);
  line += '\n';
  // The whole converted line is written by its length: a NUL inside the
  // message must not cut off the line end and glue the next line on.
  WriteConverted(ConvertLineEnds(line));
  return true;
}

bool CLog::Write(std::string_view text)
{
  WriteConverted(ConvertLineEnds(text));
  return true;
}

void CLog::WriteConverted(const std::string& bytes)
{
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_file) {
    // Write errors of the target are ignored: logging never fails its caller.
    const char* data = bytes.data();
    uint64_t left = bytes.size();
    while (left > 0) {
      const uint32_t part = left > 0x7FFFF000 ? 0x7FFFF000u : static_cast<uint32_t>(left);
      const uint32_t written = m_file->Write(data, part);
      if (written == 0)
        break;
      data += written;
      left -= written;
    }
  } else {
    AppendToMemory(bytes.data(), bytes.size());
  }
  if (IsEcho()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }
}

void CLog::AppendToMemory(const char* data, uint64_t size)
{
  if (size >= kMaxMemorySize) {
    // One text larger than the whole budget: keep its end, which holds the line end.
    data += size - kMaxMemorySize;
    size = kMaxMemorySize;
    m_memory.SetSize(0);
    m_memory.Rewind();
  } else {
    const uint64_t held = m_memory.GetSize();
    if (held + size > kMaxMemorySize) {
      // Drop the oldest whole lines, down to three quarters of the budget, so
      // that the move happens once per quarter of it and not for every line.
      const uint64_t target = kMaxMemorySize - kMaxMemorySize / 4;
      const uint64_t excess = held + size > target ? held + size - target : 0;
      const uint8_t* bytes = m_memory.GetData();
      uint64_t cut = excess < held ? excess : held;
      while (cut < held && cut > 0 && bytes[cut - 1] != '\n')
        ++cut;
      m_memory.RemoveRange(0, cut);
    }
  }
  m_memory.SeekToEnd();
  m_memory.Write(data, static_cast<uint32_t>(size));
}

bool CLog::SetLogFile(const std::wstring& path)
{
  return SetLogFile(*CFileSystem::GetInstance(), path);
}

bool CLog::SetLogFile(IFileSystem& fileSystem, const std::wstring& path)
{
  std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kLogOpenFlags);
  if (!file)
    return false;
  return SetLogFile(std::move(file), path);
}

bool CLog::SetLogFile(std::unique_ptr<IFile> file, const std::wstring& path)
{
  if (!file)
    return false;
  std::unique_lock<std::mutex> guard(m_lock);
  if (m_file) {
    guard.unlock();
    return false; // the refused file closes here; the current one stays
  }
  m_file = std::move(file);
  const uint64_t held = m_memory.GetSize();
  if (held > 0)
    m_file->Write(m_memory.GetData(), static_cast<uint32_t>(held));
  m_memory.FreeBuffer();
  m_memory.Rewind();
  m_path = path;
  return true;
}

void CLog::Flush()
{
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_file)
    m_file->Flush();
}

void CLog::CloseLogFile()
{
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_file)
    return;
  m_file->Flush();
  m_file->Close();
  m_file.reset();
  m_path.clear();
}

void CLog::Clear()
{
  std::lock_guard<std::mutex> guard(m_lock);
  m_memory.SetSize(0);
  m_memory.Rewind();
  if (m_file) {
    m_file->Seek(0, IFile::SeekBegin);
    m_file->SetSize(0);
  }
}

std::wstring CLog::GetLogFilePath() const
{
  std::lock_guard<std::mutex> guard(m_lock);
  return m_path;
}

std::string CLog::GetMemoryText() const
{
  std::lock_guard<std::mutex> guard(m_lock);
  const uint8_t* data = m_memory.GetData();
  return data ? std::string(reinterpret_cast<const char*>(data), m_memory.GetSize()) : std::string();
}

CLogEntry CLog::BeginEntry()
{
  return CLogEntry(this, IsVerbose());
}

// ---------------------------------------------------------------------------
// CLogEntry

CLogEntry::CLogEntry(CLog* log, bool flag) : m_log(log), m_text(CLog::FormatPrefix(CDateTime::Now())), m_flag(flag) {}

CLogEntry::CLogEntry(CLogEntry&& other) noexcept
    : m_log(std::exchange(other.m_log, nullptr)), m_text(std::move(other.m_text)), m_flag(other.m_flag)
{
}

CLogEntry& CLogEntry::operator=(CLogEntry&& other) noexcept
{
  if (this != &other) {
    Commit();
    m_log = std::exchange(other.m_log, nullptr);
    m_text = std::move(other.m_text);
    m_flag = other.m_flag;
  }
  return *this;
}

CLogEntry::~CLogEntry()
{
  Commit();
}

bool CLogEntry::Append(std::string_view text)
{
  m_text.append(text);
  return true;
}

bool CLogEntry::AppendLine(std::string_view text)
{
  m_text.append(text);
  m_text += '\n';
  return true;
}

bool CLogEntry::Commit()
{
  if (!m_log)
    return false;
  CLog* log = std::exchange(m_log, nullptr);
  log->Write(m_text);
  return true;
}

// ---------------------------------------------------------------------------
// Free functions

void LogLine(const char* text)
{
  CLog::GetInstance().WriteLine(text ? std::string_view(text) : std::string_view());
}

bool LogText(const char* text)
{
  return CLog::GetInstance().Write(text ? std::string_view(text) : std::string_view());
}

bool IsLogVerbose()
{
  return CLog::GetInstance().IsVerbose();
}

} // namespace qor
