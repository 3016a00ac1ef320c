#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The decoded trailer values of the current frame of a Quelta-family camera,
// refreshed by the decoding filters for the frame's preset on every frame.
// The comments name the frame-information property under which the filters
// publish the same value. Memory only: no binary or XML form, never stored.
class CQueltaFrameInfoReduceObject : public TReduceObjectClass<CQueltaFrameInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x03873FE5, 0x59D8, 0x4BFC, 0xA7, 0x59, 0x85, 0xBB, 0xB1, 0xB7, 0x8A, 0x48);
  static constexpr const char* ClassName = "QueltaFrameInfo";

  int32_t statusWord = 0; // bit 0 always 1; bit 1 from the trailer's status byte
  int64_t timeStamp = 0;  // the trailer's running time stamp
  int64_t frameCounter = 0;
  int16_t numPresets = 0;       // "NumPresets"
  int16_t videoPreset = 0;      // low four bits of "VideoPreset", plus 1
  int16_t videoPresetHigh = 0;  // high four bits of "VideoPreset"
  int16_t presetNumber = 0;     // the trailer's preset byte plus 1
  float detectorTemp = 0.0f;    // "DetectorTemp"
  float sensorTemp[4] = {};     // "SensorTemp[0]" ..., kelvin; 0 for sensors the camera lacks
  float masterClock = 0.0f;     // "MasterClock", hertz
  float integrationTime = 0.0f; // "IntegrationTime", microseconds
  float frameRate = 0.0f;       // "FrameRate", frames per second
  uint8_t filterPosition = 0;   // "FilterPosition"
  uint8_t externalTrigger = 0;  // "ExternalTrigger", 0 or 1
  uint8_t dataDisable = 0;      // "DataDisable", 0 or 1
  uint8_t pageIndex = 0;        // "PageIndex"
  uint8_t lensChange = 0;       // "LensChange", 0 or 1
  uint8_t spareByte = 0;        // not filled
  uint8_t triggerInput = 0;     // "TriggerInput"
  uint16_t trailerWord = 0;
  int32_t lockinPeriod = 0;        // "LockinPeriod"
  int32_t lockinPhase = 0;         // "LockinPhase"
  uint8_t lockinMin = 0;           // "LockinMin", 0 or 1
  uint8_t lockinMax = 0;           // "LockinMax", 0 or 1
  uint8_t signalNumber = 0;        // "SignalNumber", 0 to 7
  int16_t lockinMeanValue[4] = {}; // "LockinMeanValue[0]" ...
  uint8_t irigStatus = 0;          // bit 0: the frames carry IRIG time; other bits from the trailer
  uint16_t irigDay = 0;            // day of year
  uint8_t irigHour = 0;
  uint8_t irigMinute = 0;
  uint8_t irigSecond = 0;
  int32_t irigMicroseconds = 0;
  uint8_t irigYear = 0; // year minus 2000

  CQueltaFrameInfoReduceObject() { saveEnabled = false; }

  // `valid` false and every own field 0.
  void Reset() override;
};

} // namespace qor::reduce
