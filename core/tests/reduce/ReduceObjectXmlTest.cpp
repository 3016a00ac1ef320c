/*
 * Checks how reduce objects are written to XML and read back, with the field-of-view object as the
 * class that has such a form. SaveToXml puts a reduceObject envelope below the document's cursor,
 * or makes it the first node of an empty document. LoadReduceObjectEnvelope reads one envelope the
 * cursor stands on, while LoadReduceObjectEnvelopes takes those below the cursor and adds the
 * objects to a set. The cursor is state shared by these calls, so several tests check that it ends
 * on the node where it started, after success and after failure.
 */
#include "core/reduce/ReduceObjectXml.h"
#include "core/markup/Xml.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Keeps the pairs in the order the node iterates them, so comparing with a literal list checks the
// order of the attributes as well as their values.
Attributes AttributesOf(const CXmlNode& node)
{
  Attributes result;
  for (const auto& [name, value] : node.m_attributes)
    result.emplace_back(name, value);
  return result;
}

std::shared_ptr<CFOVReduceObject> NewFov()
{
  return CFOVReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
}

// A document with a root element "settings", the cursor on it.
void StartDocument(CXmlDocument& document)
{
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on with
  // a cursor that was never placed.
  ASSERT_TRUE(document.LoadFromString("<settings/>"));
  ASSERT_TRUE(document.FindElem("settings"));
}

TEST(ReduceObjectXml, EnvelopeCarriesTheBaseFieldsInOrder)
{
  const auto fov = NewFov();
  fov->valid = true;
  fov->stream = 3;
  fov->ihfov = 0.1;
  // The numbers are picked for their text form: 1e-7 comes out as "1e-07", 0.1 without extra
  // digits and -3 without a decimal point. Preset and frame are left unset, so the envelope shows
  // their defaults, -1 and 2^64 - 1.
  fov->ivfov = 1e-7;
  fov->autoValid = true;
  fov->autoUse = false;
  fov->autoIhfov = 12.5;
  fov->autoIvfov = -3;
  CXmlDocument document;
  StartDocument(document);
  CXmlNode* root = document.GetCurrentNode();
  ASSERT_TRUE(fov->SaveToXml(document));
  // The cursor has to be back on the parent, or the next object saved through this document would
  // land in the wrong place.
  EXPECT_EQ(document.GetCurrentNode(), root);

  const CXmlNode* envelope = root->FindChild("reduceObject");
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(AttributesOf(*envelope), (Attributes{{"valid", "true"},
                                                 {"preset", "-1"},
                                                 {"stream", "3"},
                                                 {"frame", "18446744073709551615"},
                                                 {"typeId", "{42FD8DA7-B376-45C2-8255-B9267E512077}"},
                                                 {"name", "FOV"},
                                                 {"version", "0x00000000"}}));
  ASSERT_EQ(envelope->GetChildCount(), 1u);
  const CXmlNode* element = envelope->FindChild("fovReduceObject");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(AttributesOf(*element), (Attributes{{"ihfov", "0.1"}, {"ivfov", "1e-07"}}));
  const CXmlNode* autoElement = element->FindChild("autoFov");
  ASSERT_NE(autoElement, nullptr);
  EXPECT_EQ(AttributesOf(*autoElement),
            (Attributes{{"valid", "true"}, {"use", "false"}, {"ihfov", "12.5"}, {"ivfov", "-3"}}));
}

TEST(ReduceObjectXml, FieldOfViewRoundTripsThroughTextAndSet)
{
  const auto fov = NewFov();
  fov->valid = true;
  fov->frame = 77;
  fov->preset = 2;
  fov->stream = 1;
  // Thirteen significant digits, compared for exact equality after loading. Text cut to six digits
  // would read back as 1234.57 and fail.
  fov->ihfov = 1234.567890123;
  fov->ivfov = 0.000123;
  fov->autoValid = true;
  fov->autoUse = false;
  fov->autoIhfov = 5.5;
  fov->autoIvfov = 6.25;
  CXmlDocument document;
  StartDocument(document);
  ASSERT_TRUE(fov->SaveToXml(document));
  const std::string text = document.SaveToString();

  CXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadFromString(text));
  ASSERT_TRUE(loaded.FindElem("settings"));
  CReduceObjectSet set;
  ASSERT_TRUE(LoadReduceObjectEnvelopes(loaded, set));
  EXPECT_EQ(loaded.GetCurrentNode()->m_strName, "settings");
  // The stream comes before the preset, so 1 and 2 match the values set on the saved object.
  const auto back = set.GetFOVForStream(1, 2, false);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->valid);
  EXPECT_EQ(back->frame, 77u);
  EXPECT_EQ(back->ihfov, fov->ihfov);
  EXPECT_EQ(back->ivfov, fov->ivfov);
  EXPECT_TRUE(back->autoValid);
  EXPECT_FALSE(back->autoUse);
  EXPECT_EQ(back->autoIhfov, 5.5);
  EXPECT_EQ(back->autoIvfov, 6.25);
}

