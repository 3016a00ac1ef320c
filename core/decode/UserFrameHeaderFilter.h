#pragma once

#include "core/decode/UserHeaderValues.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qor::reduce {

// "User": a block of user-defined values that every frame of a fixed-form
// ATS stream carries beside the camera's own header, turned into (and made
// from) named extra fields of the frame's information. Its definition is a
// list of fields with a kind and a fixed byte size each, so every block has
// the same size: the fields' values in definition order without gaps.
//
// Kinds: 0 boolean (1 byte), 1 signed and 2 unsigned integer (1, 2, 4 or 8
// bytes), 3 floating point (4 or 8), 4 text (any size, padded with zeros),
// 5 IRIG time stamp (8). A kind 1 to 3 field of another size, and any other
// kind, stores nothing.
//
// Stored definition: u32 version 0x10001 (0x10000: no type texts), u32 count
// (at most 4096), per field u32 kind, u32 size and the texts name, unit,
// format and type, each a u32 byte count and its bytes.
class CUserFrameHeaderFilter : public CUserHeaderFilterBase
{
public:
  static constexpr const char* ClassName = "User";
  static constexpr uint32_t Version = 0x10001;
  static constexpr uint32_t OldVersion = 0x10000;
  static constexpr uint32_t MaxFields = 4096;

  struct SHeaderField
  {
    uint32_t kind = 0;
    uint32_t size = 0;
    std::string name;
    std::string unit;
    std::string format;
    std::string type;
  };

  const char* GetName() const override { return ClassName; }

  // The definition of the extra fields of the stream's first frame
  // information (presets 0 to 7), written to `out`; headerBytes is the size
  // of every block, definitionBytes what was written. False without such an
  // object or when it has no extra field.
  bool BuildDefinition(uint16_t stream, CReduceObjectSet& objects, IFile& out, uint32_t& headerBytes,
                       uint32_t& definitionBytes);
  // The info's values in definition order: exactly the block size.
  bool EncodeHeader(const std::shared_ptr<CFrameInfoReduceObject>& info, IFile& out);
  // Refuses other versions and more than 4096 fields, keeping the
  // definition; a definition cut short keeps the fields read before.
  bool ReadDefinition(IFile& in) override;

  const std::vector<SHeaderField>& GetFields() const { return m_fields; }
  // The sum of the fields' sizes.
  uint64_t GetBlockSize() const;

  // How a frame field is stored: its kind and size, from its type, unit and
  // current value.
  static void Classify(std::string_view type, std::string_view unit, std::string_view value, uint32_t& kind,
                       uint32_t& size);
  // The type text of an older definition.
  static std::string TypeOf(uint32_t kind, uint32_t size);

private:
  void AppendField(SHeaderField field);

  std::vector<SHeaderField> m_fields;
};

// Registers "User" for its header part; Register's answer.
bool RegisterUserFrameHeaderFilter();

} // namespace qor::reduce
