#include "core/file/ptw/PTWMetadata.h"

#include "core/base/ValueText.h"
#include "core/pixels/FloatToInt.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qor::file {

namespace {

using Header = SPtwMainHeader;
using Frame = SPtwFrameHeader;

// The coefficients of the factory calibration object, in its order.
enum ECoefficient
{
  CoefficientA = 0,
  CoefficientB = 1,
  CoefficientCountOffset = 2,
  CoefficientIntTimeOffset = 3,
  CoefficientAdditive = 4,
  CoefficientDivisor = 5,
  CoefficientQuadratic = 6,
};

// The named fields of a frame, in the order they are published.
enum class EFieldValue
{
  IntegrationTime,
  Float,
  Byte,
  Int32,
  Flag,
  Word,
};

struct SFrameField
{
  const char* name;
  const char* unit;
  const char* type;
  EFieldValue value;
  std::size_t offset;
};

constexpr SFrameField kFrameFields[] = {
    {"IntegrationTime", "us", "float", EFieldValue::IntegrationTime, Frame::IntegrationTime},
    {"NumPresets", "", "int", EFieldValue::Byte, Frame::PresetPlusOne},
    {"DetectorTemp", "K", "float", EFieldValue::Float, Frame::DetectorTemp},
    {"SensorTemp[0]", "K", "float", EFieldValue::Float, Frame::SensorTemp},
    {"SensorTemp[1]", "K", "float", EFieldValue::Float, Frame::SensorTemp + 4},
    {"SensorTemp[2]", "K", "float", EFieldValue::Float, Frame::SensorTemp + 8},
    {"SensorTemp[3]", "K", "float", EFieldValue::Float, Frame::SensorTemp + 12},
    {"PageIndex", "", "int", EFieldValue::Byte, Frame::PageIndex},
    {"LockinPeriod", "", "int", EFieldValue::Int32, Frame::LockinPeriod},
    {"LockinPhase", "", "int", EFieldValue::Int32, Frame::LockinPhase},
    {"LockinMin", "", "bool", EFieldValue::Flag, Frame::LockinMin},
    {"LockinMax", "", "bool", EFieldValue::Flag, Frame::LockinMax},
    {"SignalNumber", "", "int", EFieldValue::Byte, Frame::SignalNumber},
    {"LockinMeanValue[0]", "", "int", EFieldValue::Word, Frame::LockinMeanValue},
    {"LockinMeanValue[1]", "", "int", EFieldValue::Word, Frame::LockinMeanValue + 2},
    {"LockinMeanValue[2]", "", "int", EFieldValue::Word, Frame::LockinMeanValue + 4},
    {"LockinMeanValue[3]", "", "int", EFieldValue::Word, Frame::LockinMeanValue + 6},
};

std::string FieldText(const Frame& frame, const SFrameField& field)
{
  switch (field.value) {
  case EFieldValue::IntegrationTime:
    return UInt32ToString(static_cast<uint32_t>(PtwIntegrationTimeMicroseconds(frame.Get<float>(field.offset))));
  case EFieldValue::Float:
    return FloatToString(frame.Get<float>(field.offset));
  case EFieldValue::Int32:
    // Shown as the unsigned value of the stored bits.
    return UInt32ToString(frame.Get<uint32_t>(field.offset));
  case EFieldValue::Flag:
    return frame.Get<uint8_t>(field.offset) != 0 ? "T" : "F";
  case EFieldValue::Word:
    return UInt16ToString(frame.Get<uint16_t>(field.offset));
  case EFieldValue::Byte:
    break;
  }
  return UInt8ToString(frame.Get<uint8_t>(field.offset));
}

// A text field of the header into a character array, terminated.
template <std::size_t N>
void CopyText(char (&target)[N], const Header& header, std::size_t offset)
{
  const std::string text = header.GetTextField(offset, N);
  std::memset(target, 0, N);
  std::memcpy(target, text.data(), text.size());
}

template <std::size_t N>
std::string_view TextOf(const char (&source)[N])
{
  return std::string_view(source, strnlen(source, N));
}

} // namespace

