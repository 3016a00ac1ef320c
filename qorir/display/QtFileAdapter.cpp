/*
 * Wraps a Qt file in the core's style of byte counts and seek origins, which lets palettes load
 * from Qt resources. The constructor opens the file without reporting failure, so callers check
 * isOpen first.
 */
#include "qorir/display/QtFileAdapter.h"

#include "core/io/IFileSystem.h"

#include <limits>

namespace qor::ir {

namespace {

QIODevice::OpenMode OpenModeOf(int flags)
{
  const bool read = (flags & AccessRead) != 0;
  const bool write = (flags & AccessWrite) != 0;
  if (read && write)
    return QIODevice::ReadWrite;
  // WriteOnly by itself makes Qt truncate an existing file; ReadWrite above keeps the contents.
  return read ? QIODevice::ReadOnly : QIODevice::WriteOnly;
}

} // namespace

QtFileAdapter::QtFileAdapter(const QString& path, int flags) : m_file(path)
{
  m_file.open(OpenModeOf(flags));
}

QtFileAdapter::~QtFileAdapter() = default;

uint32_t QtFileAdapter::Write(const void* data, uint32_t count)
{
  if (count == 0 || data == nullptr || !CanWrite())
    return 0;
  const qint64 written = m_file.write(static_cast<const char*>(data), qint64(count));
  return written > 0 ? uint32_t(written) : 0;
}

uint32_t QtFileAdapter::Read(void* data, uint32_t count)
{
  if (count == 0 || data == nullptr || !CanRead())
    return 0;
  const qint64 read = m_file.read(static_cast<char*>(data), qint64(count));
  // Qt's -1 for an error and 0 at the end both become 0 here, so callers cannot tell them apart.
  return read > 0 ? uint32_t(read) : 0;
}

uint64_t QtFileAdapter::GetSize() const
{
  const qint64 size = m_file.size();
  return size > 0 ? uint64_t(size) : 0;
}

int64_t QtFileAdapter::Tell() const
{
  return m_file.pos();
}

int64_t QtFileAdapter::Seek(int64_t offset, int origin)
{
  int64_t base = 0;
  switch (origin) {
  case SeekBegin:
    base = 0;
    break;
  case SeekCurrent:
    base = m_file.pos();
    break;
  case SeekEnd:
    base = m_file.size();
    break;
  default:
    return m_file.pos();
  }
  int64_t target = 0;
  // With a size of 100, SeekEnd and -30 reach 70; -130 would give -30, so the position stays put
  // and is returned unchanged.
  if (!__builtin_add_overflow(base, offset, &target) && target >= 0 && m_file.isOpen())
    m_file.seek(target);
  return m_file.pos();
}

bool QtFileAdapter::SetSize(uint64_t size)
{
  // Qt's sizes are signed: a larger value would turn negative in the cast.
  if (size > uint64_t(std::numeric_limits<qint64>::max()))
    return false;
  return m_file.resize(qint64(size));
}

void QtFileAdapter::Flush()
{
  m_file.flush();
}

void QtFileAdapter::Close()
{
  m_file.close();
}

bool QtFileAdapter::CanRead() const
{
  return m_file.isOpen() && m_file.isReadable();
}

bool QtFileAdapter::CanWrite() const
{
  return m_file.isOpen() && m_file.isWritable();
}

} // namespace qor::ir
