/*
 * Checks how reduce-object classes are registered under a name and a GUID, made through either
 * key, and put into the process-wide factory by the built-in registration list. Tests of the
 * lookup rules use a local CReduceObjectFactory, so the classes they add stay out of the shared
 * instance, whose names and count other tests compare with the list. The list is checked for
 * uniqueness, counts and order, and its runner is driven with small step functions that count
 * their calls in a global. The closing test applies the same name and GUID rules to a local
 * converter registry.
 */
#include "core/reduce/ReduceObjectFactory.h"
#include "core/base/Log.h"
#include "core/convert/ConverterFactory.h"
#include "core/decode/FilterFactory.h"
#include "core/reduce/BuiltInRegistration.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectClass.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

// Two small classes that only the tests register, in fresh factories.
class CAlphaObject : public TReduceObjectClass<CAlphaObject>
{
public:
  static constexpr SGuid ClassTypeId = MakeGuid(0x11111111, 0x2222, 0x3333, 1, 2, 3, 4, 5, 6, 7, 8);
  // This is what a made object answers from GetName. The name a factory files the class under is
  // passed to Register separately, so the two can differ.
  static constexpr const char* ClassName = "Alpha";
  int payload = 0;
};

// Shares neither GUID nor name with CAlphaObject, so a dynamic_cast shows which of the two classes
// a lookup really made.
class CBetaObject : public TReduceObjectClass<CBetaObject>
{
public:
  static constexpr SGuid ClassTypeId = MakeGuid(0x99999999, 0x8888, 0x7777, 8, 7, 6, 5, 4, 3, 2, 1);
  static constexpr const char* ClassName = "Beta";
};

TEST(ReduceObjectFactory, FreshFactoryRegistersCreatesAndLooksUp)
{
  CReduceObjectFactory factory;
  // A local factory starts empty: the built-in list fills the shared instance only.
  EXPECT_EQ(factory.GetCount(), 0u);
  EXPECT_TRUE(CAlphaObject::Register(factory, "Alpha"));
  EXPECT_TRUE(CBetaObject::Register(factory, "Beta"));

  const auto alpha = factory.Create(CAlphaObject::ClassTypeId);
  ASSERT_TRUE(alpha);
  EXPECT_STREQ(alpha->GetName(), "Alpha");
  // The name is only what the object says of itself; the cast proves that Alpha's own create
  // function ran.
  EXPECT_NE(dynamic_cast<CAlphaObject*>(alpha.get()), nullptr);
  EXPECT_TRUE(factory.CreateByName("Beta"));
  EXPECT_TRUE(CBetaObject::CreateInstance(factory));

  EXPECT_EQ(factory.GetTypeName(CBetaObject::ClassTypeId), "Beta");
  EXPECT_EQ(factory.GetTypeIdOf("Alpha"), CAlphaObject::ClassTypeId);
  EXPECT_TRUE(factory.IsRegistered("Alpha"));

  // The stale entry shows that GetNames replaces what the vector held instead of appending to it.
  std::vector<std::string> names{"stale"};
  factory.GetNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta"}));
  // Entries are indexed from zero in the order of registration, so index 1 is Beta.
  EXPECT_EQ(factory.GetEntry(1).name, "Beta");
  EXPECT_EQ(factory.GetEntry(1).typeId, CBetaObject::ClassTypeId);
}

TEST(ReduceObjectFactory, UnknownNamesAndGuidsGiveEmptyAnswers)
{
  CReduceObjectFactory factory;
  CAlphaObject::Register(factory, "Alpha");
  EXPECT_FALSE(factory.Create(NullGuid()));
  EXPECT_FALSE(factory.Create(CBetaObject::ClassTypeId));
  // Names are case-sensitive.
  EXPECT_FALSE(factory.CreateByName("alpha"));
  EXPECT_FALSE(factory.IsRegistered("ALPHA"));
  // The null GUID is the "not found" answer for a name, just as the empty string is for a GUID.
  EXPECT_EQ(factory.GetTypeIdOf("alpha"), NullGuid());
  EXPECT_EQ(factory.GetTypeName(NullGuid()), "");
  // The class exists, but this factory was never told of it. CreateInstance depends on the factory
  // it is given and does not construct the object directly.
  EXPECT_FALSE(CBetaObject::CreateInstance(factory));

  // With one entry, index 5 is past the end. The answer is a blank entry, so a caller has to test
  // the function pointers before using them.
  const SReduceObjectEntry beyond = factory.GetEntry(5);
  EXPECT_TRUE(beyond.name.empty());
  EXPECT_EQ(beyond.create, nullptr);
  EXPECT_EQ(beyond.destroy, nullptr);
  EXPECT_EQ(beyond.typeId, NullGuid());
}

