#pragma once

#include "core/base/DateTime.h"
#include "core/base/Geometry.h"
#include "core/base/ValueText.h"
#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/GpsRecord.h"
#include "core/reduce/ReduceObjectClass.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qor::reduce {

class CReduceObjectSet;

// One preset (calibration range) of a source: whether it is present, its
// integration time, frame rate, frame count and temperature range.
struct SSourceRangeInfo
{
  bool enabled = false;
  double integrationTime = 0.0; // milliseconds
  bool integrationTimeValid = false;
  float frameRate = 1.0f; // hertz
  bool frameRateValid = false;
  // Filled when a recording is finalised; non-zero marks the preset present.
  uint32_t frameCount = 0;
  bool rangeValid = false;
  double rangeMin = 0.0; // kelvin
  double rangeMax = 0.0; // kelvin

  friend bool operator==(const SSourceRangeInfo&, const SSourceRangeInfo&) = default;
};

// A value range the source description carries beside its presets.
struct SSourceExtraRange
{
  double low = 0.0;
  double high = 0.0;
  bool valid = false;

  friend bool operator==(const SSourceExtraRange&, const SSourceExtraRange&) = default;
};

// Where a stream's frames come from and how they are laid out: the camera's
// texts (name, model, identification and serial of camera, lens and filters),
// image and stored-frame sizes, pixel format and element type of the stored
// values with their unit and temperature scale, A/D bit depth, superframing,
// the recording's start time, eight preset descriptions and the position.
//
// Every reader puts one into the recording's set, normally on the stream it
// describes with preset -1. The defaults are usable, so the object is valid
// from construction.
//
// Stored forms: the current 2048-byte record (version 0x20000, accepted up to
// 0x2FFFF); a 1536-byte record with four presets (0x10001 to 0x1FFFF); and the
// oldest form, field by field in the file's byte order (0x10000 and below).
// The position and `hasVisualImage` are not stored. No XML form.
class CSourceInfoReduceObject : public TReduceObjectClass<CSourceInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x344ED254, 0x76DC, 0x4B4C, 0xB4, 0x7B, 0x35, 0x48, 0xA6, 0x83, 0x7C, 0x26);
  static constexpr const char* ClassName = "SourceInfo";
  static constexpr uint32_t CurrentVersion = 0x20000;
  static constexpr uint32_t RecordSize = 2048;
  // The record of versions 0x10001 to 0x1FFFF: presets 0 to 3 only.
  static constexpr uint32_t ShortRecordSize = 1536;
  static constexpr std::size_t PresetCount = 8;
  // The pixel format of unsigned 16-bit grey values, "Grayscale (UInt16)".
  static constexpr SGuid DefaultPixelFormat = kPixelFormatGrayscaleUInt16;

  // Offsets in the stored record that containers patch in place
  // (SourceInfoRecordSetFrameCounts, SourceInfoRecordSetSuperframe).
  static constexpr std::size_t DualReadStreamOffset = 78;
  static constexpr std::size_t SuperframeWidthOffset = 127;
  static constexpr std::size_t SuperframeHeightOffset = 129;
  static constexpr std::size_t FramesPerSuperframeOffset = 131;
  static constexpr std::size_t PresetRecordsOffset = 1024;
  static constexpr std::size_t PresetSlotSize = 128;
  static constexpr std::size_t PresetEnabledOffset = 0;     // within a preset slot
  static constexpr std::size_t PresetFrameCountOffset = 15; // within a preset slot

  int32_t adBits = 16;
  std::string cameraName = "Unknown Camera"; // 64 bytes stored
  bool splitStream = false;
  bool superframeStream = false;
  bool dualReadStream = false;
  // Its role is not fixed; the older stored forms give 4.
  uint8_t auxCode = 4;
  std::array<SSourceRangeInfo, PresetCount> presets = DefaultPresets();
  EElementType pixelType = EElementType::UInt16;
  uint16_t width = 0;
  uint16_t height = 0;
  CRect sourceRect;
  bool sourceRectFlag = false;
  SGuid pixelFormat = DefaultPixelFormat;
  // Its role is not fixed; readers set 0.
  int32_t auxValue = 0;
  EUnit unit = UnitCounts;
  ETempType tempType = ETempType::Celsius;
  uint16_t frameWidth = 0;
  uint16_t frameHeight = 0;
  uint16_t superframeWidth = 0;
  uint16_t superframeHeight = 0;
  // Frames held by one superframe block; 0: no superframe blocks.
  uint16_t framesPerSuperframe = 0;
  CDateTime startTime;
  bool timeValid = false;
  // The widths stored: 32 for names, 16 for codes and serials.
  std::string cameraModel;
  std::string cameraCode;
  std::string cameraSerial;
  std::string lensName;
  std::string lensCode;
  std::string lensSerial;
  std::string filterName;
  std::string filterCode;
  std::string filterSerial;
  std::string lensFilterName;
  std::string lensFilterCode;
  std::string lensFilterSerial;
  std::string cameraClass;
  SSourceExtraRange extraRange1;
  SSourceExtraRange extraRange2;
  SGpsRecord gps;
  // A visible-light image accompanies the recording; set by the document at
  // run time, never stored or cloned.
  bool hasVisualImage = false;

  // Valid, version 0x20000, preset 0 enabled, start time cleared.
  CSourceInfoReduceObject();

  // Every field but `version` and `hasVisualImage` (the clone has it false).
  std::shared_ptr<IReduceObject> Clone() const override;
  // Own fields to their defaults and the start time to now; `sourceRect`,
  // `sourceRectFlag`, `pixelFormat` and `hasVisualImage` keep their values.
  // `valid` becomes true; the other base fields stay.
  void Reset() override;
  // The layout by the stored version (see the class comment). Neither resets
  // nor sets `valid`; on a refusal the fields already taken stay changed.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // The 2048-byte record; the flags are ignored.
  bool Write(IFile& file, uint32_t flags) const override;

  static std::array<SSourceRangeInfo, PresetCount> DefaultPresets();

private:
  bool ReadRecord(IFile& file, uint32_t size, uint32_t firstRefusedVersion);
  bool ReadOldestForm(IFile& file, uint32_t storedVersion);
};

// The source description of a stream (preset -1) from a set, created when
// missing and `create` is set; empty otherwise or when the object found is of
// another class.
std::shared_ptr<CSourceInfoReduceObject> GetSourceInfo(CReduceObjectSet& set, bool create);
std::shared_ptr<CSourceInfoReduceObject> GetSourceInfoForStream(CReduceObjectSet& set, uint16_t stream, bool create);
// Lookup without creation in a set the caller may not change.
std::shared_ptr<CSourceInfoReduceObject> FindSourceInfo(const CReduceObjectSet& set, uint16_t stream = 0);

} // namespace qor::reduce
