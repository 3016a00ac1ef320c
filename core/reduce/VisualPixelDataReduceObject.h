#pragma once

#include "core/base/ValueText.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The visible-light image that accompanies a recording's infrared frames:
// pixels of a registered pixel format in a buffer the object owns (C
// allocator), the 16-word geometry header under which recordings keep it,
// and a kind value stored with it.
//
// Stored form: a 32-byte header (header size, kind, width, height, pixel
// format GUID, byte count; scalars in the stream's byte order) followed by
// the pixels row after row. No XML form.
class CVisualPixelDataReduceObject : public TReduceObjectClass<CVisualPixelDataReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xAD995914, 0x47A1, 0x4DCD, 0x82, 0x9C, 0xCB, 0x1A, 0xAF, 0xC5, 0x95, 0xDA);
  static constexpr const char* ClassName = "VisualPixelData";
  static constexpr uint32_t HeaderSize = 32;
  // The newest stored version this class reads.
  static constexpr uint32_t LastAcceptedVersion = 0x10000;
  // A stored image larger than this is refused before anything is allocated.
  static constexpr uint64_t MaxPixels = uint64_t{1} << 27;

  // [0] bytes per pixel, [1] width, [2] height, [5] first column (0),
  // [6] last column, [7] first row (0), [8] last row; the other words are
  // not set by this object.
  uint16_t geometry[16] = {};
  // The pixels; `image.data` is owned (malloc/free) and may be null.
  TypedImageView image;
  // Stored with the image, not interpreted here.
  int32_t dataKind = 0;

  CVisualPixelDataReduceObject();
  ~CVisualPixelDataReduceObject() override;
  CVisualPixelDataReduceObject(const CVisualPixelDataReduceObject&) = delete;
  CVisualPixelDataReduceObject& operator=(const CVisualPixelDataReduceObject&) = delete;

  // Copies the base fields including `version`, the image with a copy of
  // its pixels, the geometry header and the kind. Empty when the pixels
  // cannot be allocated.
  std::shared_ptr<IReduceObject> Clone() const override;
  // valid true; frees the pixels; sizes and geometry 0. The element type,
  // the kind and the other base fields are kept.
  void Reset() override;
  // Refuses versions above 0x10000, a header below 32 bytes, a short header,
  // an image above MaxPixels, a byte count that does not match the geometry
  // or more bytes than the file holds, and a pixel block that ends early.
  // A geometry that differs from the current image frees the old pixels
  // first; when the record is then refused, the image keeps the new geometry
  // with no pixels (data null).
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // False, nothing written, for an empty or inconsistent image, one without
  // pixels, more than one plane, sizes the header cannot hold, or an element
  // type without a pixel format; false on a short write.
  bool Write(IFile& file, uint32_t flags) const override;

  // Takes a copy of width x height elements of `type` from `pixels` (rows
  // packed); false, the image left alone, for an empty or oversized image,
  // a type outside 0..13 or failed allocation. Sets the geometry header.
  bool SetImage(EElementType type, uint16_t width, uint16_t height, const void* pixels);

private:
  void FreePixels();
  void UpdateGeometry();
};

} // namespace qor::reduce