TEST(ReduceObjectFactory, RegisterAsAddsANameButTheFirstRegistrationKeepsTheGuid)
{
  CReduceObjectFactory factory;
  CAlphaObject::Register(factory, "Alpha");
  // Another class under a new name but Alpha's GUID, and Alpha under a new
  // name and its own GUID: both succeed.
  EXPECT_TRUE(CBetaObject::RegisterAs(factory, "BetaAsAlpha", CAlphaObject::ClassTypeId));
  EXPECT_TRUE(CAlphaObject::RegisterAs(factory, "AlphaAgain", CAlphaObject::ClassTypeId));
  // Entries are counted by name: three names share one GUID here.
  EXPECT_EQ(factory.GetCount(), 3u);

  // All three entries carry Alpha's GUID. BetaAsAlpha is the one that would give the wrong class
  // if a later registration replaced the first.
  const auto made = factory.Create(CAlphaObject::ClassTypeId);
  ASSERT_TRUE(made);
  EXPECT_NE(dynamic_cast<CAlphaObject*>(made.get()), nullptr);
  EXPECT_EQ(factory.GetTypeName(CAlphaObject::ClassTypeId), "Alpha");
  // By name the other class is made, though it answers Beta's GUID itself.
  const auto byName = factory.CreateByName("BetaAsAlpha");
  ASSERT_TRUE(byName);
  EXPECT_NE(dynamic_cast<CBetaObject*>(byName.get()), nullptr);
}

TEST(ReduceObjectFactory, DuplicateNameIsRefusedWithALogLine)
{
  // The shared instance is used because "FOV" is already taken there by the built-in list.
  CReduceObjectFactory& factory = CReduceObjectFactory::GetInstance();
  const std::size_t count = factory.GetCount();
  const SGuid other = MakeGuid(0x01234567, 0x89AB, 0xCDEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF);
  // Cleared before the refused call, so the search below can't match a line logged earlier.
  CLog::GetInstance().Clear();
  // The GUID is new to the factory, so the name alone causes the refusal. The entry that was there
  // keeps its own GUID, as the lookup below shows.
  EXPECT_FALSE(CAlphaObject::RegisterAs(factory, "FOV", other));
  EXPECT_EQ(factory.GetCount(), count);
  EXPECT_EQ(factory.GetTypeIdOf("FOV"), CFOVReduceObject::ClassTypeId);
  const std::string logged = CLog::GetInstance().GetMemoryText();
  EXPECT_NE(logged.find("CReduceObjectFactory::Register: Failed to register FOV as id "
                        "{01234567-89AB-CDEF-0123-456789ABCDEF}\r\n"),
            std::string::npos)
      << logged;

  // A fresh factory refuses a second "Alpha" in the same way.
  CReduceObjectFactory fresh;
  EXPECT_TRUE(CAlphaObject::Register(fresh, "Alpha"));
  // Beta's GUID is still free in this factory; again only the name collides.
  EXPECT_FALSE(CBetaObject::Register(fresh, "Alpha"));
  EXPECT_EQ(fresh.GetCount(), 1u);
}

TEST(ReduceObjectFactory, RefusesNullFunctions)
{
  CReduceObjectFactory factory;
  // Either missing function is enough for a refusal, and the count of zero shows that no
  // half-filled entry is left behind.
  EXPECT_FALSE(factory.Register("Null", CAlphaObject::ClassTypeId, nullptr, &CAlphaObject::DestroyObject));
  EXPECT_FALSE(factory.Register("Null", CAlphaObject::ClassTypeId, &CAlphaObject::CreateObject, nullptr));
  EXPECT_EQ(factory.GetCount(), 0u);
}

TEST(ReduceObjectFactory, DestroyFunctionLeavesObjectsOfOtherClassesAlone)
{
  // The destroy function checks the class before deleting; the pointer of
  // another class stays alive for its owner.
  auto* beta = new CBetaObject();
  // There is nothing to assert on: if this call deleted the object, the next one would free it a
  // second time.
  CAlphaObject::DestroyObject(beta);
  CBetaObject::DestroyObject(beta); // the right class frees it
}

TEST(ReduceObjectFactory, InstanceIsFilledByTheRegistrationListInItsOrder)
{
  CReduceObjectFactory& factory = CReduceObjectFactory::GetInstance();
  EXPECT_EQ(&factory, &CReduceObjectFactory::GetInstance());

  // Every reduce-object step that has its class registers, in list order.
  std::vector<std::string> expected;
  // Steps of the other kinds belong to other factories, and a step with a null function has no
  // class to register, so neither adds an expected name.
  for (const SBuiltInRegistration& step : GetBuiltInRegistrationList())
    if (step.kind == ERegistrationKind::ReduceObject && step.registerFunction != nullptr)
      expected.push_back(step.name);
  std::vector<std::string> names;
  factory.GetNames(names);
  // The instance may hold more names than the list gives, as long as the list's names come first.
  // Only that leading part is compared, and the size check keeps resize from padding with empty
  // names.
  ASSERT_GE(names.size(), expected.size());
  names.resize(expected.size());
  EXPECT_EQ(names, expected);
  EXPECT_GE(expected.size(), 3u);

  // A second run of the list registers nothing new.
  const std::size_t count = factory.GetCount();
  // Each name is already taken, so every reduce-object step is refused and the count stays as it
  // was.
  RegisterBuiltInReduceClasses();
  EXPECT_EQ(factory.GetCount(), count);
}

