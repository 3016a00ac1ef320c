// Drives every picture reader over hostile bytes: the tests, the RGB readers
// of BMP, PNG, JPEG and TIFF, the 16-bit PNG and typed TIFF readers, the JPEG
// memory decoder with its recording sink, and the multi-page TIFF reader
// page by page. Checks that tests leave the stream at its start and that
// every picture handed out is a well-formed RGB24 view.

#include "core/file/pictures/MultiPageTiff.h"
#include "core/file/pictures/PictureImport.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using qor::fuzz::Check;

namespace {

// Most bytes a caller-sized buffer may take here; larger pictures only go
// through the readers that allocate (and are bounded) themselves.
constexpr uint64_t kMaxCallerBuffer = uint64_t{1} << 24;

void CheckPicture(bool read, const qor::TypedImageView& view)
{
  if (!read)
    return;
  Check(view.type == qor::EElementType::RGB24 && view.data != nullptr);
  Check(view.width > 0 && view.height > 0 && view.planes == 1);
  Check(view.stride == view.width * 3 && view.byteSize == view.stride * view.height);
  // Touch the last byte so the sanitizer sees a short block.
  volatile uint8_t last = static_cast<uint8_t*>(view.data)[view.byteSize - 1];
  (void)last;
}

template <class Reader>
void ReadPicture(qor::CMemFile& file, Reader read)
{
  file.Rewind();
  qor::TypedImageView view{};
  CheckPicture(read(view), view);
  std::free(view.data);
}

void ReadPages(const std::vector<uint8_t>& bytes)
{
  auto file = std::make_unique<qor::CMemFile>();
  if (!bytes.empty())
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file->Rewind();
  std::unique_ptr<qor::IFile> stream = std::move(file);
  qor::CMultiPageTiff tiff;
  if (!tiff.OpenRead(stream))
    return;
  Check(!stream && tiff.GetPageCount() >= 1);
  const uint64_t bytesPerPage =
      uint64_t{tiff.GetWidth()} * tiff.GetHeight() * static_cast<uint64_t>(qor::GetElementSize(tiff.GetElementType()));
  if (bytesPerPage > kMaxCallerBuffer)
    return;
  std::vector<uint8_t> page(bytesPerPage);
  qor::TypedImageView view{tiff.GetElementType(),           page.data(), tiff.GetWidth(), tiff.GetHeight(), 1,
                           bytesPerPage / tiff.GetHeight(), bytesPerPage};
  const uint32_t pages = tiff.GetPageCount() < 4 ? tiff.GetPageCount() : 4;
  for (uint32_t index = 0; index < pages; ++index)
    tiff.ReadPage(index, view);
  tiff.ReadPage(0, view); // back to the first directory
  tiff.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::vector<uint8_t> bytes(data, data + size);
  qor::CMemFile file;
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));

  // Tests leave the stream at its start.
  file.Rewind();
  qor::IsImageFile(file);
  Check(file.Tell() == 0);
  file.Seek(3, qor::IFile::SeekBegin);
  qor::IsBmp(file);
  Check(file.Tell() == 0);
  file.Seek(3, qor::IFile::SeekBegin);
  qor::IsPng(file);
  Check(file.Tell() == 0);
  file.Seek(3, qor::IFile::SeekBegin);
  qor::IsTiff(file);
  Check(file.Tell() == 0);
  qor::IsJpeg(file);
  Check(file.Tell() == 0);

  ReadPicture(file, [&](qor::TypedImageView& view) { return qor::ReadImage(file, view); });
  ReadPicture(file, [&](qor::TypedImageView& view) { return qor::ReadBmp(file, view); });
  ReadPicture(file, [&](qor::TypedImageView& view) {
    qor::CKeyValueList options;
    options["BackgroundColor"] = size > 0 ? static_cast<int32_t>(data[0]) * 0x010203 : 0;
    return qor::ReadPng(file, options, view);
  });
  ReadPicture(file, [&](qor::TypedImageView& view) {
    qor::CMemFile sink;
    return qor::ReadJpeg(file, view, &sink);
  });
  ReadPicture(file, [&](qor::TypedImageView& view) { return qor::ReadTiffRgb(file, view); });

  // 16-bit PNG: as it is and enlarged.
  file.Rewind();
  uint32_t width = 0;
  uint32_t height = 0;
  if (qor::GetPng16Size(file, width, height)) {
    Check(file.Tell() == 0);
    const uint64_t count = uint64_t{width} * height;
    if (count > 0 && count * 4 * 2 <= kMaxCallerBuffer) {
      std::vector<uint16_t> values(count * 4);
      qor::ReadPng16(file, values.data(), static_cast<uint32_t>(count));
      qor::ReadPng16(file, values.data(), static_cast<uint32_t>(count * 4));
      qor::ReadPng16(file, values.data(), static_cast<uint32_t>(count + 1));
    }
  }

  // JPEG from memory, into a buffer that fits small pictures only.
  {
    std::vector<uint8_t> target(1 << 16);
    qor::DecodeJpegMemory(target.data(), target.size(), bytes.data(), bytes.size());
  }

  // Typed TIFF samples.
  file.Rewind();
  uint32_t pages = 0;
  qor::EElementType type = qor::EElementType::none;
  if (qor::GetTiffInfo(file, width, height, type, pages)) {
    Check(file.Tell() == 0 && pages >= 1);
    const uint64_t total = uint64_t{width} * height * static_cast<uint64_t>(qor::GetElementSize(type));
    if (total > 0 && total <= kMaxCallerBuffer) {
      std::vector<uint8_t> target(total);
      qor::ReadTiffData(file, target.data(), static_cast<uint32_t>(total));
      Check(file.Tell() == 0);
    }
  }

  ReadPages(bytes);
  return 0;
}
