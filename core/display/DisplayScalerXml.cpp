// The display scaler's settings as the XML elements "scaleOptions" and
// "levelAndSpan".

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/display/DisplayScaler.h"
#include "core/markup/Xml.h"
#include "core/roi/Roi.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

namespace qor::reduce {

namespace {

// The 257 numbers of a custom scale: exactly that many pieces between
// single blanks (space, tab, CR, LF; empty pieces count), each a whole
// finite number. Anything else is no custom scale.
bool ParseCustomScale(std::string_view text, std::array<float, kScaleBoundaries>& scale)
{
  // Empty pieces count, so a blank before the first number, after the last one or doubled between
  // two makes 258 pieces of 257 numbers, and the text is refused.
  const std::vector<std::string_view> pieces = SplitView(text, " \t\r\n");
  if (pieces.size() != kScaleBoundaries)
    return false;
  // Parsed aside and copied only when all pieces pass: ReadXml hands in the live scale table and
  // ignores the result, so a bad piece must not leave it half overwritten.
  std::array<float, kScaleBoundaries> parsed{};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    float value = 0.0f;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Three separate checks: from_chars stops without an error at the x of "1.5x", which only the
    // end pointer shows, and it accepts "inf" and "nan", which only isfinite refuses.
    if (error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value))
      return false;
    parsed[i] = value;
  }
  scale = parsed;
  return true;
}

// Writes the shape ParseCustomScale demands: one blank between numbers and none at either end.
std::string FormatCustomScale(const std::array<float, kScaleBoundaries>& scale)
{
  std::string text;
  for (std::size_t i = 0; i < scale.size(); ++i) {
    if (i != 0)
      text += ' ';
    text += DoubleToString(scale[i]);
  }
  return text;
}

// Puts the element in place of the parent's first child of its name, or in
// front of every child when there is none.
void ReplaceChild(CXmlNode& parent, CXmlNode* element)
{
  if (CXmlNode* old = parent.FindChild(element->m_strName)) {
    // The old element marks the position, so the new one goes in before the old is detached and
    // deleted. The parent owns the new element from here on.
    old->InsertBefore(element);
    old->Detach();
    delete old;
  } else {
    parent.PrependChild(element);
  }
}

} // namespace

// Applies what the document holds on top of the current settings: a missing element or settings
// attribute keeps its present value. Every path returns true, so the result does not tell whether
// anything was read.
bool CDisplayScaler::ReadXml(CXmlDocument& document)
{
  const CXmlNode* parent = document.GetCurrentNode();
  if (parent == nullptr)
    return true;
  if (const CXmlNode* options = parent->FindChild("scaleOptions")) {
    const auto text = [options](const char* name) { return options->TryGetAttribute(name); };
    const std::optional<std::string> mode = text("mode");
    const std::optional<std::string> plateau = text("plateauP");
    const std::optional<std::string> sharpness = text("kivuSharpness");
    const std::optional<std::string> ignore = text("linearIgnore");
    const std::optional<std::string> lock = text("lockScale");
    // The fallback passes through the mode's name, so a code without one does not survive: 42
    // gives "Error", which parses as PE.
    m_mode = ParseDisplayScaleMode(mode ? *mode : std::string(GetDisplayScaleModeName(m_mode)));
    // Even without the attribute this is not idle: the PE engine's plateau is written to KIVU and
    // APE as well.
    SetPlateau(plateau ? ParseUInt32(*plateau) : GetPlateau());
    m_kivu.SetSharpness(sharpness ? ParseUInt8(*sharpness) : m_kivu.GetSharpness());
    m_linear.SetIgnore(ignore ? ParseInt32(*ignore) : m_linear.GetIgnore());
    SetLockScale(lock ? ParseBool(*lock) : m_lockScale);
    // Tested after SetLockScale, so the lock just read decides. A refused custom scale leaves the
    // table as it was, with the lock still on.
    if (m_lockScale)
      if (const CXmlNode* custom = options->FindChild("customScale"))
        ParseCustomScale(custom->GetText(), m_scaleValues);
  }

  const CXmlNode* levelAndSpan = parent->FindChild("levelAndSpan");
  if (levelAndSpan == nullptr)
    return true;
  double low = 0.0;
  double high = 0.0;
  // Fetched first so that each end can fall back alone: with only scaledMax present, the minimum
  // stays as it is.
  m_ranges.GetRelativeRange(low, high);
  const std::optional<std::string> mode = levelAndSpan->TryGetAttribute("mode");
  const std::optional<std::string> scaledMin = levelAndSpan->TryGetAttribute("scaledMin");
  const std::optional<std::string> scaledMax = levelAndSpan->TryGetAttribute("scaledMax");
  m_levelAndSpanMode = ParseLevelAndSpanMode(mode ? *mode : std::string(GetLevelAndSpanModeName(m_levelAndSpanMode)));
  m_ranges.SetRelativeRange(scaledMin ? ParseDouble(*scaledMin) : low, scaledMax ? ParseDouble(*scaledMax) : high);
  const CXmlNode* values = levelAndSpan->FindChild("levelAndSpanValues");
  if (values == nullptr)
    return true;
  for (const CXmlNode* value = values->FindChild("levelAndSpanValue"); value != nullptr;
       value = value->FindNextSibling("levelAndSpanValue")) {
    // Unlike the attributes above, a missing one here does not fall back to the stored range; its
    // parser gets empty text.
    const auto unit = static_cast<int32_t>(ParseValueUnit(value->GetAttributeOr("unit", "")));
    m_ranges.SetRange(unit, ParseDouble(value->GetAttributeOr("min", "")),
                      ParseDouble(value->GetAttributeOr("max", "")), false);
  }
  return true;
}

