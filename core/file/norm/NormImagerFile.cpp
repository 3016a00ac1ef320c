/*
 * Shows a stored correction map as a recording with a single frame. Open loads the whole map into
 * m_map and derives size and element type from it; ReadFrame then copies the plane that fits the
 * map's kind, without going back to the file. The kind is examined in both places, and the two
 * must agree on the element type.
 */
#include "core/file/norm/NormImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/SimpleReaderIO.h"

#include <cstring>

namespace qor::file {

namespace {

IImagerFile* CreateObject()
{
  return new (std::nothrow) CNormImagerFile();
}

void DestroyObject(IImagerFile* file)
{
  // The cast yields null for a reader of another type, and the delete then has no effect.
  delete dynamic_cast<CNormImagerFile*>(file);
}

bool IsMapExtension(const std::wstring& path)
{
  const std::wstring extension = GetFileExtension(path);
  return EqualsNoCase(extension, L".sco") || EqualsNoCase(extension, L".scg") || EqualsNoCase(extension, L".sbp");
}

} // namespace

CNormImagerFile::CNormImagerFile() = default;

CNormImagerFile::~CNormImagerFile()
{
  Close();
}

bool CNormImagerFile::RegisterFormat(CImagerFileFactory& factory)
{
  return factory.Register(FormatName, &CreateObject, &DestroyObject, &ProbePath, nullptr, nullptr, nullptr, nullptr);
}

bool CNormImagerFile::ProbePath(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  // The extension is tested first because the next step loads the complete map, which would be
  // costly for unrelated files.
  if (fileSystem == nullptr || !IsMapExtension(path))
    return false;
  CCorrectionMap probe;
  // The map is loaded into a temporary and dropped again; Open loads it anew and also refuses an
  // empty one.
  return probe.Load(*fileSystem, path);
}

const char* CNormImagerFile::GetTypeName()
{
  return FormatName;
}

bool CNormImagerFile::Open(IFileSystem* fileSystem, const std::wstring& path, uint32_t /*flags*/)
{
  Close();
  if (fileSystem == nullptr || !m_map.Load(*fileSystem, path))
    return false;
  // An empty map has no frame to show.
  if (m_map.GetWidth() == 0 || m_map.GetHeight() == 0) {
    m_map.Clear();
    return false;
  }
  m_width = m_map.GetWidth();
  m_height = m_map.GetHeight();
  // Each type must match the one ReadFrame passes on for the same kind, or GetPixelType would
  // announce something other than what is copied.
  switch (m_map.GetKind()) {
  case ECorrectionMapKind::Gain:
    m_pixelType = EElementType::Flt32;
    break;
  case ECorrectionMapKind::Offset:
    m_pixelType = EElementType::Int16;
    break;
  case ECorrectionMapKind::BadPixels:
    m_pixelType = EElementType::UInt8;
    break;
  case ECorrectionMapKind::None:
    break;
  }
  m_fileName = path;
  return true;
}

void CNormImagerFile::Close()
{
  m_map.Clear();
  m_width = 0;
  m_height = 0;
}

// Counts are reported as the unit for gains and flags too, and no temperature type is given.
bool CNormImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  FillSourceInfo(set, ESimpleReaderKind::Norm, m_pixelType, m_width, m_height, UnitCounts, std::nullopt, false);
  return true;
}

EElementType CNormImagerFile::GetPixelType()
{
  return m_pixelType;
}

uint16_t CNormImagerFile::GetWidth()
{
  return static_cast<uint16_t>(m_width);
}

uint16_t CNormImagerFile::GetHeight()
{
  return static_cast<uint16_t>(m_height);
}

uint32_t CNormImagerFile::GetFrameCount()
{
  return 1;
}

bool CNormImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  // Set before the index check, so a refused frame reports preset 0 as well.
  preset = 0;
  if (frame != 0)
    return false;
  // The time is that of the call, not of the map, so two reads of the same frame report different
  // times.
  FillFrameInfo(set, preset, CDateTime::Now());
  return true;
}

bool CNormImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  preset = 0;
  if (frame != 0)
    return false;
  // Done before the copy, so the frame information is in the set even if the view is then refused.
  FillFrameInfo(set, preset, CDateTime::Now());

  // The plane is borrowed from m_map and is not freed here.
  const void* plane = nullptr;
  EElementType type = EElementType::none;
  switch (m_map.GetKind()) {
  case ECorrectionMapKind::Gain:
    plane = m_map.GetGainData();
    type = EElementType::Flt32;
    break;
  case ECorrectionMapKind::Offset:
    plane = m_map.GetOffsetData();
    type = EElementType::Int16;
    break;
  case ECorrectionMapKind::BadPixels:
    plane = m_map.GetBadPixelData().first;
    type = EElementType::UInt8;
    break;
  case ECorrectionMapKind::None:
    return false;
  }
  return CopyPlaneToView(image, plane, type, m_width, m_height);
}

} // namespace qor::file
