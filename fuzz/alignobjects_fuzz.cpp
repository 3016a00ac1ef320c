// Reads hostile bytes as the alignment, visible-image and palette objects.
//
// The first byte picks the case, bit 0 of the second the byte order of the
// stream; the rest is the input, attached to a memory file without copying.
// Stored records that read must write a form whose CRC and size CalcCrc32
// reports and that reads back to the same bytes; XML cases parse the input
// as a document and load the first envelope, which must leave the cursor
// where it was and save again without reading beyond the entries.

#include "core/io/MemFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/ColorPalReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string_view>
#include <vector>

using qor::fuzz::Check;

namespace {

using namespace qor::reduce;

std::vector<uint8_t> Written(const IReduceObject& object, bool swap, bool& ok)
{
  qor::CMemFile file;
  file.SwapBytes = swap;
  ok = object.Write(file, 0);
  return file.GetSize() == 0 ? std::vector<uint8_t>{}
                             : std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

void StoredCase(const char* name, const uint8_t* data, size_t size, bool swap)
{
  auto& factory = CReduceObjectFactory::GetInstance();
  auto object = factory.CreateByName(name);
  Check(object != nullptr);
  qor::CMemFile file;
  file.Attach(const_cast<uint8_t*>(data), size, false);
  file.SwapBytes = swap;
  const bool read = object->Read(file, 0x10000, 0);
  Check(file.Tell() >= 0 && file.Tell() <= static_cast<int64_t>(size));
  if (auto visual = std::dynamic_pointer_cast<CVisualPixelDataReduceObject>(object))
    Check(visual->image.byteSize <= size || visual->image.data == nullptr);
  if (!read)
    return;
  bool wrote = false;
  const std::vector<uint8_t> first = Written(*object, swap, wrote);
  if (!wrote)
    return; // e.g. a visible image of an element type without a pixel format
  uint32_t crc = 0;
  uint64_t crcSize = 0;
  Check(object->CalcCrc32(crc, crcSize, 0) && crcSize == Written(*object, false, wrote).size());

  auto again = factory.CreateByName(name);
  qor::CMemFile copy;
  copy.SwapBytes = swap;
  copy.Write(first.data(), static_cast<uint32_t>(first.size()));
  copy.Rewind();
  Check(again->Read(copy, 0x10000, 0));
  Check(copy.Tell() == static_cast<int64_t>(first.size()));
  bool rewrote = false;
  Check(Written(*again, swap, rewrote) == first && rewrote);
  auto clone = object->Clone();
  Check(clone != nullptr);
  Check(Written(*clone, swap, rewrote) == first && rewrote);
}

void XmlCase(const char* name, const uint8_t* data, size_t size)
{
  qor::CXmlDocument document;
  if (!document.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size)))
    return;
  document.SetCurrentNode(nullptr);
  if (!document.FindElem("reduceObject"))
    return;
  qor::CXmlNode* envelope = document.GetCurrentNode();
  auto object = CReduceObjectFactory::GetInstance().CreateByName(name);
  Check(object != nullptr);
  object->LoadFromXml(document);
  Check(document.GetCurrentNode() == envelope);
  qor::CXmlDocument out;
  Check(out.LoadFromString("<settings/>") && out.FindElem("settings"));
  Check(object->SaveToXml(out));
}

void PaletteCase(const uint8_t* data, size_t size)
{
  auto pal = CColorPalReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
  Check(pal != nullptr);
  pal->SetRawPalette(data, static_cast<uint32_t>(size), 0);
  uint8_t table[CColorPalReduceObject::TableBytes];
  Check(pal->GetPaletteTable(table));
  auto clone = pal->Clone();
  Check(clone != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 2)
    return 0;
  const bool swap = (data[1] & 1) != 0;
  const uint8_t* body = data + 2;
  const size_t bodySize = size - 2;
  switch (data[0] % 6) {
  case 0:
    StoredCase("TimeAlignment", body, bodySize, swap);
    break;
  case 1:
    StoredCase("ImageAlignment", body, bodySize, swap);
    break;
  case 2:
    StoredCase("VisualPixelData", body, bodySize, swap);
    break;
  case 3:
    XmlCase("TimeAlignment", body, bodySize);
    break;
  case 4:
    XmlCase("ImageAlignment", body, bodySize);
    break;
  default:
    PaletteCase(body, bodySize);
    break;
  }
  return 0;
}