// Replaces both elements whole, so attributes and children of the old ones are gone. Without a
// current node nothing is written and the result is still true.
bool CDisplayScaler::WriteXml(CXmlDocument& document) const
{
  CXmlNode* parent = document.GetCurrentNode();
  if (parent == nullptr)
    return true;
  // Held by the unique_ptr while it is filled, so an exception frees it; release then passes it to
  // the tree.
  auto options = std::make_unique<CXmlNode>("scaleOptions");
  options->m_attributes["mode"] = GetDisplayScaleModeName(m_mode);
  options->m_attributes["plateauP"] = UInt32ToString(GetPlateau());
  options->m_attributes["kivuSharpness"] = UInt8ToString(GetKivuSharpness());
  options->m_attributes["linearIgnore"] = Int32ToString(GetLinearIgnore());
  // A constant with no setting behind it; ReadXml does not look at it.
  options->m_attributes["useLog"] = "false";
  options->m_attributes["lockScale"] = BoolToString(m_lockScale);
  // Same condition as in ReadXml. Writing while unlocked also drops a customScale stored earlier,
  // as it goes with the old element.
  if (m_lockScale)
    options->AppendChild(new CXmlNode("customScale", FormatCustomScale(m_scaleValues)));
  ReplaceChild(*parent, options.release());

  double low = 0.0;
  double high = 0.0;
  m_ranges.GetRelativeRange(low, high);
  auto levelAndSpan = std::make_unique<CXmlNode>("levelAndSpan");
  levelAndSpan->m_attributes["mode"] = GetLevelAndSpanModeName(m_levelAndSpanMode);
  levelAndSpan->m_attributes["scaledMin"] = DoubleToString(low);
  levelAndSpan->m_attributes["scaledMax"] = DoubleToString(high);
  auto* values = new CXmlNode("levelAndSpanValues");
  levelAndSpan->AppendChild(values);
  // Highest unit first.
  for (int32_t unit = SUnitRanges::kSlots - 1; unit >= 0; --unit) {
    double minValue = 0.0;
    double maxValue = 0.0;
    // A unit without a range gets no entry, so reading back sets nothing for it.
    if (!m_ranges.GetRange(unit, minValue, maxValue))
      continue;
    values->AppendChild(new CXmlNode("levelAndSpanValue", {{"unit", GetValueUnitName(static_cast<EValueUnit>(unit))},
                                                           {"min", DoubleToString(minValue)},
                                                           {"max", DoubleToString(maxValue)}}));
  }
  // Under a parent that had neither element, this one lands in front of scaleOptions, because
  // ReplaceChild prepends.
  ReplaceChild(*parent, levelAndSpan.release());
  return true;
}

} // namespace qor::reduce
