#include "core/reduce/ReduceObjectXml.h"

#include "core/base/ValueText.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectSet.h"

#include <fmt/format.h>

namespace qor::reduce {

namespace {
constexpr const char* kEnvelopeName = "reduceObject";
} // namespace

CXmlNode* MakeReduceObjectEnvelope(const IReduceObject& object, CXmlNode* content)
{
  auto* envelope = new CXmlNode(kEnvelopeName, {{"valid", BoolToString(object.valid)},
                                                {"preset", Int32ToString(object.preset)},
                                                {"stream", UInt16ToString(object.stream)},
                                                {"frame", UInt64ToString(object.frame)},
                                                {"typeId", GuidToString(object.GetTypeId())},
                                                {"name", object.GetName()},
                                                {"version", fmt::format("{:#010x}", 0)}});
  if (content != nullptr)
    envelope->AddChild(content, false);
  return envelope;
}

bool AppendReduceObjectEnvelope(CXmlDocument& document, const IReduceObject& object, CXmlNode* content)
{
  CXmlNode* envelope = MakeReduceObjectEnvelope(object, content);
  CXmlNode* parent = document.GetCurrentNode();
  if (parent != nullptr) {
    parent->AddChild(envelope, false);
    return true;
  }
  if (document.InsertNode(envelope, true))
    return true;
  delete envelope;
  return false;
}

bool LoadReduceObjectEnvelope(CXmlDocument& document, CReduceObjectSet& set)
{
  CXmlNode* const envelope = document.GetCurrentNode();
  if (envelope == nullptr || envelope->m_strName != kEnvelopeName)
    return false;

  const bool valid = ParseBool(envelope->GetAttributeOr("valid", "true"));
  const int8_t preset = ParseInt8(envelope->GetAttributeOr("preset", "-1"));
  const uint16_t stream = ParseUInt16(envelope->GetAttributeOr("stream", "0"));
  const uint64_t frame = ParseUInt64(envelope->GetAttributeOr("frame", UInt64ToString(NoFrame)));
  const SGuid typeId = ParseGuid(envelope->GetAttributeOr("typeId", ""));

  const std::shared_ptr<IReduceObject> object = set.GetForStream(typeId, stream, preset, true);
  if (!object)
    return false;
  object->valid = valid;
  object->frame = frame;
  const bool loaded = object->LoadFromXml(document);
  document.SetCurrentNode(envelope);
  return loaded;
}

bool LoadReduceObjectEnvelopes(CXmlDocument& document, CReduceObjectSet& set)
{
  CXmlNode* const element = document.GetCurrentNode();
  if (element == nullptr)
    return false;
  bool loaded = true;
  for (CXmlNode* child = element->FindChild(kEnvelopeName); child != nullptr && loaded;
       child = child->FindNextSibling(kEnvelopeName)) {
    document.SetCurrentNode(child);
    loaded = LoadReduceObjectEnvelope(document, set);
  }
  document.SetCurrentNode(element);
  return loaded;
}

} // namespace qor::reduce
