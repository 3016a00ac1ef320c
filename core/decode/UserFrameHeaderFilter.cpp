#include "core/decode/UserFrameHeaderFilter.h"

#include "core/decode/FilterFactory.h"
#include "core/file/ats/AtsImageData.h"
#include "core/io/IFile.h"
#include "core/reduce/FrameInfoReduceObject.h"

#include <algorithm>

namespace qor::reduce {

namespace {

// The fixed size of a text field: room for twice the current text, a power
// of two, at least 32 bytes.
uint32_t TextSize(std::size_t length)
{
  uint64_t size = 2;
  while (size < 2 * static_cast<uint64_t>(length) && size < (1u << 30))
    size *= 2;
  return static_cast<uint32_t>(std::max<uint64_t>(size, 32));
}

EUserValueForm FormOf(uint32_t kind, uint32_t size)
{
  constexpr EUserValueForm kSigned[] = {EUserValueForm::Int8, EUserValueForm::Int16, EUserValueForm::Int32,
                                        EUserValueForm::Int64};
  constexpr EUserValueForm kUnsigned[] = {EUserValueForm::UInt8, EUserValueForm::UInt16, EUserValueForm::UInt32,
                                          EUserValueForm::UInt64};
  const int width = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : size == 8 ? 3 : -1;
  switch (kind) {
  case 0:
    return size == 1 ? EUserValueForm::Bool : EUserValueForm::None;
  case 1:
    return width >= 0 ? kSigned[width] : EUserValueForm::None;
  case 2:
    return width >= 0 ? kUnsigned[width] : EUserValueForm::None;
  case 3:
    return size == 4 ? EUserValueForm::Flt32 : size == 8 ? EUserValueForm::Flt64 : EUserValueForm::None;
  case 4:
    return EUserValueForm::FixedText;
  case 5:
    return size == 8 ? EUserValueForm::Stamp : EUserValueForm::None;
  default:
    return EUserValueForm::None;
  }
}

// Zone unknown, no offset.
constexpr uint32_t kStampDescriptor = 0x00200000;

} // namespace

void CUserFrameHeaderFilter::Classify(std::string_view type, std::string_view unit, std::string_view value,
                                      uint32_t& kind, uint32_t& size)
{
  if (!type.empty()) {
    if (IsUserWord(type, "int") || IsUserWord(type, "integer")) {
      kind = 1;
      size = IsUserWord(unit, "Counter") ? 8 : 4;
      return;
    }
    if (IsUserWord(type, "float")) {
      kind = 3;
      size = 4;
      return;
    }
    if (IsUserWord(type, "bool")) {
      kind = 0;
      size = 1;
      return;
    }
  } else if (IsUserWord(unit, "Counter")) {
    kind = 2;
    size = 8;
    return;
  } else if (IsUserWord(unit, "int") || IsUserWord(unit, "integer")) {
    kind = 1;
    size = 4;
    return;
  } else if (IsUserWord(unit, "float") || IsUserWord(unit, "seconds")) {
    kind = 3;
    size = 4;
    return;
  }
  if (IsUserWord(unit, "IRIG")) {
    kind = 5;
    size = 8;
  } else if (IsUserWord(unit, "Flag")) {
    kind = 0;
    size = 1;
  } else {
    kind = 4;
    size = TextSize(value.size());
  }
}

std::string CUserFrameHeaderFilter::TypeOf(uint32_t kind, uint32_t size)
{
  const int width = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : size == 8 ? 3 : -1;
  constexpr const char* kSigned[] = {"Int8", "Int16", "Int32", "Int64"};
  constexpr const char* kUnsigned[] = {"UInt8", "UInt16", "UInt32", "UInt64"};
  if (kind == 0)
    return "Bool";
  if (kind == 1 && width >= 0)
    return kSigned[width];
  if (kind == 2 && width >= 0)
    return kUnsigned[width];
  if (kind == 3 && size == 4)
    return "Flt32";
  if (kind == 3 && size == 8)
    return "Flt64";
  return {};
}

void CUserFrameHeaderFilter::AppendField(SHeaderField field)
{
  SFieldCodec codec;
  codec.form = FormOf(field.kind, field.size);
  codec.size = field.size;
  codec.timeDescriptor = kStampDescriptor;
  codec.name = field.name;
  codec.unit = field.unit;
  codec.format = field.format;
  codec.type = field.type;
  m_codecs.push_back(std::move(codec));
  m_fields.push_back(std::move(field));
}

uint64_t CUserFrameHeaderFilter::GetBlockSize() const
{
  uint64_t size = 0;
  for (const SHeaderField& field : m_fields)
    size += field.size;
  return size;
}

bool CUserFrameHeaderFilter::BuildDefinition(uint16_t stream, CReduceObjectSet& objects, IFile& out,
                                             uint32_t& headerBytes, uint32_t& definitionBytes)
{
  const std::shared_ptr<CFrameInfoReduceObject> info = FindUserFieldSource(stream, objects);
  if (info == nullptr || info->extraFields.GetCount() == 0)
    return false;
  m_fields.clear();
  m_codecs.clear();
  for (const SFrameField& source : info->extraFields.GetFields()) {
    SHeaderField field;
    Classify(source.type, source.unit, source.value, field.kind, field.size);
    field.name = source.name;
    field.unit = source.unit;
    field.format = source.format;
    field.type = source.type;
    AppendField(std::move(field));
  }
  const int64_t start = out.Tell();
  bool written = out.WriteValue(Version) && out.WriteValue(static_cast<uint32_t>(m_fields.size()));
  for (const SHeaderField& field : m_fields) {
    written = written && out.WriteValue(field.kind) && out.WriteValue(field.size) && out.WriteString(field.name) &&
              out.WriteString(field.unit) && out.WriteString(field.format) && out.WriteString(field.type);
  }
  const uint64_t blockSize = GetBlockSize();
  if (!written || blockSize > UINT32_MAX)
    return false;
  headerBytes = static_cast<uint32_t>(blockSize);
  definitionBytes = static_cast<uint32_t>(out.Tell() - start);
  return true;
}

bool CUserFrameHeaderFilter::EncodeHeader(const std::shared_ptr<CFrameInfoReduceObject>& info, IFile& out)
{
  return EncodeFields(info.get(), out);
}

bool CUserFrameHeaderFilter::ReadDefinition(IFile& in)
{
  uint32_t version = 0;
  uint32_t count = 0;
  if (!in.ReadValue(version) || !in.ReadValue(count) || (version != Version && version != OldVersion) ||
      count > MaxFields)
    return false;
  m_fields.clear();
  m_codecs.clear();
  for (uint32_t i = 0; i < count; ++i) {
    SHeaderField field;
    if (!in.ReadValue(field.kind) || !in.ReadValue(field.size) || !in.ReadString(field.name) ||
        !in.ReadString(field.unit) || !in.ReadString(field.format))
      return false;
    if (version == Version) {
      if (!in.ReadString(field.type))
        return false;
    } else {
      field.type = TypeOf(field.kind, field.size);
    }
    AppendField(std::move(field));
  }
  return true;
}

bool RegisterUserFrameHeaderFilter()
{
  return CFilterFactory::GetInstance().Register(CUserFrameHeaderFilter::ClassName, {file::kAtsUserHeaderPartId},
                                                &CreateFilterOf<CUserFrameHeaderFilter>,
                                                &DestroyFilterOf<CUserFrameHeaderFilter>);
}

} // namespace qor::reduce
