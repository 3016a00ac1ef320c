#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The camera information of a Quelta camera: five texts and a few values that
// the recordings carry in their header, and whether the frames carry IRIG
// time (their decoding then takes each frame's time from the IRIG fields).
//
// The texts are fixed byte fields, each NUL-terminated within its field.
//
// Stored form: 117 bytes through the typed operations of the file (version
// 0x10001, written); 116 bytes without `irigTime` below that version. No XML
// form.
class CQueltaCameraInfoReduceObject : public TReduceObjectClass<CQueltaCameraInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xB5C2E5E6, 0x34B3, 0x4171, 0x90, 0x39, 0x22, 0x70, 0xCE, 0xFE, 0xDB, 0x14);
  static constexpr const char* ClassName = "QueltaCameraInfo";
  static constexpr uint32_t CurrentVersion = 0x10001;
  static constexpr uint32_t StoredSize = 117;

  char text1[20] = {};
  char text2[20] = {};
  char text3[20] = {};
  char text4[20] = {};
  char text5[11] = {};
  float value1 = 0.0f;
  float value2 = 0.0f;
  float value3 = 0.0f;
  float value4 = 0.0f;
  uint8_t byte1 = 0;
  int32_t word1 = 0;
  uint8_t byte2 = 0;
  uint8_t byte3 = 0;
  uint8_t byte4 = 0;
  uint8_t byte5 = 0;
  bool irigTime = false;

  CQueltaCameraInfoReduceObject() { version = CurrentVersion; }

  // The texts are copied up to their terminator, at most their field size
  // less one, and zero-filled after it.
  std::shared_ptr<IReduceObject> Clone() const override;
  // `valid` false; the values, bytes and `irigTime` 0; the texts and `word1`
  // keep their values.
  void Reset() override;
  // Resets, then reads; `irigTime` only from version 0x10001 on. The last
  // byte of every text field is NUL afterwards.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
