/*
 * Common ground for readers whose file object is also its one stream, handed out for whatever
 * index is asked. FillSourceInfo describes the stream as a whole and FillFrameInfo its single
 * frame. Both look up their objects in the caller's set under m_streamNumber, so a number set
 * later only affects the fills that follow.
 */
#include "core/file/SimpleImagerFile.h"

#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

namespace qor::file {

// The depth depends on the reader kind as well as the type: UInt8 gives 8 for FITS and Norm but 0
// for ZPF and MAT. 0 means the pair has no depth, and FillSourceInfo then does not set adBits.
int32_t GetSimpleReaderBitsPerPixel(ESimpleReaderKind kind, EElementType type)
{
  switch (kind) {
  case ESimpleReaderKind::FITS:
    switch (type) {
    case EElementType::UInt8:
      return 8;
    case EElementType::UInt16:
      return 16;
    case EElementType::Int32:
      // Signed integers count one bit less than they occupy: 31 of 32 here, 15 of 16 for Int16
      // under Norm.
      return 31;
    case EElementType::Flt32:
      return 32;
    case EElementType::Flt64:
      return 64;
    default:
      return 0;
    }
  case ESimpleReaderKind::ZPF:
  case ESimpleReaderKind::MAT:
    switch (type) {
    case EElementType::UInt16:
      return 16;
    case EElementType::Int32:
      return 31;
    case EElementType::Flt32:
      return 32;
    case EElementType::Flt64:
      return 64;
    default:
      return 0;
    }
  case ESimpleReaderKind::Norm:
    switch (type) {
    case EElementType::UInt8:
      return 8;
    case EElementType::Int16:
      return 15;
    case EElementType::Flt32:
      return 32;
    default:
      return 0;
    }
  }
  return 0;
}

CSimpleImagerFile::CSimpleImagerFile() = default;

CSimpleImagerFile::~CSimpleImagerFile() = default;

std::wstring CSimpleImagerFile::GetFileName()
{
  return m_fileName;
}

uint16_t CSimpleImagerFile::GetStreamNumber()
{
  return m_streamNumber;
}

void CSimpleImagerFile::SetStreamNumber(uint16_t number)
{
  if (number != m_streamNumber)
    m_streamNumber = number;
}

IImagerFileStream* CSimpleImagerFile::GetStream(uint16_t /*index*/)
{
  // The pointer refers to the file object itself, so it is valid only as long as that object
  // lives.
  return this;
}

std::shared_ptr<reduce::CSourceInfoReduceObject>
CSimpleImagerFile::FillSourceInfo(reduce::CReduceObjectSet& set, ESimpleReaderKind kind, EElementType pixelType,
                                  uint32_t width, uint32_t height, EUnit unit, std::optional<ETempType> tempType,
                                  bool withObjectParameters)
{
  auto sourceInfo = reduce::GetSourceInfoForStream(set, m_streamNumber, true);
  // This request and the next come before the null check, so they are made even when no source
  // info was obtained.
  set.GetFrameInfoForStream(m_streamNumber, 0, true);
  if (withObjectParameters)
    set.GetObjectParametersForStream(m_streamNumber, true);
  if (sourceInfo == nullptr)
    return nullptr;

  // Resetting first matters because some fields are set conditionally below: adBits, cameraName
  // and tempType otherwise stay as Reset leaves them.
  sourceInfo->Reset();
  if (const int32_t bits = GetSimpleReaderBitsPerPixel(kind, pixelType); bits != 0)
    sourceInfo->adBits = bits;
  if (kind == ESimpleReaderKind::FITS || kind == ESimpleReaderKind::Norm)
    sourceInfo->cameraName = "Unknown Camera";
  sourceInfo->sourceRect.SetRect(0, 0, 0, 0);
  sourceInfo->sourceRectFlag = false;
  sourceInfo->pixelType = pixelType;
  sourceInfo->pixelFormat = GetPixelFormatByName("Grayscale (UInt16)");
  sourceInfo->unit = unit;
  if (tempType.has_value())
    sourceInfo->tempType = *tempType;
  // The stream interfaces carry 16-bit sizes; the readers never pass more.
  const auto width16 = static_cast<uint16_t>(width);
  // A size above 65535 would lose its high bits in these casts, 65536 becoming 0.
  const auto height16 = static_cast<uint16_t>(height);
  sourceInfo->width = width16;
  sourceInfo->frameWidth = width16;
  sourceInfo->superframeWidth = width16;
  sourceInfo->height = height16;
  sourceInfo->frameHeight = height16;
  sourceInfo->superframeHeight = height16;
  sourceInfo->framesPerSuperframe = 0;
  sourceInfo->splitStream = false;
  sourceInfo->superframeStream = false;
  // Of the first four presets only 0 is enabled, which matches the preset FillFrameInfo reports.
  sourceInfo->presets[0].enabled = true;
  for (std::size_t preset = 1; preset < 4; ++preset)
    sourceInfo->presets[preset].enabled = false;
  return sourceInfo;
}

std::shared_ptr<reduce::CFrameInfoReduceObject> CSimpleImagerFile::FillFrameInfo(reduce::CReduceObjectSet& set,
                                                                                 uint8_t& preset, const CDateTime& time)
{
  // Set before the lookup, so the caller has a defined preset even when null is returned.
  preset = 0;
  auto frameInfo = set.GetFrameInfoForStream(m_streamNumber, 0, true);
  if (frameInfo == nullptr)
    return nullptr;
  frameInfo->valid = true;
  frameInfo->frame = 0;
  frameInfo->preset = 0;
  frameInfo->time = time;
  // Drops what an earlier fill of the same object may have left.
  frameInfo->extraFields.Clear();
  return frameInfo;
}

} // namespace qor::file
