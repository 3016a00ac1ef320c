#include "core/decode/UserHeaderValues.h"

#include "core/base/DateTime.h"
#include "core/base/Log.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/file/ats/AtsImageData.h"
#include "core/io/IFile.h"
#include "core/io/MemFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace qor::reduce {

namespace {

template <typename T>
bool ReadNumber(IFile& in, std::string& text)
{
  T value{};
  if (!in.ReadValue(value))
    return false;
  if constexpr (std::is_same_v<T, float>)
    text = FloatToString(value);
  else if constexpr (std::is_same_v<T, double>)
    text = DoubleToString(value);
  else if constexpr (std::is_signed_v<T>)
    text = Int64ToString(value);
  else
    text = UInt64ToString(value);
  return true;
}

uint64_t Remaining(const IFile& file)
{
  return static_cast<uint64_t>(std::max<int64_t>(file.GetRemaining(), 0));
}

std::string_view UpToZero(std::string_view text)
{
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

} // namespace

std::shared_ptr<CFrameInfoReduceObject> FindUserFieldSource(uint16_t stream, CReduceObjectSet& objects)
{
  for (uint8_t preset = 0; preset < 8; ++preset) {
    if (auto info = objects.GetFrameInfoForStream(stream, preset, false))
      return info;
  }
  return {};
}

bool IsUserWord(std::string_view text, std::string_view word)
{
  return EqualsNoCase(text, word);
}

bool ReadUserValue(IFile& in, EUserValueForm form, uint32_t size, uint32_t timeDescriptor, std::string& text)
{
  text.clear();
  bool read = false;
  switch (form) {
  case EUserValueForm::Bool: {
    uint8_t byte = 0;
    read = in.ReadValue(byte);
    if (read)
      text = byte == 1 ? "true" : "false";
    break;
  }
  case EUserValueForm::Int8:
    read = ReadNumber<int8_t>(in, text);
    break;
  case EUserValueForm::Int16:
    read = ReadNumber<int16_t>(in, text);
    break;
  case EUserValueForm::Int32:
    read = ReadNumber<int32_t>(in, text);
    break;
  case EUserValueForm::Int64:
    read = ReadNumber<int64_t>(in, text);
    break;
  case EUserValueForm::UInt8:
    read = ReadNumber<uint8_t>(in, text);
    break;
  case EUserValueForm::UInt16:
    read = ReadNumber<uint16_t>(in, text);
    break;
  case EUserValueForm::UInt32:
    read = ReadNumber<uint32_t>(in, text);
    break;
  case EUserValueForm::UInt64:
    read = ReadNumber<uint64_t>(in, text);
    break;
  case EUserValueForm::Flt32:
    read = ReadNumber<float>(in, text);
    break;
  case EUserValueForm::Flt64:
    read = ReadNumber<double>(in, text);
    break;
  case EUserValueForm::FixedText:
  case EUserValueForm::CountedText: {
    uint32_t length = size;
    if (form == EUserValueForm::CountedText && !in.ReadValue(length))
      break;
    // The length is checked against what is there before anything is made.
    if (length > Remaining(in))
      break;
    std::string bytes(length, '\0');
    read = in.ReadBytes(bytes.data(), length);
    if (read)
      text = UpToZero(bytes);
    break;
  }
  case EUserValueForm::Stamp: {
    uint64_t ticks = 0;
    read = in.ReadValue(ticks);
    if (read)
      text = file::AtsTimeFromStamp(ticks, timeDescriptor, false).Format("%j:%(irig)");
    break;
  }
  case EUserValueForm::None:
    return true;
  }
  if (!read) {
    // A value cut short gives no text, and nothing after it is read.
    text.clear();
    in.SeekToEnd();
  }
  return read;
}

bool WriteUserValue(IFile& out, EUserValueForm form, uint32_t size, std::string_view text, bool& cut)
{
  cut = false;
  switch (form) {
  case EUserValueForm::Bool:
    return out.WriteValue(static_cast<uint8_t>(ParseBool(text) ? 1 : 0));
  case EUserValueForm::Int8:
    return out.WriteValue(ParseInt8(text));
  case EUserValueForm::Int16:
    return out.WriteValue(ParseInt16(text));
  case EUserValueForm::Int32:
    return out.WriteValue(ParseInt32(text));
  case EUserValueForm::Int64:
    return out.WriteValue(ParseInt64(text));
  case EUserValueForm::UInt8:
    return out.WriteValue(ParseUInt8(text));
  case EUserValueForm::UInt16:
    return out.WriteValue(ParseUInt16(text));
  case EUserValueForm::UInt32:
    return out.WriteValue(ParseUInt32(text));
  case EUserValueForm::UInt64:
    return out.WriteValue(ParseUInt64(text));
  case EUserValueForm::Flt32:
    return out.WriteValue(ParseFloat(text));
  case EUserValueForm::Flt64:
    return out.WriteValue(ParseDouble(text));
  case EUserValueForm::FixedText: {
    const std::string_view value = UpToZero(text);
    cut = value.size() > size;
    const auto length = static_cast<uint32_t>(std::min<std::size_t>(value.size(), size));
    return out.WriteBytes(value.data(), length) && out.WriteZeros(size - length);
  }
  case EUserValueForm::CountedText: {
    const std::string_view value = UpToZero(text);
    const auto length = static_cast<uint32_t>(std::min<std::size_t>(value.size(), UINT32_MAX));
    return out.WriteValue(length) && out.WriteBytes(value.data(), length);
  }
  case EUserValueForm::Stamp:
    return out.WriteValue(file::AtsStampOf(CDateTime::Parse(text)));
  case EUserValueForm::None:
    return true;
  }
  return true;
}

bool CUserHeaderFilterBase::HasDirectView(const SGuid& /*format*/) const
{
  return false;
}

bool CUserHeaderFilterBase::GetDirectView(ByteSpan /*raw*/, const SGuid& /*format*/, uint16_t /*width*/,
                                          uint16_t /*height*/, TypedImageView& /*view*/)
{
  return false;
}

bool CUserHeaderFilterBase::GetFrameTime(ByteSpan /*raw*/, const SGuid& /*format*/, uint16_t /*width*/,
                                         uint16_t /*height*/, CDateTime& /*time*/)
{
  return false;
}

bool CUserHeaderFilterBase::GetFrameStamp(ByteSpan /*raw*/, const SGuid& /*format*/, uint16_t /*width*/,
                                          uint16_t /*height*/, uint8_t& /*preset*/, uint64_t& /*id*/,
                                          CDateTime& /*time*/)
{
  return false;
}

bool CUserHeaderFilterBase::SetHeaderDefinition(const SGuid& /*definitionId*/, ByteSpan definition)
{
  CMemFile memory;
  memory.Attach(definition.data, definition.size, false);
  memory.SetGrowable(false);
  return ReadDefinition(memory);
}

bool CUserHeaderFilterBase::DecodeHeader(ByteSpan raw, const SGuid& /*format*/, uint16_t /*width*/, uint16_t /*height*/,
                                         uint16_t stream, CReduceObjectSet& objects, uint8_t& preset)
{
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, preset, true);
  if (info == nullptr)
    return false;
  CMemFile block;
  block.Attach(raw.data, raw.size, false);
  block.SetGrowable(false);
  std::string value;
  for (const SFieldCodec& codec : m_codecs) {
    CFrameFieldTable& table = info->extraFields;
    table.SetFormat(codec.name, codec.format);
    table.SetUnit(codec.name, codec.unit);
    table.SetType(codec.name, codec.type);
    ReadUserValue(block, codec.form, codec.size, codec.timeDescriptor, value);
    table.SetValue(codec.name, value);
  }
  return true;
}

bool CUserHeaderFilterBase::EncodeFields(const CFrameInfoReduceObject* info, IFile& out)
{
  if (info == nullptr)
    return false;
  bool written = true;
  for (const SFieldCodec& codec : m_codecs) {
    bool cut = false;
    written = WriteUserValue(out, codec.form, codec.size, info->extraFields.GetValue(codec.name), cut) && written;
    if (cut && !m_cutLogged) {
      m_cutLogged = true;
      LogLine(
          fmt::format("{}::EncodeHeader: The value of \"{}\" was cut to {} bytes.", GetName(), codec.name, codec.size)
              .c_str());
    }
  }
  return written;
}

} // namespace qor::reduce
