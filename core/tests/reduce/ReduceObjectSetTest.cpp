/*
 * Checks how a set of reduce objects finds, creates, removes, counts and copies its members by
 * class GUID, stream and preset. Most tests add objects through Place, which goes round the
 * lookup, and then compare pointers to see which object answered or whether a new one was made.
 * The rules they rest on are that an exact preset wins, that an object with preset -1 stands in
 * for other presets, and that a lookup with create accepts only an exact match. The tests share
 * ownership of the objects with the set, so they can still inspect one after its removal.
 */
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFusionCalReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectHandle.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::reduce;

namespace {

const SGuid kFrameInfo = CFrameInfoReduceObject::ClassTypeId;
const SGuid kFov = CFOVReduceObject::ClassTypeId;

// An object of the class placed at (stream, preset) without going through a lookup.
template <typename T>
std::shared_ptr<T> Place(CReduceObjectSet& set, uint16_t stream, int8_t preset)
{
  // The result is used unchecked, so the class has to be registered in the shared factory.
  auto object = T::CreateInstance(CReduceObjectFactory::GetInstance());
  object->stream = stream;
  object->preset = preset;
  // Add does not look for an object with the same class, stream and preset; several tests place
  // such duplicates on purpose.
  set.Add(object);
  return object;
}

TEST(ReduceObjectSet, AnyPresetObjectIsTheFallbackButCreateMakesAnExactOne)
{
  CReduceObjectSet set;
  const auto any = Place<CFrameInfoReduceObject>(set, 0, -1);
  EXPECT_EQ(set.Get(kFrameInfo, 3, false), any);

  // With create, the any-preset object is not accepted for preset 3, so a new object is made for
  // exactly that preset.
  const auto made = set.Get(kFrameInfo, 3, true);
  ASSERT_TRUE(made);
  EXPECT_NE(made, any);
  EXPECT_EQ(made->preset, 3);
  EXPECT_EQ(made->stream, 0);
  EXPECT_EQ(set.GetCount(), 2u);
  // The exact match now wins, although the any-preset object stands earlier in the set.
  EXPECT_EQ(set.Get(kFrameInfo, 3, false), made);
}

TEST(ReduceObjectSet, ExactPresetWinsAndTheLastAnyPresetObjectIsTheFallback)
{
  CReduceObjectSet set;
  const auto two = Place<CFrameInfoReduceObject>(set, 0, 2);
  const auto firstAny = Place<CFrameInfoReduceObject>(set, 0, -1);
  const auto secondAny = Place<CFrameInfoReduceObject>(set, 0, -1);
  EXPECT_EQ(set.Get(kFrameInfo, 2, false), two);
  // Nothing has preset 5, so an any-preset object answers, and of the two it is the one added
  // last.
  EXPECT_EQ(set.Get(kFrameInfo, 5, false), secondAny);
  EXPECT_EQ(set.Get(kFrameInfo, 7, false), secondAny);
  // A request for -1 is an exact match, so the first one answers.
  EXPECT_EQ(set.Get(kFrameInfo, -1, false), firstAny);
}

TEST(ReduceObjectSet, StreamsAreKeptApart)
{
  CReduceObjectSet set;
  Place<CFOVReduceObject>(set, 1, -1);
  Place<CFOVReduceObject>(set, 1, 4);
  // Get and Contains without a stream look at stream 0 only. The any-preset object stands in for
  // other presets but not for other streams.
  EXPECT_FALSE(set.Get(kFov, -1, false));
  EXPECT_FALSE(set.Get(kFov, 4, false));
  EXPECT_TRUE(set.GetForStream(kFov, 1, 4, false));
  EXPECT_FALSE(set.Contains(kFov, false));
  EXPECT_TRUE(set.ContainsForStream(kFov, 1, false));
}

TEST(ReduceObjectSet, FrameInfoPreset255NeverMatchesStoredAnyExactly)
{
  CReduceObjectSet set;
  const auto any = Place<CFrameInfoReduceObject>(set, 0, -1);
  // Narrowed to the stored int8_t, 255 would become -1 and match exactly. It has to be compared as
  // the wider number, so the object is found here only as the fallback, and the call with create
  // below makes a new one.
  EXPECT_EQ(set.GetFrameInfo(255, false), any);
  const auto made = set.GetFrameInfo(255, true);
  ASSERT_TRUE(made);
  EXPECT_NE(made, any);
  EXPECT_EQ(set.GetCount(), 2u);
}

TEST(ReduceObjectSet, TypedGettersCastAndCreate)
{
  CReduceObjectSet set;
  EXPECT_FALSE(set.GetFOV(false));
  const auto fov = set.GetFOV(true);
  ASSERT_TRUE(fov);
  EXPECT_EQ(fov->preset, -1);
  // Finding the same object through stream 0 shows where GetFOV created it.
  EXPECT_EQ(set.GetFOVForStream(0, false), fov);
  const auto params = set.GetObjectParametersForStream(2, true);
  ASSERT_TRUE(params);
  EXPECT_EQ(params->stream, 2);
  // A new parameters object is valid from the start, while a new FOV object is not, as
  // ContainsWithRequireValid shows.
  EXPECT_TRUE(params->valid);
  // The only parameters object is on stream 2, and this getter looks on stream 0.
  EXPECT_EQ(set.GetObjectParameters(5, false), nullptr);
  // The stream comes first and the preset second.
  EXPECT_EQ(set.GetFrameInfoForStream(3, 1, true)->stream, 3);
}

using TimeAlignmentImpostorBase = CTimeAlignmentReduceObject;

// Each typed lookup: empty for an object on another stream, made on stream 0
// with create, the same object the next time, sharing ownership with the set.
template <typename T>
void CheckTypedLookup(std::shared_ptr<T> (CReduceObjectSet::*lookup)(int, bool))
{
  CReduceObjectSet set;
  // A decoy on another stream: a lookup that ignored streams would return it instead of making an
  // object. It is one of the two objects counted below.
  Place<T>(set, 1, -1);
  EXPECT_FALSE((set.*lookup)(-1, false)) << T::ClassName;
  const std::shared_ptr<T> made = (set.*lookup)(-1, true);
  ASSERT_TRUE(made) << T::ClassName;
  EXPECT_EQ(made->stream, 0);
  EXPECT_EQ(set.GetCount(), 2u);
  // Preset -1 is now an exact match, so asking with create again must not add a third object.
  EXPECT_EQ((set.*lookup)(-1, true), made);
  EXPECT_EQ((set.*lookup)(3, false), made) << "an object of any preset answers for every preset";
  EXPECT_EQ(set.Get(T::ClassTypeId, -1, false).get(), made.get());
  EXPECT_EQ(set.GetCount(), 2u);
}

TEST(ReduceObjectSet, TypedLookupsSearchStreamZeroAndCreateThere)
{
  // The class under test is deduced from the return type of the member function passed in.
  CheckTypedLookup(&CReduceObjectSet::GetFusion);
  CheckTypedLookup(&CReduceObjectSet::GetImageAlignment);
  CheckTypedLookup(&CReduceObjectSet::GetBrenorCameraInfo);
  CheckTypedLookup(&CReduceObjectSet::GetTimeAlignment);
  CheckTypedLookup(&CReduceObjectSet::GetVisualPixelData);
}

// An object that answers to the fusion type id but is of another class.
class CImpostor : public TimeAlignmentImpostorBase
{
public:
  // The set matches on this virtual answer, so it finds the object under the fusion id although a
  // cast to the fusion class fails.
  SGuid GetTypeId() const override { return CFusionReduceObject::ClassTypeId; }
};

TEST(ReduceObjectSet, TypedLookupOfAnObjectOfAnotherClassIsEmpty)
{
  CReduceObjectSet set;
  const auto impostor = std::make_shared<CImpostor>();
  set.Add(impostor);
  // The untyped lookup does return the object, so the empty results below come from the cast and
  // not from a failed search.
  ASSERT_EQ(set.Get(CFusionReduceObject::ClassTypeId, -1, false), impostor);
  EXPECT_FALSE(set.GetFusion(-1, false));
  EXPECT_FALSE(set.GetFusion(-1, true)) << "the impostor is found, so nothing is made";
  EXPECT_EQ(set.GetCount(), 1u);
  // The two owners are the test and the set.
  EXPECT_EQ(impostor.use_count(), 2) << "the lookup keeps no reference";
}

TEST(ReduceObjectSet, FusionCalibrationIsLookupOnly)
{
  CReduceObjectSet set;
  EXPECT_FALSE(set.GetBrenorFusionCal(-1, true)) << "the factory does not make calibrations";
  // Built directly because Place takes its objects from the factory, which has none of this class.
  // The lookup below finds it with its default stream and preset, so these are 0 and -1.
  const auto calibration = std::make_shared<CBrenorFusionCalReduceObject>();
  set.Add(calibration);
  EXPECT_EQ(set.GetBrenorFusionCal(-1, false), calibration);
}

TEST(ReduceObjectSet, RemoveFusionRemovesTheFirstOfThatPresetOnStreamZero)
{
  CReduceObjectSet set;
  const auto other = Place<CImageAlignmentReduceObject>(set, 0, -1);
  // The only object has the right stream and preset but another class, so it must stay.
  set.RemoveFusion(-1);
  EXPECT_EQ(set.GetCount(), 1u) << "nothing to remove";

  const auto onStream1 = Place<CFusionReduceObject>(set, 1, -1);
  const auto preset2 = Place<CFusionReduceObject>(set, 0, 2);
  const auto any = Place<CFusionReduceObject>(set, 0, -1);
  // Only the last object fits: the first fusion object is on stream 1 and the second has preset 2.
  // Removal wants the exact preset, with no fallback.
  set.RemoveFusion(-1);
  ASSERT_EQ(set.GetCount(), 3u);
  EXPECT_EQ(set.At(0), other);
  EXPECT_EQ(set.At(1), onStream1);
  EXPECT_EQ(set.At(2), preset2);
  set.RemoveFusion(2);
  EXPECT_EQ(set.GetCount(), 2u);
  // The fusion object left over is on stream 1, out of reach of this lookup.
  EXPECT_FALSE(set.GetFusion(-1, false));
}

TEST(ReduceObjectSet, UnknownTypeIsNeverCreated)
{
  CReduceObjectSet set;
  const SGuid unknown = MakeGuid(0x0BFC712B, 0xE876, 0x4902, 0xA5, 0x56, 0x7F, 0xD4, 0xE8, 0xCE, 0x6E, 0x11);
  // Even with create, an id the factory doesn't know gives an empty result, and no empty entry is
  // added to the set.
  EXPECT_FALSE(set.Get(unknown, -1, true));
  EXPECT_FALSE(set.Get(NullGuid(), 0, true));
  EXPECT_EQ(set.GetCount(), 0u);
}

TEST(ReduceObjectSet, StreamCountSpansLowestToHighest)
{
  CReduceObjectSet set;
  EXPECT_EQ(set.GetStreamCount(), 0u);
  Place<CFOVReduceObject>(set, 2, -1);
  Place<CFOVReduceObject>(set, 5, -1);
  // The span is 5 - 2 + 1 = 4, so the unused streams 3 and 4 are counted too.
  EXPECT_EQ(set.GetStreamCount(), 4u);
  Place<CFOVReduceObject>(set, 0xFFFF, -1);
  Place<CFOVReduceObject>(set, 0, -1);
  // Streams 0 to 0xFFFF would span 0x10000; the result stops at 0xFFFF.
  EXPECT_EQ(set.GetStreamCount(), 0xFFFFu);
}

TEST(ReduceObjectSet, ContainsWithRequireValid)
{
  CReduceObjectSet set;
  const auto first = Place<CFOVReduceObject>(set, 0, 1);
  EXPECT_TRUE(set.Contains(kFov, false));
  EXPECT_FALSE(set.Contains(kFov, true));
  const auto second = Place<CFOVReduceObject>(set, 0, 2);
  second->valid = true;
  // One valid object is enough; the first one is still invalid.
  EXPECT_TRUE(set.Contains(kFov, true));
  EXPECT_FALSE(set.Contains(kFrameInfo, false));
}

TEST(ReduceObjectSet, RemovalKeepsTheOrderOfTheRest)
{
  CReduceObjectSet set;
  const auto a = Place<CFOVReduceObject>(set, 0, 1);
  const auto b = Place<CFrameInfoReduceObject>(set, 0, 1);
  const auto c = Place<CFOVReduceObject>(set, 0, 1);
  const auto d = Place<CFOVReduceObject>(set, 1, 1);
  const auto e = Place<CFOVReduceObject>(set, 0, 2);

  // a and c have the same class, stream and preset, so the order in the set decides that a goes
  // and c stays.
  set.Remove(kFov, 1); // the first match only
  ASSERT_EQ(set.GetCount(), 4u);
  EXPECT_EQ(set.At(0), b);
  EXPECT_EQ(set.At(1), c);
  set.Remove(kFov, 7); // nothing matches
  EXPECT_EQ(set.GetCount(), 4u);
  set.RemoveForStream(kFov, 1, 1);
  EXPECT_EQ(set.GetCount(), 3u);
  // Takes c and e, whose presets differ, and leaves the frame info object b.
  set.RemoveAllOfType(kFov);
  ASSERT_EQ(set.GetCount(), 1u);
  EXPECT_EQ(set.At(0), b);
  // An index past the end gives an empty pointer.
  EXPECT_FALSE(set.At(1));
  // A removed object lives on while its other owners hold it.
  EXPECT_EQ(a->preset, 1);

  Place<CFOVReduceObject>(set, 3, -1);
  Place<CFrameInfoReduceObject>(set, 3, 0);
  // Objects of both classes on stream 3 go, while b on stream 0 stays.
  set.RemoveStream(3);
  EXPECT_EQ(set.GetCount(), 1u);
  set.Clear();
  EXPECT_EQ(set.GetCount(), 0u);
}

TEST(ReduceObjectSet, AddRefusesNull)
{
  CReduceObjectSet set;
  set.Add(nullptr);
  EXPECT_EQ(set.GetCount(), 0u);
}

TEST(ReduceObjectSet, CloneIntoMakesIndependentCopiesInOrder)
{
  CReduceObjectSet source;
  const auto fov = Place<CFOVReduceObject>(source, 1, 2);
  fov->ihfov = 1.5;
  fov->version = 0x10000;
  Place<CFrameInfoReduceObject>(source, 0, 0)->extraFields.SetField("Temp", "21.5", "C", "float");
  Place<CObjectParametersReduceObject>(source, 0, -1)->emissivity = 0.5f;

  CReduceObjectSet destination;
  // Put there to be thrown away: the count of 3 after cloning shows that the destination's old
  // contents are replaced and not added to.
  Place<CFOVReduceObject>(destination, 9, 9);
  source.CloneInto(destination);
  ASSERT_EQ(destination.GetCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Different pointers with equal type ids at each index: new objects in the source's order.
    EXPECT_NE(destination.At(i), source.At(i));
    EXPECT_EQ(destination.At(i)->GetTypeId(), source.At(i)->GetTypeId());
  }
  const auto fovCopy = std::dynamic_pointer_cast<CFOVReduceObject>(destination.At(0));
  EXPECT_EQ(fovCopy->ihfov, 1.5);
  EXPECT_EQ(fovCopy->stream, 1);
  EXPECT_EQ(fovCopy->preset, 2);
  // The copy is expected to carry the class's current version, whatever number was set on the
  // source above.
  EXPECT_EQ(fovCopy->version, CFOVReduceObject::CurrentVersion);
  // Changing the copy must leave the source at 1.5, which shows that the two share no state.
  fovCopy->ihfov = 9.0;
  EXPECT_EQ(fov->ihfov, 1.5);

  CReduceObjectSet empty;
  // Cloning an empty set still clears the destination.
  empty.CloneInto(destination);
  EXPECT_EQ(destination.GetCount(), 0u);
}

TEST(ReduceObjectSetFlat, HandlesShareTheSetsObjectsAndNullIsRefused)
{
  CReduceObjectSet* set = ReduceObjectSetCreate();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(ReduceObjectSetGetFrameInfo(set, 0, false), nullptr);
  SReduceObjectHandle* info = ReduceObjectSetGetFrameInfo(set, 4, true);
  ASSERT_NE(info, nullptr);
  // The handle refers to the very object the set holds, not to a copy.
  EXPECT_EQ(info->object, set->At(0));
  SReduceObjectHandle* params = ReduceObjectSetGetObjectParameters(set, true);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->object->preset, -1);
  // Each handle is released on its own, separately from the set that is destroyed at the end.
  ReduceObjectHandleRelease(info);
  ReduceObjectHandleRelease(params);
  ReduceObjectHandleRelease(nullptr);

  // Create makes no difference without a set: the answer is null.
  EXPECT_EQ(ReduceObjectSetGetFrameInfo(nullptr, 0, true), nullptr);
  EXPECT_EQ(ReduceObjectSetGetObjectParameters(nullptr, true), nullptr);
  ReduceObjectSetDestroy(set);
  ReduceObjectSetDestroy(nullptr);
}

} // namespace
