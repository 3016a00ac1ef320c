#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor::reduce {

// The time base on which frames of an infrared and a visible recording are
// paired.
enum ETimeAlignField : int32_t
{
  TimeAlignTlFrame = 0, // transport-layer frame counter
  TimeAlignTlTime = 1,  // transport-layer timestamp
  TimeAlignPcTime = 2,  // host PC timestamp
  TimeAlignTime = 3,    // frame time
};

// How the frames of an infrared recording pair with those of a visible
// recording of the same scene: the time base used and, per time base, an
// optional signed offset between the two recordings. The units and sign of
// the offsets belong to the code that measures and applies them.
//
// Stored form: 260 bytes, the scalars in the stream's byte order (size 256,
// field, then per offset a presence byte and always eight value bytes, then
// 216 reserved zero bytes). XML form: "timeAlignReduceObject" with "field"
// and a child "offsets" whose four attributes hold "null" for an absent
// offset.
class CTimeAlignmentReduceObject : public TReduceObjectClass<CTimeAlignmentReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0xA3850312, 0xA05E, 0x4936, 0xBD, 0xA7, 0x64, 0xD0, 0x26, 0x93, 0xBD, 0xFD);
  static constexpr const char* ClassName = "TimeAlignment";
  // The leading size word: the bytes that follow it.
  static constexpr uint32_t StoredSize = 256;
  static constexpr uint32_t RecordBytes = 4 + StoredSize;

  ETimeAlignField field = TimeAlignTlFrame;
  std::optional<int64_t> tlFrame;
  std::optional<int64_t> tlTime;
  std::optional<int64_t> pcTime;
  std::optional<int64_t> time;

  CTimeAlignmentReduceObject();

  // valid true, preset any, no frame, field 0, every offset absent; stream,
  // version and saveEnabled kept.
  void Reset() override;
  // Does not reset: an offset stored as absent keeps what the object holds.
  // A stored size above 256 is skipped so that the next record starts right
  // after this one. False for a size below 256 and for a record that ends
  // early (the values read up to there stay).
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // False when the file takes fewer bytes.
  bool Write(IFile& file, uint32_t flags) const override;
  bool LoadFromXml(CXmlDocument& document) override;
  bool SaveToXml(CXmlDocument& document) const override;

  // The XML text of a time base: any value outside 0..3 is "tlFrame".
  static const char* FieldToText(int32_t value);
  // The exact (case-sensitive) texts of FieldToText; anything else is 0.
  static ETimeAlignField FieldFromText(std::string_view text);
  // "null" for an absent offset, else the signed decimal value.
  static std::string OffsetToText(const std::optional<int64_t>& offset);
  // A missing attribute (null), an empty text and "null" are absent; any
  // other text is a signed decimal number (no digits reads 0, out of range
  // saturates).
  static std::optional<int64_t> OffsetFromText(const std::string* text);
};

} // namespace qor::reduce