// Where a name stands in the list, or npos.
std::size_t PlaceOf(std::span<const SBuiltInRegistration> list, std::string_view name)
{
  // The left side is a string_view, so the characters are compared and not the addresses of two
  // literals.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (name == list[i].name)
      return i;
  return std::string_view::npos;
}

TEST(ReduceObjectFactory, RegistrationListKeepsTheOrderThatLookupsRelyOn)
{
  const auto list = GetBuiltInRegistrationList();
  std::set<std::string> names;
  std::size_t objects = 0, filters = 0, converters = 0;
  for (const SBuiltInRegistration& step : list) {
    SCOPED_TRACE(step.name);
    // insert gives false in its second member when the name is already in the set, so names must
    // be unique across all kinds and not just within one.
    EXPECT_TRUE(names.insert(step.name).second) << "registered twice";
    // Each comparison adds 0 or 1, so one pass counts all three kinds.
    objects += step.kind == ERegistrationKind::ReduceObject;
    filters += step.kind == ERegistrationKind::Filter;
    converters += step.kind == ERegistrationKind::Converter;
    // Every reduce-object class of the list is built.
    EXPECT_TRUE(step.kind != ERegistrationKind::ReduceObject || step.registerFunction != nullptr);
  }
  // Adding a class to the list or taking one out means changing these totals. The filter and
  // converter totals equal the lengths of the two order lists below, 15 and 7.
  EXPECT_EQ(objects, 24u);
  EXPECT_EQ(filters, 15u);
  EXPECT_EQ(converters, 7u);

  // Within each kind, the order in which a lookup tries the classes: the
  // first filter that accepts a pixel format serves it (the generic filter
  // before the basic one for the plain formats they share, the H512 filter
  // before the basic one for its screen format), and the converters are
  // probed in this order.
  const std::vector<std::vector<std::string_view>> orders = {
      {"H512", "Bayer", "Drovak-RS", "Drovak-QJ", "Pradovi", "Nemtra", "Orvastel", "QJ430", "QJVorlane", "Tesmar",
       "Generic", "Zentrik", "Basic", "User", "VarUser"},
      {"QueltaConverter", "OstrelConverter", "TamberlowConverter", "RGBConverter", "BrenorConverter",
       "TemperatureConverter", "UserConverter"},
  };
  // Checking neighbours is enough, since "comes before" carries over: 14 pairs fix the order of 15
  // filters. Steps of another kind may stand in between.
  for (const auto& order : orders) {
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
      SCOPED_TRACE(std::string(order[i]) + " before " + std::string(order[i + 1]));
      ASSERT_NE(PlaceOf(list, order[i]), std::string_view::npos);
      EXPECT_LT(PlaceOf(list, order[i]), PlaceOf(list, order[i + 1]));
    }
  }
}

// Steps of a list made only for the runner: they count their calls.
int g_stepCalls = 0;
bool SucceedingStep()
{
  ++g_stepCalls;
  return true;
}
bool FailingStep()
{
  // Counted before the failure is returned, so a failed step still shows up as a call.
  ++g_stepCalls;
  return false;
}

