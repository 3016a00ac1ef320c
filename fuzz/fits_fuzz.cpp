// Opens hostile bytes as a FITS file through a memory file and reads every
// frame the header promises.
//
// Whatever the header claims, an opened file must describe frames that fit
// the bytes present and the 16-bit size fields, each of them must read into a
// view of the reported pixel type, and a view of another shape must be
// refused. The same bytes go through the registry's file probe, which must
// agree with the reader about the header.

#include "core/file/fits/FITSFile.h"
#include "core/file/fits/FITSImagerFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/ElementType.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::FileOver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::EElementType;
  using qor::file::CFITSFile;

  std::unique_ptr<qor::CMemFile> probeFile = FileOver(data, size);
  const bool probed = qor::file::CFITSImagerFile::ProbeFile(probeFile.get(), 0);

  CFITSFile reader;
  const bool opened = reader.OpenFile(FileOver(data, size));
  Check(opened == probed);
  if (!opened)
    return 0;

  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  Check(width >= 1 && width <= CFITSFile::MaxDimension && height >= 1 && height <= CFITSFile::MaxDimension);
  Check(reader.GetDataStart() > 0 && reader.GetDataStart() % CFITSFile::BlockSize == 0);
  const EElementType type = reader.GetPixelType();
  Check(type != EElementType::none);
  const uint64_t storedBytes = static_cast<uint64_t>(width) * height * qor::GetElementSize(reader.GetElementType());
  Check(static_cast<uint64_t>(reader.GetDataStart()) + reader.GetFrameCount() * storedBytes <= size);

  // The view's buffer is never larger than four times a frame present in the input.
  if (reader.GetFrameCount() == 0)
    return 0;
  const uint64_t stride = static_cast<uint64_t>(width) * qor::GetElementSize(type);
  std::vector<uint8_t> buffer(stride * height);
  qor::TypedImageView view;
  view.type = type;
  view.data = buffer.data();
  view.width = width;
  view.height = height;
  view.stride = stride;
  view.byteSize = buffer.size();

  const uint32_t frames = reader.GetFrameCount() < 64 ? reader.GetFrameCount() : 64;
  for (uint32_t frame = 0; frame < frames; ++frame)
    Check(reader.ReadFrame(view, frame));
  Check(!reader.ReadFrame(view, reader.GetFrameCount()));

  qor::TypedImageView narrow = view;
  narrow.width = width + 1;
  Check(!reader.ReadFrame(narrow, 0));
  qor::TypedImageView shortStride = view;
  shortStride.stride = stride - 1;
  Check(!reader.ReadFrame(shortStride, 0));
  qor::TypedImageView otherType = view;
  otherType.type = type == EElementType::Flt64 ? EElementType::Int8 : EElementType::Flt64;
  Check(!reader.ReadFrame(otherType, 0));
  Check(reader.Close());
  return 0;
}
