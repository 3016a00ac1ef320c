// Loads arbitrary bytes as a ROI list (the binary "SROI" form or the XML
// form) into a list of a small image. A list that loads must keep its
// invariants (element 0 the image ROI, masks and bounds inside the image, an
// active index inside the list) and must come back with as many ROIs after
// writing it in either form and reading that again; the XML text of the
// reread list reads back to the very same text.

#include "core/io/MemFile.h"
#include "core/roi/RoiList.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

using qor::fuzz::Check;
using namespace qor::reduce;

namespace {

void CheckList(const CRoiList& list)
{
  Check(list.GetRoiCount() >= 1 && list.GetImageRoi()->type == ERoiType::Image);
  Check(!list.GetImageRoi()->HasMask());
  Check(list.activeRoiIndex < list.GetRoiCount());
  for (uint32_t i = 1; i < list.GetRoiCount(); ++i) {
    const SRoi& roi = *list.GetRoi(i);
    Check(roi.points.size() <= CRoiList::kMaxVertices && roi.currentPoints.size() == roi.points.size());
    if (!roi.HasMask())
      continue;
    Check(roi.maskWidth == list.imageWidth && roi.maskHeight == list.imageHeight);
    const qor::CRect& b = roi.maskBounds;
    Check(b.left >= 0 && b.top >= 0 && b.right <= int32_t(roi.maskWidth) && b.bottom <= int32_t(roi.maskHeight));
    std::vector<uint32_t> indices;
    roi.GetPixelIndices(list.imageWidth, list.imageHeight, indices);
    for (std::size_t k = 0; k < indices.size(); ++k)
      Check(indices[k] < list.imageWidth * list.imageHeight && (k == 0 || indices[k - 1] < indices[k]));
  }
}

std::string XmlText(const CRoiList& list)
{
  qor::CMemFile file;
  Check(list.SaveXml(&file, -1));
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

CRoiList Reread(const CRoiList& like, qor::CMemFile& file)
{
  CRoiList list;
  list.SetImageSize(uint16_t(like.imageWidth), uint16_t(like.imageHeight));
  file.Rewind();
  Check(list.Load(&file));
  CheckList(list);
  Check(list.GetRoiCount() == like.GetRoiCount());
  return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The first byte picks the image size, so rescaling is exercised too.
  if (size < 1)
    return 0;
  const uint16_t width = uint16_t(8 + (data[0] & 0x1F)), height = uint16_t(6 + (data[0] >> 5) * 5);
  auto input = qor::fuzz::FileOver(data + 1, size - 1);
  CRoiList list;
  list.SetImageSize(width, height);
  if (!list.Load(input.get())) {
    Check(list.GetRoiCount() == 1);
    return 0;
  }
  CheckList(list);

  qor::CMemFile binary;
  Check(list.WriteBinary(&binary));
  Reread(list, binary);

  qor::CMemFile xml;
  Check(list.SaveXml(&xml, -1));
  const CRoiList again = Reread(list, xml);
  qor::CMemFile xmlAgain;
  Check(again.SaveXml(&xmlAgain, -1));
  Check(XmlText(Reread(again, xmlAgain)) == XmlText(again));
  return 0;
}
