#pragma once

// What the simple single-stream readers (FITS, folder of frames, public image
// format, MAT level 4, correction maps) share: the file name and stream
// number, the stream face that is the object itself, and the way they fill
// the source description and the per-frame record of a recording.

#include "core/base/DateTime.h"
#include "core/convert/Unit.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qor::reduce {
class CFrameInfoReduceObject;
class CSourceInfoReduceObject;
} // namespace qor::reduce

namespace qor::file {

// Which reader's table of bits per pixel applies.
enum class ESimpleReaderKind
{
  FITS,
  ZPF,
  MAT,
  Norm,
};

// The bits per pixel a reader states for its element type; 0 where the reader
// keeps the value the source description had after Reset (16).
int32_t GetSimpleReaderBitsPerPixel(ESimpleReaderKind kind, EElementType type);

// The file name shown before anything was opened.
inline constexpr const wchar_t* kNoFileName = L"No File";

// The shared part of the simple readers: one object that is both the
// recording and its only stream.
class CSimpleImagerFile : public IImagerFile, public IImagerFileStream
{
public:
  ~CSimpleImagerFile() override;

  // The path of the last successful Open or Create; "No File" until then.
  std::wstring GetFileName() override;
  uint16_t GetStreamNumber() override;
  // The simple readers hold no reduce objects: only the number changes.
  void SetStreamNumber(uint16_t number) override;
  // The object's own stream face, whatever the index.
  IImagerFileStream* GetStream(uint16_t index) override;

protected:
  CSimpleImagerFile();

  // The source description of a recording (stream `m_streamNumber`, preset
  // -1), reset and filled with what every simple reader states: bits per
  // pixel by the kind's table, no source rectangle, the pixel type with the
  // pixel format "Grayscale (UInt16)", the unit (and, when given, the
  // temperature scale), width and height in every size field, no split or
  // sub-frame layout, range record 0 present and 1 to 3 absent. FITS and Norm
  // also name the camera "Unknown Camera". The frame-info object of the stream
  // and preset 0 is created too, and with `withObjectParameters` the stream's
  // object parameters. Empty only when the factory cannot make the object.
  std::shared_ptr<reduce::CSourceInfoReduceObject>
  FillSourceInfo(reduce::CReduceObjectSet& set, ESimpleReaderKind kind, EElementType pixelType, uint32_t width,
                 uint32_t height, EUnit unit, std::optional<ETempType> tempType, bool withObjectParameters);

  // The per-frame record of the frame just read: preset 0 reported, the
  // frame-info object of the stream and preset 0 marked valid with frame
  // number 0, preset 0, the given time and no further fields.
  std::shared_ptr<reduce::CFrameInfoReduceObject> FillFrameInfo(reduce::CReduceObjectSet& set, uint8_t& preset,
                                                                const CDateTime& time);

  std::wstring m_fileName = kNoFileName;
  uint16_t m_streamNumber = 0;
};

} // namespace qor::file