int32_t PtwIntegrationTimeMicroseconds(float seconds)
{
  // Single precision, so that a time written as microseconds / 10^6 reads
  // back as the same whole number of microseconds.
  return TruncI32(seconds * 1000000.0f);
}

void ReadPtwCameraInfo(const SPtwMainHeader& header, reduce::CQueltaCameraInfoReduceObject& info)
{
  info.Reset();
  info.valid = true;
  CopyText(info.text1, header, Header::CameraModel);
  CopyText(info.text2, header, Header::LensName);
  CopyText(info.text3, header, Header::FilterName);
  CopyText(info.text4, header, Header::CameraText4);
  CopyText(info.text5, header, Header::SerialNumber);
  info.value1 = header.Get<float>(Header::CameraValue1);
  info.value2 = header.Get<float>(Header::CameraValue1 + 4);
  info.value3 = header.Get<float>(Header::CameraValue1 + 8);
  info.value4 = header.Get<float>(Header::CameraValue1 + 12);
  info.word1 = header.Get<int32_t>(Header::CameraValue5);
  info.byte1 = header.Get<uint8_t>(Header::CameraValue6);
  info.byte2 = header.Get<uint8_t>(Header::CameraFlag7);
  info.byte3 = header.Get<uint8_t>(Header::CameraFlag8);
  info.byte4 = header.Get<uint8_t>(Header::CameraFlag9);
  info.byte5 = header.Get<uint8_t>(Header::CameraFlag10);
}

void ReadPtwFrameValues(const SPtwFrameHeader& frame, uint16_t presetNumber,
                        reduce::CQueltaFrameInfoReduceObject& values)
{
  values.Reset();
  values.valid = true;
  values.statusWord = 3;
  values.timeStamp = frame.Get<int64_t>(Frame::CameraClock);
  values.frameCounter = frame.Get<int64_t>(Frame::FrameCounter);
  values.numPresets = frame.Get<uint8_t>(Frame::PresetPlusOne);
  values.presetNumber = static_cast<int16_t>(presetNumber);
  values.detectorTemp = frame.Get<float>(Frame::DetectorTemp);
  for (std::size_t i = 0; i < 4; ++i)
    values.sensorTemp[i] = frame.Get<float>(Frame::SensorTemp + 4 * i);
  values.integrationTime = static_cast<float>(PtwIntegrationTimeMicroseconds(frame.Get<float>(Frame::IntegrationTime)));
  values.pageIndex = frame.Get<uint8_t>(Frame::PageIndex);
  values.trailerWord = frame.Get<uint16_t>(Frame::AuxLockinWord);
  values.lockinPeriod = frame.Get<int32_t>(Frame::LockinPeriod);
  values.lockinPhase = frame.Get<int32_t>(Frame::LockinPhase);
  values.lockinMin = frame.Get<uint8_t>(Frame::LockinMin);
  values.lockinMax = frame.Get<uint8_t>(Frame::LockinMax);
  values.signalNumber = frame.Get<uint8_t>(Frame::SignalNumber);
  for (std::size_t i = 0; i < 4; ++i)
    values.lockinMeanValue[i] = frame.Get<int16_t>(Frame::LockinMeanValue + 2 * i);
  values.irigStatus = frame.Get<uint8_t>(Frame::TimeCodeFlags);
  values.irigDay = frame.Get<uint16_t>(Frame::TimeCodeDay);
  values.irigHour = frame.Get<uint8_t>(Frame::TimeCodeHour);
  values.irigMinute = frame.Get<uint8_t>(Frame::TimeCodeMinute);
  values.irigSecond = frame.Get<uint8_t>(Frame::TimeCodeSecond);
  values.irigMicroseconds = frame.Get<int32_t>(Frame::TimeCodeMicroseconds);
  values.irigYear = frame.Get<uint8_t>(Frame::TimeCodeYear);
}

