// The display settings a recording keeps in its workspace object: the
// "workspaceFileSettings" tree with the unit, an object-parameter override,
// the ROI list and the palette. Read at attach, rebuilt and stored on request.

#include "core/file/ImagerSession.h"

#include "core/base/ValueText.h"
#include "core/markup/Xml.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <cmath>
#include <memory>

namespace qor::file {

using reduce::CObjectParametersReduceObject;
using reduce::CWorkspaceReduceObject;

namespace {

constexpr const char* kRoot = "workspaceFileSettings";

// The object-parameter attributes and their fields, in writing order.
struct SParameterField
{
  const char* name;
  float CObjectParametersReduceObject::*field;
};
constexpr SParameterField kParameterFields[] = {
    {"emissivity", &CObjectParametersReduceObject::emissivity},
    {"distance", &CObjectParametersReduceObject::distance},
    {"reflectedTemp", &CObjectParametersReduceObject::reflectedTemp},
    {"atmosphereTemp", &CObjectParametersReduceObject::atmosphereTemp},
    {"extOpticsTemp", &CObjectParametersReduceObject::extOpticsTemp},
    {"extOpticsTransmission", &CObjectParametersReduceObject::extOpticsTransmission},
    {"estAtmosphericTransmission", &CObjectParametersReduceObject::estAtmosphericTransmission},
    {"relativeHumidity", &CObjectParametersReduceObject::relativeHumidity},
};

// A new element that replaces the root's child of that name where it stood,
// or, without one, goes directly after the root's first child (the first
// child itself for an empty root).
void ReplaceOrPlace(CXmlNode& root, const char* name, std::unique_ptr<CXmlNode> element)
{
  if (CXmlNode* old = root.FindChild(name)) {
    old->InsertAfter(element.release());
    old->Detach();
    delete old;
  } else if (root.m_pFirstChild != nullptr) {
    root.m_pFirstChild->InsertAfter(element.release());
  } else {
    root.AddChild(element.release(), true);
  }
}

void RemoveChild(CXmlNode& root, const char* name)
{
  if (CXmlNode* old = root.FindChild(name)) {
    old->Detach();
    delete old;
  }
}

// The element a component writes at a document's cursor, taken out of a
// scratch document.
template <class Writer>
std::unique_ptr<CXmlNode> WriteElement(Writer&& write)
{
  CXmlDocument scratch;
  write(scratch);
  if (!scratch.HasCurrentNode())
    return nullptr;
  return std::unique_ptr<CXmlNode>(scratch.DetachCurrent());
}

// Numbers read from a stored tree that are no numbers are not used: an
// isotherm slot whose bounds are not finite is marked stale, fractions and
// the ROI's own emissivity and distance go back to their defaults (the own
// values switched off), as does an emissivity outside [0, 1] or a negative
// distance.
void SanitizeStoredRois(reduce::CRoiList& list)
{
  const reduce::SRoiFields defaults;
  for (uint32_t i = 0; i < list.GetRoiCount(); ++i) {
    const reduce::SRoiPtr roi = list.GetRoi(i);
    if (roi == nullptr)
      continue;
    for (std::size_t k = 0; k < std::size_t(reduce::kValueUnitCount); ++k) {
      if (!std::isfinite(roi->isothermMin[k]) || !std::isfinite(roi->isothermMax[k]))
        roi->isothermValueStale[k] = true;
    }
    if (!std::isfinite(roi->minValueScaled) || !std::isfinite(roi->maxValueScaled)) {
      roi->minValueScaled = defaults.minValueScaled;
      roi->maxValueScaled = defaults.maxValueScaled;
    }
    if (!(roi->emissivity >= 0.0 && roi->emissivity <= 1.0)) {
      roi->emissivity = defaults.emissivity;
      roi->useEmissivity = false;
    }
    if (!(roi->distance >= 0.0) || !std::isfinite(roi->distance)) {
      roi->distance = defaults.distance;
      roi->useDistance = false;
    }
  }
}

} // namespace

void CImagerSession::ApplySettings(const std::string& text)
{
  m_settingsText = text;
  CXmlDocument document;
  if (!document.LoadFromString(text) || !document.FindElem(kRoot))
    return;
  CXmlNode* root = document.GetCurrentNode();

  if (const CXmlNode* source = root->FindChild("source")) {
    m_settingsUnit = ParseUnit(source->GetAttributeOr("unit", "Error"));
    m_settingsTempType = ParseTempType(source->GetAttributeOr("temperatureType", "Error").c_str());
  }

  document.SetCurrentNode(root);
  m_scaler.ReadXml(document);

  if (CXmlNode* list = root->FindChild("roiList")) {
    document.SetCurrentNode(list);
    m_roiList.ReadXml(document);
    SanitizeStoredRois(m_roiList);
  }

  if (const CXmlNode* parameters = root->FindChild("objectParameters")) {
    if (ParseBool(parameters->GetAttribute("override"))) {
      auto values = std::make_shared<CObjectParametersReduceObject>();
      for (const SParameterField& f : kParameterFields)
        (*values).*f.field = ParseFloat(parameters->GetAttribute(f.name));
      SetObjectParametersOverride(std::move(values));
    }
  }

  if (const CXmlNode* palette = root->FindChild("palette")) {
    const std::string name = palette->GetAttributeOr("name", "Grayscale");
    if (CXmlNode* own = palette->FindChild("obxPalette")) {
      document.SetCurrentNode(own);
      if (m_palette.ReadXml(document)) {
        if (m_palette.GetTitle().empty())
          m_palette.SetTitle(name);
      } else {
        m_palette.LoadBuiltin(name.c_str());
      }
    } else {
      m_palette.LoadBuiltin(name.c_str());
    }
  }
}

bool CImagerSession::BuildSettings()
{
  auto workspace = m_set.GetTyped<CWorkspaceReduceObject>(0, -1, false);
  CXmlDocument document;
  CXmlNode* root = nullptr;
  if (workspace == nullptr) {
    workspace = m_set.GetTyped<CWorkspaceReduceObject>(0, -1, true);
    if (workspace == nullptr)
      return false;
    auto element = std::make_unique<CXmlNode>(kRoot);
    root = element.get();
    if (!document.InsertNode(element.get(), true))
      return false;
    element.release();
  } else {
    if (!document.LoadFromString(workspace->text) || !document.FindElem(kRoot))
      return false;
    root = document.GetCurrentNode();
  }

  const char* unitName = GetUnitName(GetUnit());
  const char* scaleName = GetTempTypeName(GetTemperatureType());
  if (CXmlNode* source = root->FindChild("source")) {
    source->m_attributes["unit"] = unitName;
    source->m_attributes["temperatureType"] = scaleName;
  } else {
    root->AddChild(new CXmlNode("source", {{"unit", unitName}, {"temperatureType", scaleName}}), true);
  }

  if (m_overrideActive && m_override != nullptr) {
    auto element = std::make_unique<CXmlNode>("objectParameters");
    element->m_attributes.Append("override", "true");
    for (const SParameterField& f : kParameterFields)
      element->m_attributes.Append(f.name, FloatToString((*m_override).*f.field));
    ReplaceOrPlace(*root, "objectParameters", std::move(element));
  } else {
    RemoveChild(*root, "objectParameters");
  }

  // The scaler writes its elements into a scratch tree; they are placed
  // here like every other element.
  {
    CXmlDocument scratch;
    auto scratchRoot = std::make_unique<CXmlNode>(kRoot);
    CXmlNode* elements = scratchRoot.get();
    if (scratch.InsertNode(scratchRoot.get(), true)) {
      scratchRoot.release();
      m_scaler.WriteXml(scratch);
      for (const char* name : {"scaleOptions", "levelAndSpan"}) {
        if (CXmlNode* element = elements->FindChild(name)) {
          element->Detach();
          ReplaceOrPlace(*root, name, std::unique_ptr<CXmlNode>(element));
        }
      }
    }
  }

  if (auto list = WriteElement([this](CXmlDocument& d) { m_roiList.WriteXml(d, -1); }))
    ReplaceOrPlace(*root, "roiList", std::move(list));
  else
    RemoveChild(*root, "roiList");

  const std::string paletteName = m_palette.GetTitle();
  if (!paletteName.empty()) {
    auto element = std::make_unique<CXmlNode>("palette", std::initializer_list<STextPair>{{"name", paletteName}});
    if (auto own = WriteElement([this](CXmlDocument& d) { m_palette.WriteXml(d); }))
      element->AppendChild(own.release());
    ReplaceOrPlace(*root, "palette", std::move(element));
  }

  workspace->text = document.SaveToString();
  return true;
}

bool CImagerSession::SaveSettings()
{
  if (m_recording == nullptr || !m_recording->CanSaveReduceObject(CWorkspaceReduceObject::ClassTypeId) ||
      !BuildSettings())
    return false;
  const auto workspace = m_set.GetTyped<CWorkspaceReduceObject>(0, -1, false);
  if (workspace == nullptr)
    return false;
  if (workspace->text == m_settingsText)
    return true;
  if (!m_recording->SaveReduceObject(workspace))
    return false;
  m_settingsText = workspace->text;
  return true;
}

} // namespace qor::file
