#include "core/reduce/TimeAlignmentReduceObject.h"

#include "core/io/IFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectXml.h"

#include <array>

namespace qor::reduce {

namespace {

constexpr const char* kElementName = "timeAlignReduceObject";
constexpr const char* kOffsetsName = "offsets";
constexpr std::array<const char*, 4> kFieldTexts = {"tlFrame", "tlTime", "pcTime", "time"};
constexpr std::array<const char*, 4> kOffsetNames = {"tlFrame", "tlTime", "pcTime", "time"};
// Bytes of the record after its size word that Read and Write take apart:
// field, then four presence bytes each with its eight value bytes.
constexpr uint32_t kFieldBytes = 4 + 4 * 9;
constexpr uint32_t kReservedBytes = CTimeAlignmentReduceObject::StoredSize - kFieldBytes;

// Moves forward over bytes that must all be present; a count that passes
// the end leaves the position where it was.
bool SkipPresent(IFile& file, uint32_t count)
{
  const int64_t remaining = file.GetRemaining();
  return remaining >= 0 && count <= static_cast<uint64_t>(remaining) && file.Skip(count);
}

bool ReadOffset(IFile& file, std::optional<int64_t>& offset)
{
  uint8_t present = 0;
  int64_t value = 0;
  const bool presentRead = file.ReadValue(present);
  const bool valueRead = file.ReadValue(value);
  if (!presentRead || !valueRead)
    return false;
  if (present != 0)
    offset = value;
  return true;
}

bool WriteOffset(IFile& file, const std::optional<int64_t>& offset)
{
  const uint8_t present = offset.has_value() ? 1 : 0;
  const int64_t value = offset.value_or(0);
  return file.WriteValue(present) && file.WriteValue(value);
}

} // namespace

CTimeAlignmentReduceObject::CTimeAlignmentReduceObject()
{
  valid = true;
}

void CTimeAlignmentReduceObject::Reset()
{
  valid = true;
  preset = AnyPreset;
  frame = NoFrame;
  field = TimeAlignTlFrame;
  tlFrame.reset();
  tlTime.reset();
  pcTime.reset();
  time.reset();
}

bool CTimeAlignmentReduceObject::Read(IFile& file, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  uint32_t size = 0;
  if (!file.ReadValue(size) || size < StoredSize)
    return false;
  int32_t storedField = 0;
  bool complete = file.ReadValue(storedField);
  if (complete)
    field = static_cast<ETimeAlignField>(storedField);
  // Each offset is taken on its own: a damaged tail leaves the ones before it.
  for (std::optional<int64_t>* offset : {&tlFrame, &tlTime, &pcTime, &time})
    complete = complete && ReadOffset(file, *offset);
  return complete && SkipPresent(file, size - kFieldBytes);
}

bool CTimeAlignmentReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return file.WriteValue(StoredSize) && file.WriteValue(static_cast<int32_t>(field)) && WriteOffset(file, tlFrame) &&
         WriteOffset(file, tlTime) && WriteOffset(file, pcTime) && WriteOffset(file, time) &&
         file.WriteZeros(kReservedBytes);
}

bool CTimeAlignmentReduceObject::LoadFromXml(CXmlDocument& document)
{
  CXmlNode* const envelope = document.GetCurrentNode();
  if (envelope == nullptr)
    return false;
  const CXmlNode* const element = envelope->FindChild(kElementName);
  const std::string* const fieldText = element != nullptr ? element->m_attributes.Find("field") : nullptr;
  bool loaded = false;
  if (fieldText != nullptr) {
    field = FieldFromText(*fieldText);
    if (const CXmlNode* const offsets = element->FindChild(kOffsetsName)) {
      std::optional<int64_t>* const targets[] = {&tlFrame, &tlTime, &pcTime, &time};
      for (std::size_t i = 0; i < kOffsetNames.size(); ++i)
        *targets[i] = OffsetFromText(offsets->m_attributes.Find(kOffsetNames[i]));
      loaded = true;
    }
  }
  document.SetCurrentNode(envelope);
  return loaded;
}

bool CTimeAlignmentReduceObject::SaveToXml(CXmlDocument& document) const
{
  auto* offsets = new CXmlNode(kOffsetsName, {{kOffsetNames[0], OffsetToText(tlFrame)},
                                              {kOffsetNames[1], OffsetToText(tlTime)},
                                              {kOffsetNames[2], OffsetToText(pcTime)},
                                              {kOffsetNames[3], OffsetToText(time)}});
  auto* element = new CXmlNode(kElementName, {{"field", FieldToText(field)}});
  element->AddChild(offsets, false);
  return AppendReduceObjectEnvelope(document, *this, element);
}

const char* CTimeAlignmentReduceObject::FieldToText(int32_t value)
{
  return value >= 0 && value < static_cast<int32_t>(kFieldTexts.size()) ? kFieldTexts[static_cast<std::size_t>(value)]
                                                                        : kFieldTexts[0];
}

ETimeAlignField CTimeAlignmentReduceObject::FieldFromText(std::string_view text)
{
  for (std::size_t i = 0; i < kFieldTexts.size(); ++i)
    if (text == kFieldTexts[i])
      return static_cast<ETimeAlignField>(i);
  return TimeAlignTlFrame;
}

std::string CTimeAlignmentReduceObject::OffsetToText(const std::optional<int64_t>& offset)
{
  return offset.has_value() ? Int64ToString(*offset) : std::string("null");
}

std::optional<int64_t> CTimeAlignmentReduceObject::OffsetFromText(const std::string* text)
{
  if (text == nullptr || text->empty() || *text == "null")
    return std::nullopt;
  return ParseInt64(*text);
}

} // namespace qor::reduce
