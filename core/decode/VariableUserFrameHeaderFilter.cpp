#include "core/decode/VariableUserFrameHeaderFilter.h"

#include "core/decode/FilterFactory.h"
#include "core/file/ats/AtsImageData.h"
#include "core/io/IFile.h"
#include "core/reduce/FrameInfoReduceObject.h"

namespace qor::reduce {

namespace {

constexpr EUserValueForm kForms[] = {
    EUserValueForm::Bool,   EUserValueForm::Int8,  EUserValueForm::Int16,  EUserValueForm::Int32,
    EUserValueForm::Int64,  EUserValueForm::UInt8, EUserValueForm::UInt16, EUserValueForm::UInt32,
    EUserValueForm::UInt64, EUserValueForm::Flt32, EUserValueForm::Flt64,  EUserValueForm::CountedText,
    EUserValueForm::Stamp,
};
constexpr uint32_t kStampElement = 12;
constexpr uint32_t kRecordBase = 28;

} // namespace

uint32_t CVariableUserFrameHeaderFilter::Classify(std::string_view type, std::string_view unit)
{
  if (!type.empty()) {
    if (IsUserWord(type, "int") || IsUserWord(type, "integer"))
      return IsUserWord(unit, "Counter") ? 4 : 3;
    if (IsUserWord(type, "float"))
      return 9;
    if (IsUserWord(type, "bool"))
      return 0;
  } else if (IsUserWord(unit, "Counter")) {
    return 8;
  } else if (IsUserWord(unit, "int") || IsUserWord(unit, "integer")) {
    return 3;
  } else if (IsUserWord(unit, "float") || IsUserWord(unit, "seconds")) {
    return 9;
  }
  if (IsUserWord(unit, "IRIG"))
    return kStampElement;
  if (IsUserWord(unit, "Flag"))
    return 0;
  return 11;
}

void CVariableUserFrameHeaderFilter::AppendField(SHeaderField field)
{
  SFieldCodec codec;
  codec.form = field.element < std::size(kForms) ? kForms[field.element] : EUserValueForm::None;
  codec.timeDescriptor = field.timeDescriptor;
  codec.name = field.name;
  codec.unit = field.unit;
  codec.format = field.format;
  codec.type = field.type;
  m_codecs.push_back(std::move(codec));
  m_fields.push_back(std::move(field));
}

bool CVariableUserFrameHeaderFilter::BuildDefinition(uint16_t stream, CReduceObjectSet& objects, IFile& out,
                                                     uint32_t& definitionBytes)
{
  const std::shared_ptr<CFrameInfoReduceObject> info = FindUserFieldSource(stream, objects);
  if (info == nullptr || info->extraFields.GetCount() == 0)
    return false;
  m_fields.clear();
  m_codecs.clear();
  uint64_t total = 12;
  for (const SFrameField& source : info->extraFields.GetFields()) {
    SHeaderField field;
    field.element = Classify(source.type, source.unit);
    if (field.element == kStampElement) {
      field.timeDescriptor = IsUserWord(source.name, "Time") ? file::AtsTimeDescriptorOf(info->time) : IrigDescriptor;
    }
    field.name = source.name;
    field.unit = source.unit;
    field.format = source.format;
    field.type = source.type;
    const uint64_t recordSize =
        kRecordBase + field.name.size() + field.unit.size() + field.format.size() + field.type.size();
    if (recordSize > UINT32_MAX)
      return false;
    field.recordSize = static_cast<uint32_t>(recordSize);
    total += recordSize;
    AppendField(std::move(field));
  }
  if (total > UINT32_MAX)
    return false;
  bool written = out.WriteValue(static_cast<uint32_t>(total)) && out.WriteValue(Version) &&
                 out.WriteValue(static_cast<uint32_t>(m_fields.size()));
  for (const SHeaderField& field : m_fields) {
    written = written && out.WriteValue(field.recordSize) && out.WriteValue(field.element) &&
              out.WriteValue(field.timeDescriptor) && out.WriteString(field.name) && out.WriteString(field.unit) &&
              out.WriteString(field.format) && out.WriteString(field.type);
  }
  definitionBytes = static_cast<uint32_t>(total);
  return written;
}

bool CVariableUserFrameHeaderFilter::EncodeHeader(const std::shared_ptr<CFrameInfoReduceObject>& info, IFile& out)
{
  return EncodeFields(info.get(), out);
}

bool CVariableUserFrameHeaderFilter::ReadDefinition(IFile& in)
{
  uint32_t totalSize = 0;
  uint32_t version = 0;
  uint32_t count = 0;
  if (!in.ReadValue(totalSize) || !in.ReadValue(version) || !in.ReadValue(count) || version != Version ||
      count > MaxFields)
    return false;
  m_fields.clear();
  m_codecs.clear();
  for (uint32_t i = 0; i < count; ++i) {
    SHeaderField field;
    if (!in.ReadValue(field.recordSize) || !in.ReadValue(field.element) || !in.ReadValue(field.timeDescriptor) ||
        !in.ReadString(field.name) || !in.ReadString(field.unit) || !in.ReadString(field.format) ||
        !in.ReadString(field.type))
      return false;
    AppendField(std::move(field));
  }
  return true;
}

bool RegisterVariableUserFrameHeaderFilterAs(const std::string& name, std::vector<SGuid> partIds)
{
  return CFilterFactory::GetInstance().Register(name, std::move(partIds),
                                                &CreateFilterOf<CVariableUserFrameHeaderFilter>,
                                                &DestroyFilterOf<CVariableUserFrameHeaderFilter>);
}

bool RegisterVariableUserFrameHeaderFilter()
{
  return RegisterVariableUserFrameHeaderFilterAs(CVariableUserFrameHeaderFilter::ClassName,
                                                 {file::kAtsVarUserHeaderPartId});
}

} // namespace qor::reduce
