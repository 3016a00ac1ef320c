#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The factory calibration of one preset of an Ostrel camera: forty-four
// values, three words and nine fixed-width texts as the camera supplies them.
// valuesC[15], [16] and [17] are the front-panel, air-gap and dewar
// temperatures in kelvin, refreshed from every decoded frame.
//
// Texts are fixed byte fields: a text that fills its field has no
// terminator, so they are always handled by their full width.
//
// Stored forms: a 512-byte block (written, versions above 0x10000) and the
// older 336-byte field sequence (0x10000 and below). No XML form.
class COstrelFactoryCalReduceObject : public TReduceObjectClass<COstrelFactoryCalReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xA2E5AE0D, 0xAB11, 0x489B, 0x96, 0xC6, 0x2B, 0x1C, 0x1A, 0x62, 0xF4, 0x51);
  static constexpr const char* ClassName = "OstrelFactoryCal";
  static constexpr uint32_t CurrentVersion = 0x10001;
  static constexpr uint32_t BlockSize = 512;
  static constexpr int FrontPanelTempIndex = 15;
  static constexpr int AirGapTempIndex = 16;
  static constexpr int DewarTempIndex = 17;

  float valuesA[5] = {};
  uint32_t wordA = 0;
  float valuesB[12] = {};
  uint16_t wordB = 0;
  float valuesC[25] = {};
  int16_t wordC = 0;
  char textA[32] = {};
  char textB[16] = {};
  char textC[16] = {};
  char shortTexts[6][10] = {};
  char textD[32] = {};
  float valueD = 0.0f;

  COstrelFactoryCalReduceObject() { version = CurrentVersion; }

  bool ClassFlag() const override { return true; }
  // `valid` false and every own field 0; the other base fields kept.
  void Reset() override;
  // Resets, then reads the layout of the version; a refused block leaves the
  // record reset.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