TEST(ReduceObjectFactory, ListRunnerReportsAFailedStepAndStillRunsTheRest)
{
  constexpr ERegistrationKind O = ERegistrationKind::ReduceObject;
  struct SCase
  {
    const char* name;
    std::vector<SBuiltInRegistration> steps;
    // False as soon as one step fails, wherever it stands. A step without a function does not
    // count as a failure.
    bool result;
    // The number of steps that have a function. In "failure first", a fails, b has none and c
    // still runs, which makes 2.
    int calls;
  };
  const SCase cases[] = {
      {"failure in the middle",
       {{O, "a", &SucceedingStep}, {O, "b", &FailingStep}, {O, "c", &SucceedingStep}},
       false,
       3},
      {"failure first", {{O, "a", &FailingStep}, {O, "b", nullptr}, {O, "c", &SucceedingStep}}, false, 2},
      {"all succeed, one not built",
       {{O, "a", &SucceedingStep}, {O, "b", nullptr}, {O, "c", &SucceedingStep}},
       true,
       2},
      {"empty", {}, true, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter is global, so without this reset each case would also count the calls of the
    // cases before it.
    g_stepCalls = 0;
    EXPECT_EQ(RunRegistrationSteps(c.steps), c.result);
    EXPECT_EQ(g_stepCalls, c.calls);
  }
}

TEST(ReduceObjectFactory, AnyFactoryFirstRunsTheListOnce)
{
  // Whichever of the three factories is asked for, the reduce objects are
  // registered by the time it answers.
  CFilterFactory::GetInstance();
  CConverterFactory::GetInstance();
  EXPECT_TRUE(CReduceObjectFactory::GetInstance().IsRegistered("FOV"));
  EXPECT_TRUE(CReduceObjectFactory::GetInstance().IsRegistered("FrameInfo"));
  EXPECT_TRUE(CReduceObjectFactory::GetInstance().IsRegistered("ObjectParameters"));
}

TEST(ReduceObjectFactory, ConcurrentCreationFromManyThreads)
{
  std::vector<std::thread> threads;
  // The workers only count failures, and the 1600 creations (8 threads of 200) are judged once at
  // the end. The counter is atomic because all threads may raise it.
  std::atomic<int> failures{0};
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&failures] {
      for (int k = 0; k < 200; ++k) {
        auto object = CReduceObjectFactory::GetInstance().Create(CFOVReduceObject::ClassTypeId);
        // The empty check comes first, so a failed creation is counted and never dereferenced.
        if (!object || object->GetTypeId() != CFOVReduceObject::ClassTypeId)
          ++failures;
      }
    });
  }
  // Joining comes before the total is read and before the counter, which the threads capture by
  // reference, goes out of scope.
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(ReduceObjectFactory, IdentityOfTheBuiltInClasses)
{
  struct SIdentity
  {
    SGuid typeId;
    const char* name;
    const char* guidText;
  };
  // The GUID texts are written out on purpose: comparisons with ClassTypeId alone would still
  // agree if a class's id were changed by accident.
  const SIdentity identities[] = {
      {CFOVReduceObject::ClassTypeId, "FOV", "{42FD8DA7-B376-45C2-8255-B9267E512077}"},
      {CFrameInfoReduceObject::ClassTypeId, "FrameInfo", "{881933BF-2488-4D97-A1FE-8D98DA688A3A}"},
      {CObjectParametersReduceObject::ClassTypeId, "ObjectParameters", "{616033EC-ED49-485A-B1FE-4F563DC20F52}"},
  };
  for (const SIdentity& identity : identities) {
    SCOPED_TRACE(identity.name);
    EXPECT_EQ(GuidToString(identity.typeId), identity.guidText);
    const auto object = CReduceObjectFactory::GetInstance().CreateByName(identity.name);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetTypeId(), identity.typeId);
    EXPECT_STREQ(object->GetName(), identity.name);
    EXPECT_FALSE(object->ClassFlag());
  }
}

// ---- Converter registry (the part the registration list needs) ----

class CTestConverter : public IConverter
{
public:
  static IConverter* Create() { return new CTestConverter(); }
  // For a converter of another class the cast gives null, and deleting null does nothing.
  static void Destroy(IConverter* converter) { delete dynamic_cast<CTestConverter*>(converter); }
  static bool Probe(std::vector<int>& units, EUnit, CReduceObjectSet*)
  {
    units.push_back(UnitTemperatureUser);
    return true;
  }
  std::string GetName() const override { return "Test"; }
  // Differs from the GUID the test registers, so the lookups below must go by the GUID passed to
  // Register and not ask a converter.
  SGuid GetTypeId() const override { return NullGuid(); }
  bool ConvertPixels(TypedPointer, const uint32_t*, uint32_t, TypedPointer, uint8_t*) override { return false; }
};

TEST(ConverterFactory, RegistersByNameAndFindsByTypeId)
{
  CConverterFactoryImpl factory;
  const SGuid id = MakeGuid(0xDC1FAB38, 0x0521, 0x4ABB, 0x8E, 0xA1, 0x7E, 0xD6, 0xB6, 0xB8, 0x35, 0x92);
  EXPECT_TRUE(factory.Register("Test", id, &CTestConverter::Probe, &CTestConverter::Create, &CTestConverter::Destroy));
  // Refused for its name although the GUID differs. The empty name for the null GUID further down
  // shows that the refused entry left no trace.
  EXPECT_FALSE(
      factory.Register("Test", NullGuid(), &CTestConverter::Probe, &CTestConverter::Create, &CTestConverter::Destroy));
  EXPECT_EQ(factory.GetTypeId("Test"), id);
  EXPECT_EQ(factory.GetName(id), "Test");
  EXPECT_EQ(factory.GetTypeId("test"), NullGuid());
  EXPECT_EQ(factory.GetName(NullGuid()), "");
  EXPECT_TRUE(factory.CreateByTypeId(id));
  EXPECT_FALSE(factory.Create("TEST"));
}

} // namespace
