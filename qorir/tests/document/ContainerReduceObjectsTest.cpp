/*
 * Checks the lists of saved and removed reduce objects that travel in a container's XML trailer.
 * Objects enter through Save and Remove, MergeIntoText writes both lists into the settings text,
 * Load reads them back, and ApplyTo carries them over to a recording's set. The two lists depend
 * on each other: saving an object cancels its recorded removal, and removing it cancels its save.
 */
#include "qorir/document/ContainerReduceObjects.h"

#include "core/markup/Xml.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/TimeAlignmentReduceObject.h"

#include <gtest/gtest.h>

namespace {

using namespace qor;
using namespace qor::ir;
using reduce::CFOVReduceObject;

std::shared_ptr<CFOVReduceObject> Fov(double ihfov, int8_t preset = -1)
{
  auto fov = std::dynamic_pointer_cast<CFOVReduceObject>(
      reduce::CReduceObjectFactory::GetInstance().Create(CFOVReduceObject::ClassTypeId));
  fov->valid = true;
  fov->ihfov = ihfov;
  fov->ivfov = ihfov / 2;
  fov->preset = preset;
  return fov;
}

// The search moves on by one character, so overlapping matches count too.
std::size_t Count(const std::string& text, const std::string& what)
{
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(ContainerReduceObjects, SavingTwiceKeepsOneCopy)
{
  CContainerReduceObjects lists;
  ASSERT_TRUE(lists.Save(*Fov(1.0)));
  // Same type and same preset -1 as the first, so it replaces that copy; the object with preset 2
  // is the second of the two counted.
  ASSERT_TRUE(lists.Save(*Fov(2.0)));
  ASSERT_TRUE(lists.Save(*Fov(3.0, 2))); // another preset: its own copy
  EXPECT_EQ(lists.GetUpdated().GetCount(), 2u);
  std::string text;
  ASSERT_TRUE(lists.MergeIntoText("", text));
  // The trailing space in the search text keeps longer element names that start the same way from
  // being counted.
  EXPECT_EQ(Count(text, "<reduceObject "), 2u);
  EXPECT_NE(text.find("<workspaceFileSettings"), std::string::npos);
}

TEST(ContainerReduceObjects, RemovalsAreRecordedOnceAndCancelSaves)
{
  CContainerReduceObjects lists;
  lists.Save(*Fov(1.0));
  // The return value tells whether the removal was new: the second identical call changes nothing
  // and gives false.
  EXPECT_TRUE(lists.Remove(0, CFOVReduceObject::ClassTypeId, -1));
  EXPECT_FALSE(lists.Remove(0, CFOVReduceObject::ClassTypeId, -1));
  EXPECT_EQ(lists.GetUpdated().GetCount(), 0u);
  EXPECT_EQ(lists.GetRemoved().size(), 1u);
  std::string text;
  ASSERT_TRUE(lists.MergeIntoText("", text));
  EXPECT_EQ(Count(text, "<removedReduceObject "), 1u);
  EXPECT_EQ(text.find("updatedReduceObjects"), std::string::npos);
  // Saving after removing drops the removal record.
  lists.Save(*Fov(4.0));
  EXPECT_TRUE(lists.GetRemoved().empty());
  // Input and output are the same string here, so the merge must finish with the input before
  // overwriting it. It must also take out the removal list the text still holds.
  ASSERT_TRUE(lists.MergeIntoText(text, text));
  EXPECT_EQ(text.find("removedReduceObject"), std::string::npos);
  EXPECT_EQ(Count(text, "<reduceObject "), 1u);
}

TEST(ContainerReduceObjects, TheTrailerKeepsItsOtherSettings)
{
  CContainerReduceObjects lists;
  lists.Save(*Fov(1.0));
  lists.Remove(0, reduce::CTimeAlignmentReduceObject::ClassTypeId, 3);
  std::string text;
  // The old text already has an empty removal list; after the merge the updated list still has to
  // stand before it.
  ASSERT_TRUE(lists.MergeIntoText("<workspaceFileSettings><palette name=\"Iron\"/><removedReduceObjects/>"
                                  "</workspaceFileSettings>",
                                  text));
  EXPECT_NE(text.find("palette name=\"Iron\""), std::string::npos);
  EXPECT_LT(text.find("updatedReduceObjects"), text.find("removedReduceObjects"));
  EXPECT_FALSE(lists.MergeIntoText("<not xml", text));
}

TEST(ContainerReduceObjects, ReadBackAndAppliedToTheRecording)
{
  CContainerReduceObjects lists;
  lists.Save(*Fov(1.5));
  lists.Remove(0, reduce::CTimeAlignmentReduceObject::ClassTypeId, -1);
  std::string text;
  ASSERT_TRUE(lists.MergeIntoText("", text));

  CContainerReduceObjects back;
  ASSERT_EQ(back.Load(text), CContainerReduceObjects::ELoad::Loaded);
  ASSERT_EQ(back.GetUpdated().GetCount(), 1u);
  ASSERT_EQ(back.GetRemoved().size(), 1u);

  reduce::CReduceObjectSet recording;
  recording.Add(Fov(9.0));
  recording.GetTimeAlignment(-1, true);
  // Two changes are counted: the field of view 9.0 replaced by 1.5, and the time alignment taken
  // out.
  EXPECT_EQ(back.ApplyTo(recording), 2u);
  auto fov = recording.GetTyped<CFOVReduceObject>(0, -1, false);
  ASSERT_TRUE(fov);
  EXPECT_DOUBLE_EQ(fov->ihfov, 1.5);
  EXPECT_FALSE(recording.Contains(reduce::CTimeAlignmentReduceObject::ClassTypeId, false));
}

TEST(ContainerReduceObjects, HostileTrailers)
{
  CContainerReduceObjects lists;
  EXPECT_EQ(lists.Load(""), CContainerReduceObjects::ELoad::Loaded);
  EXPECT_EQ(lists.Load("<a"), CContainerReduceObjects::ELoad::NotXml);
  EXPECT_EQ(lists.Load("<other/>"), CContainerReduceObjects::ELoad::NoRoot);
  // A type the factory does not know, or no type at all, stops the reading
  // there; what came before stays.
  std::string good;
  CContainerReduceObjects source;
  source.Save(*Fov(2.0));
  ASSERT_TRUE(source.MergeIntoText("", good));
  const std::size_t end = good.find("</updatedReduceObjects>");
  ASSERT_NE(end, std::string::npos);
  for (const char* bad : {"<reduceObject typeId=\"{00000000-0000-0000-0000-000000000001}\"/>", "<reduceObject/>"}) {
    std::string text = good;
    text.insert(end, bad);
    EXPECT_EQ(lists.Load(text), CContainerReduceObjects::ELoad::BadObject) << bad;
    // The same lists object is loaded twice, so a count of 1 both times also shows that Load
    // starts from empty lists and does not append.
    EXPECT_EQ(lists.GetUpdated().GetCount(), 1u);
  }
}

} // namespace
