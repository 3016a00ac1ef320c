#pragma once

// What the fuzz targets share around their input: a check that stops the run
// where libFuzzer (and the corpus replay) sees it, and a read-only stream
// over the input bytes.

#include "core/io/MemFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qor::fuzz {

// Stops the run when a property does not hold.
inline void Check(bool condition)
{
  if (!condition)
    __builtin_trap();
}

// A stream over the input bytes that neither copies nor grows them.
inline std::unique_ptr<CMemFile> FileOver(const uint8_t* data, std::size_t size)
{
  auto file = std::make_unique<CMemFile>();
  file->Attach(const_cast<uint8_t*>(data), size, false);
  file->SetGrowable(false);
  return file;
}

} // namespace qor::fuzz
