// The "roiList" element: a ROI list file, a single ROI copied as text, and
// the ROI part of a recording's workspace settings. Version "1.6" is
// written; every version whose major number is 0 or 1 is read.

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/markup/Xml.h"
#include "core/roi/RoiList.h"

#include <memory>

namespace qor::reduce {

namespace {

constexpr const char* kRoot = "roiList";

// An absent attribute reads as the text in `missing`, so the parse function applied to it decides
// the resulting value; callers pass their own default only where absence must mean something
// definite.
std::string Attribute(const CXmlNode& node, std::string_view name, const char* missing = "")
{
  return node.GetAttributeOr(name, missing);
}

CXmlNode* AppendElement(CXmlNode& parent, const char* name)
{
  auto* child = new CXmlNode(name);
  parent.AppendChild(child);
  return child;
}

void ReadObjectParameters(const CXmlNode& node, SRoi& roi)
{
  roi.emissivity = ParseDouble(Attribute(node, "emissivity"));
  roi.useEmissivity = ParseBool(Attribute(node, "useEmissivity"));
  roi.distance = ParseDouble(Attribute(node, "distance"));
  roi.useDistance = ParseBool(Attribute(node, "useDistance"));
}

void ReadIsothermSettings(const CXmlNode& node, SRoi& roi)
{
  roi.trackMode = ParseTrackMode(Attribute(node, "trackMode"));
  roi.useMin = ParseBool(Attribute(node, "useMin"));
  roi.useMax = ParseBool(Attribute(node, "useMax"));
  roi.minColor = ParseUInt8(Attribute(node, "minColor"));
  roi.maxColor = ParseUInt8(Attribute(node, "maxColor"));
  roi.minValueScaled = ParseDouble(Attribute(node, "minValueScaled"));
  roi.maxValueScaled = ParseDouble(Attribute(node, "maxValueScaled"));
  roi.invert = ParseBool(Attribute(node, "invert", "False"));
  const CXmlNode* values = node.FindChild("isothermValues");
  if (values == nullptr)
    return;
  // A unit listed twice keeps the later pair. Units not listed keep their initial stale flag, and
  // MakeRoiElement leaves stale units out when writing.
  for (const CXmlNode* v = values->FindChild("isothermValue"); v != nullptr; v = v->FindNextSibling("isothermValue")) {
    const auto slot = std::size_t(ParseValueUnit(Attribute(*v, "unit")));
    roi.isothermMin[slot] = ParseDouble(Attribute(*v, "min"));
    roi.isothermMax[slot] = ParseDouble(Attribute(*v, "max"));
    roi.isothermValueStale[slot] = false;
  }
}

// A "roi" element; null when its vertices are unusable (too many, or not
// finite).
SRoiPtr ReadRoi(const CXmlNode& node)
{
  auto roi = std::make_shared<SRoi>();
  roi->name = Attribute(node, "name");
  roi->type = ParseRoiType(Attribute(node, "type"));
  roi->drawName = ParseBool(Attribute(node, "drawName"));
  roi->drawMinMaxMarkers = ParseBool(Attribute(node, "drawMinMaxMarkers", "True"));
  roi->namePos = ParseNamePos(Attribute(node, "namePos"));
  roi->onImageStat = ParseRoiStat(Attribute(node, "onImageStat"));
  // Without the attribute the colour is 255, which is pure red (#FF0000) because red is in the low
  // byte; ParseColor gives the same value for a text of the wrong length.
  roi->color = node.m_attributes.Has("color") ? ParseColor(Attribute(node, "color")) : 255;
  roi->paletteIndex = node.m_attributes.Has("paletteIndex") ? ParseInt32(Attribute(node, "paletteIndex")) : -1;
  // The file's points are relative to this reference size. Setting the current size equal to it
  // keeps the record consistent until Refresh rescales the points to the list's size.
  roi->imageWidth = roi->currentWidth = int32_t(ParseUInt32(Attribute(node, "imageWidth")));
  roi->imageHeight = roi->currentHeight = int32_t(ParseUInt32(Attribute(node, "imageHeight")));

  if (const CXmlNode* parameters = node.FindChild("objectParameters"))
    ReadObjectParameters(*parameters, *roi);
  if (const CXmlNode* isotherm = node.FindChild("isothermSettings"))
    ReadIsothermSettings(*isotherm, *roi);
  if (const CXmlNode* points = node.FindChild("points")) {
    for (const CXmlNode* p = points->FindChild("point"); p != nullptr; p = p->FindNextSibling("point")) {
      // Tested before the append, so 65536 points are accepted and one more drops the whole ROI
      // rather than cutting its outline short.
      if (roi->points.size() >= CRoiList::kMaxVertices)
        return nullptr;
      roi->points.push_back(SRoiPoint{ParseDouble(Attribute(*p, "x")), ParseDouble(Attribute(*p, "y"))});
    }
  }
  if (!SanitizeLoadedVertices(roi->points))
    return nullptr;
  // Copied after the range check so that both point lists hold the limited coordinates; a ROI with
  // no reference size is not rescaled and goes on using this copy.
  roi->currentPoints = roi->points;
  return roi;
}

// Builds the element that ReadRoi reads; the caller owns the returned node until it appends it to
// a parent. Size and points are the reference ones, not the current ones, so repeated saving and
// loading adds no rescaling error.
CXmlNode* MakeRoiElement(const SRoi& roi)
{
  auto* node = new CXmlNode("roi");
  CXmlAttributeList& a = node->m_attributes;
  a["name"] = roi.name;
  a["type"] = GetRoiTypeName(roi.type);
  a["drawName"] = BoolToString(roi.drawName);
  a["drawMinMaxMarkers"] = BoolToString(roi.drawMinMaxMarkers);
  a["namePos"] = GetNamePosName(roi.namePos);
  a["onImageStat"] = GetRoiStatName(roi.onImageStat);
  a["color"] = ColorToText(roi.color);
  a["paletteIndex"] = Int32ToString(roi.paletteIndex);
  a["imageWidth"] = UInt32ToString(uint32_t(roi.imageWidth));
  a["imageHeight"] = UInt32ToString(uint32_t(roi.imageHeight));

  CXmlAttributeList& op = AppendElement(*node, "objectParameters")->m_attributes;
  op["emissivity"] = DoubleToString(roi.emissivity);
  op["useEmissivity"] = BoolToString(roi.useEmissivity);
  op["distance"] = DoubleToString(roi.distance);
  op["useDistance"] = BoolToString(roi.useDistance);

  if (roi.type == ERoiType::Isotherm) {
    CXmlNode* settings = AppendElement(*node, "isothermSettings");
    CXmlAttributeList& s = settings->m_attributes;
    s["trackMode"] = GetTrackModeName(roi.trackMode);
    s["useMin"] = BoolToString(roi.useMin);
    s["useMax"] = BoolToString(roi.useMax);
    s["minColor"] = UInt8ToString(roi.minColor);
    s["maxColor"] = UInt8ToString(roi.maxColor);
    s["minValueScaled"] = DoubleToString(roi.minValueScaled);
    s["maxValueScaled"] = DoubleToString(roi.maxValueScaled);
    s["invert"] = BoolToString(roi.invert);
    CXmlNode* values = AppendElement(*settings, "isothermValues");
    for (int32_t u = 0; u < kValueUnitCount; ++u) {
      // A stale pair is omitted so that a reader does not take it for a valid one:
      // ReadIsothermSettings clears the flag of every unit it finds.
      if (roi.isothermValueStale[std::size_t(u)])
        continue;
      CXmlAttributeList& v = AppendElement(*values, "isothermValue")->m_attributes;
      v["unit"] = GetValueUnitName(EValueUnit(u));
      v["min"] = DoubleToString(roi.isothermMin[std::size_t(u)]);
      v["max"] = DoubleToString(roi.isothermMax[std::size_t(u)]);
    }
  }

  CXmlNode* points = AppendElement(*node, "points");
  for (const SRoiPoint& p : roi.points) {
    CXmlAttributeList& pa = AppendElement(*points, "point")->m_attributes;
    pa["x"] = DoubleToString(p.x);
    pa["y"] = DoubleToString(p.y);
  }
  return node;
}

} // namespace

// Every refusal comes before the first change, so false leaves the list untouched. After that ROIs
// are appended, and an unusable ROI is skipped without failing the read.
bool CRoiList::ReadXml(CXmlDocument& document)
{
  const CXmlNode* root = document.GetCurrentNode();
  if (root == nullptr || root->m_strName != kRoot || rois.empty())
    return false;
  const std::optional<std::string> version = root->TryGetAttribute("version");
  if (!version)
    return false;
  const std::vector<std::string_view> pieces = SplitView(*version, ".");
  // Only the major number is compared: "1.6" splits into two pieces and passes, "2.0" is refused,
  // and "1" or "1.6.1" fails on the number of pieces.
  if (pieces.size() != 2 || ParseUInt8(pieces[0]) > 1)
    return false;

  // The file's active index counts from its own image ROI, so it fits only a list that holds
  // nothing else yet; otherwise the present selection stays.
  if (rois.size() == 1)
    activeRoiIndex = ParseUInt32(Attribute(*root, "activeRoiIndex"));
  if (const CXmlNode* imageRoi = root->FindChild("imageRoi")) {
    rois[0]->paletteIndex =
        imageRoi->m_attributes.Has("paletteIndex") ? ParseInt32(Attribute(*imageRoi, "paletteIndex")) : -1;
    rois[0]->color = imageRoi->m_attributes.Has("color") ? ParseColor(Attribute(*imageRoi, "color")) : 255;
  }

  // Taken before anything is appended: loaded names are compared with the ROIs present at this
  // point, not with those from the same file.
  const std::size_t initialCount = rois.size();
  if (const CXmlNode* list = root->FindChild("rois")) {
    uint32_t read = 0;
    for (const CXmlNode* node = list->FindChild("roi"); node != nullptr && read < kMaxReadRois;
         node = node->FindNextSibling("roi"), ++read) {
      if (SRoiPtr roi = ReadRoi(*node))
        AppendLoadedRoi(roi, initialCount);
    }
  }
  Refresh();
  // An active index the file names beyond its ROIs selects the image ROI.
  if (activeRoiIndex >= rois.size())
    activeRoiIndex = 0;
  return true;
}

bool CRoiList::WriteXml(CXmlDocument& document, int32_t index) const
{
  if (rois.empty())
    return false;
  auto root = std::make_unique<CXmlNode>(kRoot);
  CXmlAttributeList& a = root->m_attributes;
  a["version"] = "1.6";
  a["imageWidth"] = UInt32ToString(imageWidth);
  a["imageHeight"] = UInt32ToString(imageHeight);
  // A ROI written alone may have another index in the file than in the list, so the image ROI is
  // named active.
  a["activeRoiIndex"] = UInt32ToString(index == -1 ? activeRoiIndex : 0);

  CXmlAttributeList& image = AppendElement(*root, "imageRoi")->m_attributes;
  image["color"] = ColorToText(rois[0]->color);
  image["paletteIndex"] = Int32ToString(rois[0]->paletteIndex);

  auto list = std::make_unique<CXmlNode>("rois");
  for (std::size_t i = 1; i < rois.size(); ++i) {
    if (index == -1 || int64_t(i) == index)
      list->AppendChild(MakeRoiElement(*rois[i]));
  }
  root->AppendChild(list.release());
  // The document takes the node over only on success, hence the release below; on failure the
  // unique_ptr frees the whole tree.
  if (!document.InsertNode(root.get(), true))
    return false;
  root.release();
  return true;
}

bool CRoiList::LoadXml(IFile* file)
{
  CXmlDocument document;
  if (file == nullptr || !document.Load(file))
    return false;
  document.FindElem(kRoot);
  return ReadXml(document);
}

bool CRoiList::SaveXml(IFile* file, int32_t index) const
{
  CXmlDocument document;
  return file != nullptr && WriteXml(document, index) && document.Save(file);
}

bool CRoiList::SaveFile(const std::wstring& path, int32_t index) const
{
  // The whole tree is built in memory first, so a list that cannot be written never reaches the
  // disk.
  CXmlDocument document;
  return WriteXml(document, index) && document.Save(path);
}

} // namespace qor::reduce
