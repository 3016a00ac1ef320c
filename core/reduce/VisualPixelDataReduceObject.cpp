#include "core/reduce/VisualPixelDataReduceObject.h"

#include "core/io/IFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceRecord.h"

#include <cstdlib>
#include <cstring>

namespace qor::reduce {

namespace {

// Moves forward over bytes that must all be present; a count that passes
// the end leaves the position where it was.
bool SkipPresent(IFile& file, uint32_t count)
{
  const int64_t remaining = file.GetRemaining();
  return remaining >= 0 && count <= static_cast<uint64_t>(remaining) && file.Skip(count);
}

uint64_t ElementBytes(EElementType type)
{
  return static_cast<uint64_t>(GetElementSize(type));
}

} // namespace

CVisualPixelDataReduceObject::CVisualPixelDataReduceObject() = default;

CVisualPixelDataReduceObject::~CVisualPixelDataReduceObject()
{
  std::free(image.data);
}

void CVisualPixelDataReduceObject::FreePixels()
{
  std::free(image.data);
  image.data = nullptr;
}

void CVisualPixelDataReduceObject::UpdateGeometry()
{
  geometry[0] = static_cast<uint16_t>(GetElementSize(image.type));
  geometry[1] = static_cast<uint16_t>(image.width);
  geometry[2] = static_cast<uint16_t>(image.height);
  geometry[5] = 0;
  geometry[6] = static_cast<uint16_t>(image.width - 1);
  geometry[7] = 0;
  geometry[8] = static_cast<uint16_t>(image.height - 1);
}

std::shared_ptr<IReduceObject> CVisualPixelDataReduceObject::Clone() const
{
  std::shared_ptr<CVisualPixelDataReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (!copy)
    return {};
  CopyBaseFields(*this, *copy);
  copy->version = version;
  copy->FreePixels();
  copy->image = image;
  copy->image.data = nullptr;
  if (image.data != nullptr) {
    const uint64_t bytes = image.stride * image.planes * image.height;
    // The buffer a Read or SetImage made holds exactly byteSize bytes.
    if (bytes > image.byteSize)
      return {};
    copy->image.data = std::malloc(bytes == 0 ? 1 : bytes);
    if (copy->image.data == nullptr)
      return {};
    std::memcpy(copy->image.data, image.data, bytes);
  }
  std::memcpy(copy->geometry, geometry, sizeof(geometry));
  copy->dataKind = dataKind;
  return copy;
}

void CVisualPixelDataReduceObject::Reset()
{
  valid = true;
  FreePixels();
  image.width = 0;
  image.height = 0;
  image.planes = 0;
  image.stride = 0;
  image.byteSize = 0;
  std::memset(geometry, 0, sizeof(geometry));
}

bool CVisualPixelDataReduceObject::SetImage(EElementType type, uint16_t width, uint16_t height, const void* pixels)
{
  if (ElementCode(type) > ElementCode(EElementType::RGBA64) || width == 0 || height == 0 || pixels == nullptr ||
      uint64_t{width} * height > MaxPixels)
    return false;
  const uint64_t stride = ElementBytes(type) * width;
  const uint64_t bytes = stride * height;
  void* const data = std::malloc(bytes);
  if (data == nullptr)
    return false;
  std::memcpy(data, pixels, bytes);
  FreePixels();
  image = TypedImageView{type, data, width, height, 1, stride, bytes};
  UpdateGeometry();
  return true;
}

bool CVisualPixelDataReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  if (storedVersion > LastAcceptedVersion)
    return false;
  uint32_t headerSize = 0;
  if (!file.ReadValue(headerSize) || headerSize < HeaderSize)
    return false;
  int32_t kind = 0;
  if (!file.ReadValue(kind))
    return false;
  dataKind = kind;
  uint16_t width = 0;
  uint16_t height = 0;
  SGuid format{};
  uint32_t byteCount = 0;
  if (!file.ReadValue(width) || !file.ReadValue(height) || !file.ReadValue(format) || !file.ReadValue(byteCount) ||
      !SkipPresent(file, headerSize - HeaderSize))
    return false;

  // An unknown format gives no element type, counted as one byte per pixel.
  const EElementType type = GetPixelFormatElementType(format);
  const uint64_t stride = uint64_t{width} * ElementBytes(type);
  const uint64_t bytes = stride * height;
  const int64_t remaining = file.GetRemaining();
  // Everything about the record is checked before a buffer is made for it.
  const bool acceptable = uint64_t{width} * height <= MaxPixels && byteCount == bytes && remaining >= 0 &&
                          bytes <= static_cast<uint64_t>(remaining);

  if (image.type != type || image.width != width || image.height != height || image.planes != 1 ||
      image.stride != stride || image.byteSize != bytes) {
    FreePixels();
    image = TypedImageView{type, nullptr, width, height, 1, stride, bytes};
  }
  if (!acceptable)
    return false;
  // Also after an earlier refused record that left the geometry without pixels.
  if (image.data == nullptr && bytes != 0) {
    image.data = std::malloc(bytes);
    if (image.data == nullptr)
      return false;
  }
  if (!file.ReadBytes(image.data, byteCount))
    return false;
  UpdateGeometry();
  return true;
}

bool CVisualPixelDataReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  const uint64_t elementBytes = ElementBytes(image.type);
  if (image.width == 0 || image.height == 0 || image.planes != 1 || image.data == nullptr || image.width > 0xFFFF ||
      image.height > 0xFFFF || image.stride != elementBytes * image.width ||
      image.byteSize != image.stride * image.height || image.byteSize > 0xFFFFFFFFu)
    return false;
  const SGuid format = GetPixelFormatForElementType(image.type);
  if (format == NullGuid())
    return false;
  const uint32_t byteCount = static_cast<uint32_t>(image.byteSize);
  return file.WriteValue(HeaderSize) && file.WriteValue(dataKind) &&
         file.WriteValue(static_cast<uint16_t>(image.width)) && file.WriteValue(static_cast<uint16_t>(image.height)) &&
         file.WriteValue(format) && file.WriteValue(byteCount) && file.WriteBytes(image.data, byteCount);
}

} // namespace qor::reduce