void ReadPtwFrameFields(const SPtwFrameHeader& frame, reduce::CFrameFieldTable& fields)
{
  fields.Clear();
  for (const SFrameField& field : kFrameFields)
    fields.SetField(field.name, FieldText(frame, field), field.unit, field.type);
}

void DeclarePtwFrameFields(reduce::CFrameFieldTable& fields)
{
  for (const SFrameField& field : kFrameFields)
    fields.DeclareField(field.name, field.unit, field.type);
}

void ReadPtwFactoryCal(const SPtwCalibration& block, float detectorTemp, float integrationTime,
                       reduce::CQueltaFactoryCalReduceObject& calibration)
{
  calibration.Reset();
  calibration.valid = true;
  calibration.modelKind = static_cast<uint32_t>(block.type);
  calibration.coefficients[CoefficientA] = block.a;
  calibration.coefficients[CoefficientB] = block.b;
  calibration.coefficients[CoefficientCountOffset] = block.countOffset;
  calibration.coefficients[CoefficientIntTimeOffset] = block.intTimeOffset;
  calibration.coefficients[CoefficientAdditive] = block.additive;
  calibration.coefficients[CoefficientDivisor] = block.divisor;
  calibration.coefficients[CoefficientQuadratic] = block.quadratic;
  calibration.lowCount = block.lowCount;
  calibration.highCount = block.highCount;
  calibration.lowTemperature = block.lowTemperature;
  calibration.highTemperature = block.highTemperature;
  calibration.detectorTemp = detectorTemp;
  calibration.integrationTime = integrationTime;
}

void ReadPtwMergeOrder(reduce::CReduceObjectSet& set, uint16_t stream, const reduce::CSourceInfoReduceObject& source)
{
  auto merge = set.GetTyped<reduce::CAbateCfgReduceObject>(stream, reduce::AnyPreset, true);
  if (merge == nullptr)
    return;
  merge->valid = true;
  merge->enabled = true;
  merge->searchMode = 0;

  std::vector<reduce::RangeKey> keys;
  std::vector<std::shared_ptr<reduce::CQueltaFactoryCalReduceObject>> calibrations(
      reduce::CAbateCfgReduceObject::RangeCount);
  for (int preset = 0; preset < reduce::CAbateCfgReduceObject::RangeCount; ++preset) {
    auto calibration = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(stream, preset, false);
    // Only a preset's own calibration: the lookup falls back to one for
    // every preset, which belongs to no range of this recording.
    if (calibration == nullptr || !calibration->valid || calibration->preset != preset)
      continue;
    calibrations[static_cast<std::size_t>(preset)] = calibration;
    keys.push_back({static_cast<uint8_t>(preset), calibration->highTemperature,
                    source.presets[static_cast<std::size_t>(preset)].integrationTime});
  }
  reduce::SortRangeKeys(keys);
  for (std::size_t position = 0; position < keys.size(); ++position) {
    const uint8_t preset = keys[position].rangeNumber;
    merge->mergeOrder[position] = preset;
    merge->lowerLimit[position] = static_cast<uint16_t>(calibrations[preset]->lowCount);
    merge->upperLimit[position] = static_cast<uint16_t>(calibrations[preset]->highCount);
  }
}

