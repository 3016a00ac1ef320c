// Reads hostile bytes as a correction map file, through the buffer readers,
// as a correction-map recording and as the stored forms of a correction
// object.
//
// A map that reads has a known kind, planes that fit the bytes present and a
// replacement plane naming pixels inside the image; written again it reads
// back to the same bytes. The buffer readers agree with it on the rows they
// are asked for. The recording opens it exactly when it reads and is not
// empty, and shows the plane of its kind. A correction object that reads
// writes a form that reads back to the same bytes, and its replacement map
// names pixels inside the image.

#include "core/calibration/CorrectionMap.h"
#include "core/file/norm/NormImagerFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

using qor::fuzz::Check;

namespace {

template <class Object>
std::vector<uint8_t> Bytes(const Object& object)
{
  qor::CMemFile file;
  if constexpr (std::is_same_v<Object, qor::CCorrectionMap>)
    Check(object.Write(file));
  else
    Check(object.Write(file, 0));
  return file.GetSize() == 0 ? std::vector<uint8_t>()
                             : std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

// The buffer readers over the first rows of the map the bytes hold.
void CheckBufferReaders(const uint8_t* data, size_t size, const qor::CCorrectionMap& map, bool read)
{
  if (size < 6)
    return;
  uint16_t width = 0;
  uint16_t height = 0;
  std::memcpy(&width, data + 2, 2);
  std::memcpy(&height, data + 4, 2);
  const uint32_t rows = height / 2 + (size & 1);
  const uint64_t count = uint64_t{width} * rows;
  // Buffers only as large as the bytes could fill.
  if (count > size)
    return;
  // One spare entry, so that no buffer is null even for zero rows.
  std::vector<float> gain(count + 1);
  std::vector<int16_t> offset(count + 1);
  std::vector<uint8_t> flags(count + 1);
  std::vector<uint32_t> replacement(count + 1);
  const auto file = [&] { return qor::fuzz::FileOver(data, size); };
  const bool gainRead = qor::ReadGainMap(*file(), width, rows, gain.data());
  const bool offsetRead = qor::ReadOffsetMap(*file(), width, rows, offset.data());
  const bool badRead = qor::ReadBadPixelMap(*file(), width, rows, flags.data(), replacement.data());
  Check(gainRead + offsetRead + badRead <= 1);
  if (badRead)
    for (uint64_t i = 0; i < count; ++i)
      Check(replacement[i] < count);
  // A map read whole is read in part as well, with the same values.
  if (read && rows <= height) {
    if (const float* plane = map.GetGainData())
      Check(gainRead && std::memcmp(plane, gain.data(), count * sizeof(float)) == 0);
    if (const int16_t* plane = map.GetOffsetData())
      Check(offsetRead && std::memcmp(plane, offset.data(), count * sizeof(int16_t)) == 0);
    if (const uint8_t* plane = map.GetBadPixelData().first)
      Check(badRead && std::memcmp(plane, flags.data(), count) == 0);
  }
}

void CheckMap(const uint8_t* data, size_t size)
{
  using qor::ECorrectionMapKind;
  qor::CMemFile file;
  file.Attach(const_cast<uint8_t*>(data), size, false);
  qor::CCorrectionMap map;
  const bool read = map.Read(file);
  CheckBufferReaders(data, size, map, read);
  if (read) {
    const std::vector<uint8_t> first = Bytes(map);
    const auto copy = qor::fuzz::FileOver(first.data(), first.size());
    qor::CCorrectionMap again;
    Check(again.Read(*copy) && Bytes(again) == first);
  }

  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"input.sbp", data, size);
  qor::file::CNormImagerFile reader;
  const bool opened = reader.Open(&fs, L"input.sbp", 0);
  Check(qor::file::CNormImagerFile::ProbePath(&fs, L"input.sbp", 0) == read);
  if (!read) {
    Check(map.GetKind() == ECorrectionMapKind::None && !opened);
    return;
  }
  const uint64_t count = uint64_t{map.GetWidth()} * map.GetHeight();
  Check(opened == (count != 0));
  Check(count <= size);
  switch (map.GetKind()) {
  case ECorrectionMapKind::Gain:
    Check(map.GetGainData() != nullptr || count == 0);
    break;
  case ECorrectionMapKind::Offset:
    Check(map.GetOffsetData() != nullptr || count == 0);
    break;
  case ECorrectionMapKind::BadPixels: {
    const uint32_t* replacement = map.GetBadPixelData().second;
    for (uint64_t i = 0; i < count; ++i)
      Check(replacement[i] < count);
    break;
  }
  case ECorrectionMapKind::None:
    Check(false);
  }
  if (!opened)
    return;

  const qor::EElementType type = reader.GetPixelType();
  const uint64_t rowBytes = uint64_t{reader.GetWidth()} * static_cast<uint64_t>(qor::GetElementSize(type));
  std::vector<uint8_t> values(rowBytes * reader.GetHeight());
  qor::TypedImageView view;
  view.type = type;
  view.data = values.data();
  view.width = reader.GetWidth();
  view.height = reader.GetHeight();
  view.stride = rowBytes;
  view.byteSize = values.size();
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 3;
  Check(reader.ReadFrame(view, 0, preset, set) && preset == 0);
  Check(reader.FillReduceObjects(set));
}

void CheckObject(const uint8_t* data, size_t size, uint32_t version, bool swap)
{
  qor::CMemFile file;
  file.Attach(const_cast<uint8_t*>(data), size, false);
  file.SwapBytes = swap;
  qor::reduce::CCorrectionReduceObject object;
  if (!object.Read(file, version, 0))
    return;
  const uint64_t count = object.GetPixelCount();
  Check(object.width <= 0xFFFF && object.height <= 0xFFFF);
  Check(object.gainMap.size() == (object.gainMap.empty() ? 0 : count));
  Check(object.badPixelMap.size() == object.GetReplacementMap().size());
  for (uint32_t index : object.GetReplacementMap())
    Check(index < count);

  const std::vector<uint8_t> first = Bytes(object);
  qor::CMemFile copy;
  copy.Attach(const_cast<uint8_t*>(first.data()), first.size(), false);
  qor::reduce::CCorrectionReduceObject again;
  Check(again.Read(copy, object.version, 0));
  Check(Bytes(again) == first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CheckMap(data, size);
  CheckObject(data, size, 0x10001, false);
  CheckObject(data, size, 0x10000, false);
  CheckObject(data, size, 0x10000, true);
  return 0;
}
