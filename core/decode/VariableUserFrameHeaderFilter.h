#pragma once

#include "core/decode/UserHeaderValues.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::reduce {

// "VarUser": the user-defined per-frame values of a block-form ATS stream.
// Values have element types instead of fixed sizes, texts carry their
// length and time fields their own time descriptor, so a frame's part can
// have any length: the values in definition order without gaps.
//
// Elements: 0 boolean byte, 1 to 4 int8 to int64, 5 to 8 uint8 to uint64,
// 9 float, 10 double, 11 u32 byte count and text, 12 u64 time stamp shown
// with the zone and offset of the field's descriptor. Others store nothing.
//
// Stored definition: u32 total size (12 + the records), u32 version 0x10000,
// u32 count (at most 4096), per field u32 record size (28 + the four text
// lengths), u32 element, u32 time descriptor and the texts name, unit,
// format and type, each a u32 byte count and its bytes.
class CVariableUserFrameHeaderFilter : public CUserHeaderFilterBase
{
public:
  static constexpr const char* ClassName = "VarUser";
  static constexpr uint32_t Version = 0x10000;
  static constexpr uint32_t MaxFields = 4096;
  // Kind IRIG time without a year, zone unknown, no offset.
  static constexpr uint32_t IrigDescriptor = 0x01200000;

  struct SHeaderField
  {
    uint32_t recordSize = 28;
    uint32_t element = 0;
    uint32_t timeDescriptor = 0;
    std::string name;
    std::string unit;
    std::string format;
    std::string type;
  };

  const char* GetName() const override { return ClassName; }

  // The definition of the extra fields of the stream's first frame
  // information (presets 0 to 7), written to `out`; definitionBytes is its
  // total size. False without such an object or when it has no extra field.
  bool BuildDefinition(uint16_t stream, CReduceObjectSet& objects, IFile& out, uint32_t& definitionBytes);
  // The info's values in definition order; the bytes written are the part.
  bool EncodeHeader(const std::shared_ptr<CFrameInfoReduceObject>& info, IFile& out);
  // Refuses other versions and more than 4096 fields, keeping the
  // definition; a definition cut short keeps the fields read before.
  bool ReadDefinition(IFile& in) override;

  const std::vector<SHeaderField>& GetFields() const { return m_fields; }

  // The element of a frame field from its type and unit.
  static uint32_t Classify(std::string_view type, std::string_view unit);

private:
  void AppendField(SHeaderField field);

  std::vector<SHeaderField> m_fields;
};

// Registers "VarUser" for its header part; Register's answer.
bool RegisterVariableUserFrameHeaderFilter();
// The same class under another name and list of part ids.
bool RegisterVariableUserFrameHeaderFilterAs(const std::string& name, std::vector<SGuid> partIds);

} // namespace qor::reduce