void WritePtwCameraInfo(const reduce::CQueltaCameraInfoReduceObject& info, SPtwMainHeader& header)
{
  header.PutTextField(Header::CameraModel, Header::TextWidth, TextOf(info.text1));
  header.PutTextField(Header::LensName, Header::TextWidth, TextOf(info.text2));
  header.PutTextField(Header::FilterName, Header::TextWidth, TextOf(info.text3));
  header.PutTextField(Header::CameraText4, Header::TextWidth, TextOf(info.text4));
  header.PutTextField(Header::SerialNumber, Header::SerialWidth, TextOf(info.text5));
  header.Put(Header::CameraValue1, info.value1);
  header.Put(Header::CameraValue1 + 4, info.value2);
  header.Put(Header::CameraValue1 + 8, info.value3);
  header.Put(Header::CameraValue1 + 12, info.value4);
  header.Put(Header::CameraValue5, info.word1);
  header.Put(Header::CameraValue6, info.byte1);
  header.Put(Header::CameraFlag7, info.byte2);
  header.Put(Header::CameraFlag8, info.byte3);
  header.Put(Header::CameraFlag9, info.byte4);
  header.Put(Header::CameraFlag10, info.byte5);
}

void WritePtwFrameValues(const reduce::CFrameInfoReduceObject& frameInfo,
                         const reduce::CQueltaFrameInfoReduceObject& values, SPtwFrameHeader& frame)
{
  const CDateTime& time = frameInfo.time;
  frame.Put(Frame::Hour, time.GetHour());
  frame.Put(Frame::Minute, time.GetMinute());
  frame.Put(Frame::Second, time.GetSecond());
  frame.Put(Frame::Centisecond, static_cast<uint8_t>(time.GetMillisecond() / 10));
  frame.Put(Frame::MillisecondUnit, static_cast<uint8_t>(time.GetMillisecond() % 10));
  frame.Put(Frame::Microsecond, time.GetMicrosecond());
  frame.Put(Frame::DetectorTemp, values.detectorTemp);
  for (std::size_t i = 0; i < 4; ++i)
    frame.Put(Frame::SensorTemp + 4 * i, values.sensorTemp[i]);
  frame.Put(Frame::AuxLockinWord, values.trailerWord);
  frame.Put(Frame::LockinPeriod, values.lockinPeriod);
  frame.Put(Frame::LockinPhase, values.lockinPhase);
  frame.Put(Frame::LockinMin, values.lockinMin);
  frame.Put(Frame::LockinMax, values.lockinMax);
  frame.Put(Frame::SignalNumber, values.signalNumber);
  for (std::size_t i = 0; i < 4; ++i)
    frame.Put(Frame::LockinMeanValue + 2 * i, values.lockinMeanValue[i]);
  frame.Put(Frame::IntegrationTime, values.integrationTime / 1000000.0f);
  frame.Put(Frame::PageIndex, values.pageIndex);
  frame.Put(Frame::CameraClock, values.timeStamp);
  frame.Put(Frame::TimeCodeFlags, values.irigStatus);
  frame.Put(Frame::TimeCodeDay, values.irigDay);
  frame.Put(Frame::TimeCodeHour, values.irigHour);
  frame.Put(Frame::TimeCodeMinute, values.irigMinute);
  frame.Put(Frame::TimeCodeSecond, values.irigSecond);
  frame.Put(Frame::TimeCodeMicroseconds, values.irigMicroseconds);
  frame.Put(Frame::TimeCodeYear, values.irigYear);
}

SPtwCalibration MakePtwCalibration(const reduce::CQueltaFactoryCalReduceObject& calibration)
{
  SPtwCalibration block;
  block.blockSize = SPtwCalibration::PresentSize;
  block.type = static_cast<int32_t>(calibration.modelKind);
  block.lowCount = calibration.lowCount;
  block.highCount = calibration.highCount;
  block.lowTemperature = calibration.lowTemperature;
  block.highTemperature = calibration.highTemperature;
  block.countOffset = calibration.coefficients[CoefficientCountOffset];
  block.intTimeOffset = calibration.coefficients[CoefficientIntTimeOffset];
  block.divisor = calibration.coefficients[CoefficientDivisor];
  block.additive = calibration.coefficients[CoefficientAdditive];
  block.b = calibration.coefficients[CoefficientB];
  block.a = calibration.coefficients[CoefficientA];
  block.quadratic = calibration.coefficients[CoefficientQuadratic];
  return block;
}

} // namespace qor::file
