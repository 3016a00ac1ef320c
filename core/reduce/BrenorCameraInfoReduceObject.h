#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qor::reduce {

// The camera information of a Brenor camera: the camera's own header block,
// byte for byte, a further 32 bytes taken from the frames with it, and an
// optional value that the decoding of the camera header uses when present.
//
// Stored form: 2471 bytes (version 0x10001, written) or 2462 bytes without
// the optional value (0x10000); other versions are refused. No XML form.
class CBrenorCameraInfoReduceObject : public TReduceObjectClass<CBrenorCameraInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x6471D16E, 0x323A, 0x4B50, 0x92, 0xF9, 0x5A, 0x76, 0xFA, 0xAA, 0x64, 0xFC);
  static constexpr const char* ClassName = "BrenorCameraInfo";
  static constexpr uint32_t CurrentVersion = 0x10001;
  static constexpr uint32_t CameraBlockSize = 2428;
  static constexpr uint32_t ExtraDataSize = 32;
  static constexpr uint32_t StoredSize = 2471;
  // Byte offset of the camera distance (float) inside the camera block.
  static constexpr uint32_t CameraDistanceOffset = 1116;

  std::array<uint8_t, CameraBlockSize> cameraBlock{};
  bool blockValid = false;
  std::array<uint8_t, ExtraDataSize> extraData{};
  bool extraValid = false;
  std::optional<double> extraValue;

  CBrenorCameraInfoReduceObject() { version = CurrentVersion; }

  // `valid` false, both blocks zero, both flags false, no extra value.
  void Reset() override;
  // Resets, then reads; versions other than 0x10000 and 0x10001 are refused.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // Always the 0x10001 form.
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
