/*
 * Carries the field-of-view values between the object's members and two stored forms, binary and
 * XML. Read and Write meet in the same byte offsets, LoadFromXml and SaveToXml in the same element
 * and attribute names, so a change on one side needs its counterpart. Both loaders assign members
 * directly and do not call Reset, so a caller that reuses an object decides what it holds
 * beforehand.
 */
#include "core/reduce/FOVReduceObject.h"

#include "core/io/IFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectXml.h"
#include "core/reduce/ReduceRecord.h"

namespace qor::reduce {

namespace {

// Four doubles fill bytes 8 to 39 and the two flags take bytes 40 and 41. These offsets are the
// stored layout: moving one makes existing recordings read wrongly.
constexpr std::size_t kIhfovOffset = 8;
constexpr std::size_t kIvfovOffset = 16;
constexpr std::size_t kAutoIhfovOffset = 24;
constexpr std::size_t kAutoIvfovOffset = 32;
constexpr std::size_t kAutoValidOffset = 40;
constexpr std::size_t kAutoUseOffset = 41;
// The newest record version this class reads.
constexpr uint32_t kLastAcceptedVersion = 0x20000;

constexpr const char* kElementName = "fovReduceObject";
constexpr const char* kAutoElementName = "autoFov";

} // namespace

CFOVReduceObject::CFOVReduceObject()
{
  version = CurrentVersion;
}

void CFOVReduceObject::Reset()
{
  valid = false;
  ihfov = 0.0;
  ivfov = 0.0;
  autoValid = false;
  autoUse = true;
  autoIhfov = 0.0;
  autoIvfov = 0.0;
}

bool CFOVReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  // The oldest form has no automatic pair, so those four members keep what they held before the
  // call.
  if (storedVersion <= BaseVersion)
    return file.ReadValue(ihfov) && file.ReadValue(ivfov);

  TReduceRecord<RecordSize> record;
  // All checks come before the first assignment, so a refused record leaves the members as they
  // were. The version limit is inclusive: 0x20000 passes, 0x20001 does not.
  if (!record.ReadFrom(file) || record.GetStoredSize() != RecordSize ||
      record.GetStoredVersion() > kLastAcceptedVersion)
    return false;
  ihfov = record.Get<double>(kIhfovOffset);
  ivfov = record.Get<double>(kIvfovOffset);
  autoValid = record.GetBool(kAutoValidOffset);
  autoUse = record.GetBool(kAutoUseOffset);
  autoIhfov = record.Get<double>(kAutoIhfovOffset);
  autoIvfov = record.Get<double>(kAutoIvfovOffset);
  return true;
}

bool CFOVReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  TReduceRecord<RecordSize> record(version);
  record.Put<double>(kIhfovOffset, ihfov);
  record.Put<double>(kIvfovOffset, ivfov);
  record.Put<double>(kAutoIhfovOffset, autoIhfov);
  record.Put<double>(kAutoIvfovOffset, autoIvfov);
  record.PutBool(kAutoValidOffset, autoValid);
  record.PutBool(kAutoUseOffset, autoUse);
  return record.WriteTo(file);
}

bool CFOVReduceObject::LoadFromXml(CXmlDocument& document)
{
  CXmlNode* const envelope = document.GetCurrentNode();
  if (envelope == nullptr)
    return false;
  CXmlNode* const element = envelope->FindChild(kElementName);
  if (element == nullptr)
    return false;
  const auto ihfovText = element->TryGetAttribute("ihfov");
  const auto ivfovText = element->TryGetAttribute("ivfov");
  if (!ihfovText || !ivfovText)
    return false;
  // The stated pair is already stored when the automatic element is looked for, so a false result
  // from there on does not mean an unchanged object.
  ihfov = ParseDouble(*ihfovText);
  ivfov = ParseDouble(*ivfovText);

  const CXmlNode* const autoElement = element->FindChild(kAutoElementName);
  if (autoElement == nullptr)
    return false;
  // Absent attributes count as false or 0; a missing "use" therefore gives false, where Reset
  // gives true.
  autoValid = ParseBool(autoElement->GetAttributeOr("valid", "false"));
  autoUse = ParseBool(autoElement->GetAttributeOr("use", "false"));
  autoIhfov = ParseDouble(autoElement->GetAttributeOr("ihfov", "0"));
  autoIvfov = ParseDouble(autoElement->GetAttributeOr("ivfov", "0"));
  return true;
}

bool CFOVReduceObject::SaveToXml(CXmlDocument& document) const
{
  auto* autoElement = new CXmlNode(kAutoElementName, {{"valid", BoolToString(autoValid)},
                                                      {"use", BoolToString(autoUse)},
                                                      {"ihfov", DoubleToString(autoIhfov)},
                                                      {"ivfov", DoubleToString(autoIvfov)}});
  auto* element = new CXmlNode(kElementName, {{"ihfov", DoubleToString(ihfov)}, {"ivfov", DoubleToString(ivfov)}});
  element->AddChild(autoElement, false);
  return AppendReduceObjectEnvelope(document, *this, element);
}

} // namespace qor::reduce
