#pragma once

// A core byte stream (qor::IFile) over a QFile, so that the core's readers
// reach whatever Qt's file layer opens, the program's own resources (paths
// beginning ":/") above all, which the operating-system file cannot open.
//
// The file opens in the constructor: read and write with both access flags,
// read only with the read flag alone, write only (which truncates, as
// QFile does) without it; every other flag is ignored. isOpen tells whether
// it opened. A failed read or write gives 0, as every core reader expects of
// a stream. Seeking with an unknown origin, before the start or past the
// range of a 64-bit position leaves the position; Seek returns the position
// after the call either way.

#include "core/io/IFile.h"

#include <QFile>
#include <QString>

#include <cstdint>

namespace qor::ir {

class QtFileAdapter final : public IFile
{
public:
  QtFileAdapter(const QString& path, int flags);
  ~QtFileAdapter() override;

  QtFileAdapter(const QtFileAdapter&) = delete;
  QtFileAdapter& operator=(const QtFileAdapter&) = delete;

  bool isOpen() const { return m_file.isOpen(); }

  uint32_t Write(const void* data, uint32_t count) override;
  uint32_t Read(void* data, uint32_t count) override;
  uint64_t GetSize() const override;
  int64_t Tell() const override;
  int64_t Seek(int64_t offset, int origin) override;
  bool SetSize(uint64_t size) override;
  void Flush() override;
  void Close() override;
  bool CanRead() const override;
  bool CanWrite() const override;

private:
  QFile m_file;
};

} // namespace qor::ir
