/*
 * Carries what the image filters share: the active flag with its listeners, the XML form of the
 * settings, and frame checks. SaveSettings and LoadSettings handle the common part and call
 * WriteParameters and ReadParameters for a filter's own values; the empty versions here suit a
 * filter without any.
 */
#include "core/filter/ImageFilterBase.h"

#include "core/base/ValueText.h"
#include "core/markup/Xml.h"

#include <memory>

namespace qor::ir {

void CImageFilterBase::SetActive(bool active)
{
  if (active == m_active)
    return;
  m_active = active;
  // Runs before the listeners, so they find the filter already adjusted to the new flag.
  OnActiveChanged();
  NotifyListeners();
}

void CImageFilterBase::NotifyListeners()
{
  // A listener must not add or remove listeners, as that could invalidate this iteration.
  for (const delegate& listener : m_listeners)
    listener();
}

void CImageFilterBase::WriteParameters(std::vector<STextPair>&, const std::wstring&) const {}

void CImageFilterBase::ReadParameters(const CXmlNode&, const std::wstring&) {}

bool CImageFilterBase::SaveSettings(CXmlDocument& document, std::wstring basePath)
{
  auto element = std::make_unique<CXmlNode>(
      "filter", std::initializer_list<STextPair>{{"name", GetName()}, {"active", BoolToString(m_active)}});
  std::vector<STextPair> parameters;
  WriteParameters(parameters, basePath);
  if (!parameters.empty())
    element->AddChild(new CXmlNode("settings", parameters, std::string()));
  // The element stays owned here until the document accepts it: a refusal frees it on return,
  // while success must release it to avoid a second delete.
  if (!document.InsertNode(element.get(), true))
    return false;
  element.release();
  return true;
}

bool CImageFilterBase::LoadSettings(CXmlDocument& document, std::wstring basePath)
{
  const CXmlNode* element = document.GetCurrentNode();
  if (element == nullptr)
    return true;
  // SetActive can call listeners before the parameters below are read.
  if (const auto active = element->TryGetAttribute("active"))
    SetActive(ParseBool(*active));
  if (const CXmlNode* settings = element->FindChild("settings"))
    ReadParameters(*settings, basePath);
  return true;
}

std::optional<float> CImageFilterBase::ReadFloat(const CXmlNode& settings, std::string_view key)
{
  if (const auto text = settings.TryGetAttribute(key))
    return ParseFloat(*text);
  return std::nullopt;
}

std::optional<int32_t> CImageFilterBase::ReadInt32(const CXmlNode& settings, std::string_view key)
{
  if (const auto text = settings.TryGetAttribute(key))
    return ParseInt32(*text);
  return std::nullopt;
}

std::optional<uint32_t> CImageFilterBase::ReadUInt32(const CXmlNode& settings, std::string_view key)
{
  if (const auto text = settings.TryGetAttribute(key))
    return ParseUInt32(*text);
  return std::nullopt;
}

std::optional<bool> CImageFilterBase::ReadBool(const CXmlNode& settings, std::string_view key)
{
  if (const auto text = settings.TryGetAttribute(key))
    return ParseBool(*text);
  return std::nullopt;
}

std::optional<std::string> CImageFilterBase::ReadText(const CXmlNode& settings, std::string_view key)
{
  return settings.TryGetAttribute(key);
}

bool CImageFilterBase::IsFilterableFrame(const TypedImageView& frame)
{
  // The side limits come before the product: two sides below 2^31 multiply to less than 2^62,
  // which cannot overflow 64 bits.
  return (frame.type == EElementType::UInt16 || frame.type == EElementType::Flt32) &&
         frame.width <= uint64_t(INT32_MAX) && frame.height <= uint64_t(INT32_MAX) &&
         HoldsElements(frame, frame.width * frame.height);
}

bool CImageFilterBase::PrepareOutput(EElementType type, uint64_t width, uint64_t height)
{
  if (m_output.Matches(type, width, height))
    return true;
  return m_output.Allocate(type, width, height);
}

} // namespace qor::ir