TEST(ReduceObjectXml, MissingEnvelopeAttributesTakeTheirDefaults)
{
  CXmlDocument document;
  // This typeId has neither braces nor dashes, yet it must be read as the same GUID that saving
  // writes with both.
  ASSERT_TRUE(document.LoadFromString("<settings><reduceObject typeId=\"42FD8DA7B37645C28255B9267E512077\">"
                                      "<fovReduceObject ihfov=\"1.5\" ivfov=\"2.5\"><autoFov ihfov=\"3\"/>"
                                      "</fovReduceObject></reduceObject></settings>"));
  ASSERT_TRUE(document.FindElem("settings"));
  CReduceObjectSet set;
  ASSERT_TRUE(LoadReduceObjectEnvelopes(document, set));
  ASSERT_EQ(set.GetCount(), 1u);
  const auto fov = set.GetFOV(false);
  ASSERT_TRUE(fov);
  EXPECT_EQ(fov->stream, 0);
  EXPECT_EQ(fov->preset, -1);
  // The default of a missing "valid" depends on the element: true on the envelope, false on
  // autoFov, where autoValid is checked below.
  EXPECT_TRUE(fov->valid);
  EXPECT_EQ(fov->frame, NoFrame);
  EXPECT_EQ(fov->ihfov, 1.5);
  EXPECT_FALSE(fov->autoValid);
  EXPECT_FALSE(fov->autoUse); // a missing "use" reads false
  EXPECT_EQ(fov->autoIhfov, 3.0);
  EXPECT_EQ(fov->autoIvfov, 0.0);
}

TEST(ReduceObjectXml, FieldOfViewElementChecks)
{
  struct SCase
  {
    const char* what;
    const char* content;
    bool loaded;
    double ihfov;
  };
  // The ihfov column shows when values are taken over. Without ivfov, ihfov stays 0 because
  // neither is stored until both are found; without autoFov, the load fails after ihfov has
  // already become 4. Text that is no number does not fail the load and leaves 0.
  const SCase cases[] = {
      {"complete", "<fovReduceObject ihfov=\"4\" ivfov=\"5\"><autoFov/></fovReduceObject>", true, 4},
      {"no autoFov", "<fovReduceObject ihfov=\"4\" ivfov=\"5\"/>", false, 4},
      {"no ivfov", "<fovReduceObject ihfov=\"4\"><autoFov/></fovReduceObject>", false, 0},
      {"no element", "<other/>", false, 0},
      {"number text", "<fovReduceObject ihfov=\"abc\" ivfov=\"5\"><autoFov/></fovReduceObject>", true, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFromString(std::string("<reduceObject>") + c.content + "</reduceObject>"));
    ASSERT_TRUE(document.FindElem("reduceObject"));
    CXmlNode* envelope = document.GetCurrentNode();
    const auto fov = NewFov();
    EXPECT_EQ(fov->LoadFromXml(document), c.loaded);
    EXPECT_EQ(fov->ihfov, c.ihfov);
    EXPECT_EQ(document.GetCurrentNode(), envelope);
  }
}

TEST(ReduceObjectXml, LoadFailures)
{
  struct SCase
  {
    const char* what;
    const char* text;
  };
  // In the last case the first envelope is good and the second has no type; one bad envelope is
  // enough for the whole call to report failure.
  const SCase cases[] = {
      {"unknown type", "<s><reduceObject typeId=\"{0BFC712B-E876-4902-A556-7FD4E8CE6E11}\"/></s>"},
      {"no type", "<s><reduceObject/></s>"},
      {"class without XML form", "<s><reduceObject typeId=\"{616033EC-ED49-485A-B1FE-4F563DC20F52}\"/></s>"},
      {"second envelope bad",
       "<s><reduceObject typeId=\"{42FD8DA7-B376-45C2-8255-B9267E512077}\"><fovReduceObject ihfov=\"1\" "
       "ivfov=\"2\"><autoFov/></fovReduceObject></reduceObject><reduceObject/></s>"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CXmlDocument document;
    ASSERT_TRUE(document.LoadFromString(c.text));
    ASSERT_TRUE(document.FindElem("s"));
    CReduceObjectSet set;
    EXPECT_FALSE(LoadReduceObjectEnvelopes(document, set));
    EXPECT_EQ(document.GetCurrentNode()->m_strName, "s");
  }
  // The cursor must stand on an envelope.
  CXmlDocument document;
  // Here the cursor stands on "s", which is no envelope; the second document has no node at all.
  // Both must give false.
  ASSERT_TRUE(document.LoadFromString("<s/>"));
  ASSERT_TRUE(document.FindElem("s"));
  CReduceObjectSet set;
  EXPECT_FALSE(LoadReduceObjectEnvelope(document, set));
  CXmlDocument empty;
  EXPECT_FALSE(LoadReduceObjectEnvelope(empty, set));
}

TEST(ReduceObjectXml, ClassesWithoutAnXmlFormRefuse)
{
  CXmlDocument document;
  StartDocument(document);
  const auto params = CObjectParametersReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
  const auto info = CFrameInfoReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
  EXPECT_FALSE(params->SaveToXml(document));
  EXPECT_FALSE(info->SaveToXml(document));
  // Refusing must happen before anything is written, so that no half-built envelope is left below
  // the root.
  EXPECT_FALSE(document.GetCurrentNode()->HasChildren());
}

TEST(ReduceObjectXml, EnvelopeInAnEmptyDocumentBecomesItsNode)
{
  CXmlDocument document;
  // No StartDocument here: without a current node, the envelope itself becomes the node that
  // FindElem then finds.
  ASSERT_TRUE(NewFov()->SaveToXml(document));
  ASSERT_TRUE(document.FindElem("reduceObject"));
  CReduceObjectSet set;
  EXPECT_TRUE(LoadReduceObjectEnvelope(document, set));
  EXPECT_TRUE(set.GetFOV(false));
}

} // namespace
