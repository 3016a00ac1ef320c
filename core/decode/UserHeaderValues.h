#pragma once

// What the two user frame-header filters ("User", "VarUser") share: finding
// the frame information whose extra fields they store, the classification
// words of a field, and the stored forms of one value with its text.
//
// Values are little-endian. Their texts: booleans "true"/"false", integers in
// decimal, floating point as the shortest text that reads back, texts as
// they are, time stamps (100-ns ticks since 1601) as "%j:%(irig)".

#include "core/decode/IFilter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
class IFile;
}

namespace qor::reduce {

class CReduceObjectSet;
class CFrameInfoReduceObject;

// The stored forms of one value.
enum class EUserValueForm : uint8_t
{
  Bool,
  Int8,
  Int16,
  Int32,
  Int64,
  UInt8,
  UInt16,
  UInt32,
  UInt64,
  Flt32,
  Flt64,
  // A text in a fixed number of bytes, padded with zeros.
  FixedText,
  // A u32 byte count, then the text's bytes.
  CountedText,
  // A u64 time stamp.
  Stamp,
  // A form that stores nothing.
  None,
};

// The first frame information of the stream among presets 0 to 7; none is
// created.
std::shared_ptr<CFrameInfoReduceObject> FindUserFieldSource(uint16_t stream, CReduceObjectSet& objects);

// The word, compared as a whole text without regard to ASCII case.
bool IsUserWord(std::string_view text, std::string_view word);

// Reads one value and gives its text. `size` is the byte size of a fixed
// text; `timeDescriptor` gives a stamp's zone and offset. A value that is not
// there whole reads as an empty text (false), the position then at the end.
bool ReadUserValue(IFile& in, EUserValueForm form, uint32_t size, uint32_t timeDescriptor, std::string& text);
// Writes one value from its text; a fixed text is cut to `size` bytes
// (`cut` reports it). False when a byte could not be written.
bool WriteUserValue(IFile& out, EUserValueForm form, uint32_t size, std::string_view text, bool& cut);

// The part the two user frame-header filters have in common: a list of
// fields, each stored in one form, that fill (and are filled from) the extra
// fields of a frame's information. Derived classes own the stored definition
// and tell how each field is stored.
class CUserHeaderFilterBase : public IFilter
{
public:
  // One field as the definition stores it: its form, its size (fixed texts)
  // and time descriptor (stamps), and the four texts of the frame field.
  struct SFieldCodec
  {
    EUserValueForm form = EUserValueForm::None;
    uint32_t size = 0;
    uint32_t timeDescriptor = 0;
    std::string name;
    std::string unit;
    std::string format;
    std::string type;
  };

  bool HasDirectView(const SGuid& format) const override;
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  // Fills the frame information of (stream, preset), created when missing:
  // every field of the definition gets its format, unit and type texts and
  // the value read from the block; a block shorter than the definition
  // leaves the fields it does not hold empty. True.
  bool DecodeHeader(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                    CReduceObjectSet& objects, uint8_t& preset) override;
  bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) override;
  bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset, uint64_t& id,
                     CDateTime& time) override;
  // Reads the definition from the bytes (ReadDefinition).
  bool SetHeaderDefinition(const SGuid& definitionId, ByteSpan definition) override;

  virtual bool ReadDefinition(IFile& in) = 0;

protected:
  // Writes the values of the info's fields in definition order (an absent
  // field as an empty text). False without info or when a byte could not be
  // written; a text cut to its fixed size is logged once per filter.
  bool EncodeFields(const CFrameInfoReduceObject* info, IFile& out);

  std::vector<SFieldCodec> m_codecs;

private:
  bool m_cutLogged = false;
};

} // namespace qor::reduce
