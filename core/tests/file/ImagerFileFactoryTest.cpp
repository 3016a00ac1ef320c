// The registry of recording formats: registration, probing order, writer
// choice and the preferred list, with small formats registered for the test.

#include "TestRecording.h"

#include "core/file/BuiltInImagerFiles.h"
#include "core/file/ImagerFileFactoryImpl.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::file::test;

namespace {

// How each in-test format behaves.
struct SBehaviour
{
  SBehaviour() = default;
  // Giving only the name leaves the defaults: both probes refuse, Open fails, Create succeeds, and
  // a score of 0 means the format is no candidate as a writer.
  explicit SBehaviour(std::string formatName) : name(std::move(formatName)) {}

  std::string name;
  bool fileProbeAccepts = false;
  bool pathProbeAccepts = false;
  bool openSucceeds = false;
  bool createSucceeds = true;
  int32_t score = 0;
  // Read while registering, in RegisterOne, so it must be set before RegisterAll. The probe, open,
  // create and score fields are looked up at each call and may change afterwards.
  bool collects = false;
  std::vector<std::wstring> fileSet;
};

// Indexed by the template argument N or by CProbeFormat's m_n. The registry takes plain function
// pointers, which carry no state of their own, so the behaviour has to be reachable from a global.
std::array<SBehaviour, 4> g_behaviour;
// Every probe and Open, with the file position and byte-swap flag it saw.
std::vector<std::string> g_calls;

// Builds one log entry, such as "probe ATS@5", or "open SFMOV@9s" when the byte-swap flag is set.
// Calls by path pass null and leave out the position: "open SEQ-ZFF".
std::string Seen(const char* what, int n, const IFile* file)
{
  std::string text = std::string(what) + " " + g_behaviour[static_cast<std::size_t>(n)].name;
  if (file != nullptr)
    text += "@" + std::to_string(file->Tell()) + (file->SwapBytes ? "s" : "");
  return text;
}

class CProbeFormat : public CTestRecording
{
public:
  explicit CProbeFormat(int n) : CTestRecording(g_behaviour[static_cast<std::size_t>(n)].name), m_n(n) {}

  bool Open(std::unique_ptr<IFile>& file, uint32_t /*flags*/) override
  {
    // Logged before the file is touched, so the entry shows the state the factory handed over and
    // not what this method does to it.
    g_calls.push_back(Seen("open", m_n, file.get()));
    // The file is disturbed even when the open is then refused. A factory that does not restore it
    // would show a shifted position or a stray "s" in the next log entry.
    file->Seek(11, IFile::SeekCurrent);
    // Flipping, unlike setting a fixed value, changes the flag whatever it was, so a missing
    // restore shows for files that start either way.
    file->SwapBytes = !file->SwapBytes;
    // Refusing before the move leaves the caller's pointer filled; the factory can then offer the
    // same file to the next format.
    if (!Behaviour().openSucceeds)
      return false;
    m_owned = std::move(file);
    return true;
  }
  bool Open(IFileSystem* /*fileSystem*/, const std::wstring& /*path*/, uint32_t /*flags*/) override
  {
    g_calls.push_back(Seen("open", m_n, nullptr));
    return Behaviour().openSucceeds;
  }
  bool Create(std::unique_ptr<IFile>& file, const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/) override
  {
    if (!Behaviour().createSucceeds)
      return false;
    // Taking the pointer empties the caller's, which is how a test can tell that the writer
    // accepted the file.
    m_owned = std::move(file);
    return true;
  }
  bool Create(IFileSystem* /*fileSystem*/, const std::wstring& path, const reduce::CReduceObjectSet& /*set*/,
              uint32_t /*flags*/) override
  {
    // Keeps the full path as received, so WriterChoice can check the extension that the factory
    // appended to the base name.
    createdPath = path;
    return Behaviour().createSucceeds;
  }

  std::wstring createdPath;

private:
  const SBehaviour& Behaviour() const { return g_behaviour[static_cast<std::size_t>(m_n)]; }

  int m_n;
  std::unique_ptr<IFile> m_owned;
};

// Each N yields a separate function with the same signature, so four formats can be registered
// that differ only in the behaviour entry they use.
template <int N>
IImagerFile* CreateFormat()
{
  return new CProbeFormat(N);
}

// One destroyer serves all N, since every creator makes a CProbeFormat. An object of another class
// would turn into null here, and deleting null does nothing.
void DestroyFormat(IImagerFile* file)
{
  delete dynamic_cast<CProbeFormat*>(file);
}

template <int N>
bool ProbeFile(IFile* file, uint32_t /*flags*/)
{
  g_calls.push_back(Seen("probe", N, file));
  // Probes may move the file and change its byte order.
  file->Seek(3, IFile::SeekCurrent);
  // Sets the flag whatever it was before. For a file that starts without it, the following entry
  // would carry an "s" if the factory did not put the old value back.
  file->SwapBytes = true;
  return g_behaviour[N].fileProbeAccepts;
}

template <int N>
bool ProbePath(IFileSystem* /*fileSystem*/, const std::wstring& /*path*/, uint32_t /*flags*/)
{
  g_calls.push_back(Seen("probe", N, nullptr));
  return g_behaviour[N].pathProbeAccepts;
}

// Looked up on every call, which lets WriterChoice run all its cases against a single
// registration.
template <int N>
int32_t Score(const reduce::CReduceObjectSet& /*set*/, uint32_t /*flags*/)
{
  return g_behaviour[N].score;
}

// The number in the extension tells which format was asked and the trailing "s" which flags it
// got: N = 1 gives ".e1", or ".e1s" with CreateSingleImage.
template <int N>
std::wstring Extension(const reduce::CReduceObjectSet& /*set*/, uint32_t flags)
{
  return L".e" + std::to_wstring(N) + ((flags & CreateSingleImage) != 0 ? L"s" : L"");
}

template <int N>
bool Collect(std::vector<std::wstring>& files, IFileSystem* /*fileSystem*/, const std::wstring& /*path*/,
             uint32_t /*flags*/)
{
  // Replaces whatever the list held, so entries from an earlier query do not survive.
  files = g_behaviour[N].fileSet;
  return true;
}

// Registers format N under its current name with every callback filled in except perhaps the
// collector, which is null unless collects is set at this moment.
template <int N>
bool RegisterOne(CImagerFileFactory& factory)
{
  const SBehaviour& b = g_behaviour[N];
  return factory.Register(b.name, &CreateFormat<N>, &DestroyFormat, &ProbePath<N>, &ProbeFile<N>, &Score<N>,
                          &Extension<N>, b.collects ? &Collect<N> : nullptr);
}

// A registry holding the four in-test formats in order.
class FactoryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g_calls.clear();
    // The position in this list is the N of the templates, and RegisterAll keeps the same order.
    // The globals outlive a fixture, so without this reset one test's settings would leak into the
    // next.
    g_behaviour = {SBehaviour{"ATS"}, SBehaviour{"SEQ-ZFF"}, SBehaviour{"SFMOV"}, SBehaviour{"FITS"}};
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the remaining formats
  // would then be missing while the test goes on.
  void RegisterAll()
  {
    ASSERT_TRUE(RegisterOne<0>(m_factory));
    ASSERT_TRUE(RegisterOne<1>(m_factory));
    ASSERT_TRUE(RegisterOne<2>(m_factory));
    ASSERT_TRUE(RegisterOne<3>(m_factory));
  }

  // GoogleTest builds a new fixture for each test, so every test starts with an empty registry,
  // separate from the one GetInstance returns.
  CImagerFileFactoryImpl m_factory;
  reduce::CReduceObjectSet m_set;
};

TEST_F(FactoryTest, RegistrationRules)
{
  RegisterAll();
  EXPECT_FALSE(RegisterOne<0>(m_factory)) << "names are unique";
  // A creator and a destroyer are enough to register; probes, score, extension and collector may
  // all be null. Such a format is listed by name but is not a writer.
  EXPECT_TRUE(m_factory.Register("ats", &CreateFormat<0>, &DestroyFormat, nullptr, nullptr, nullptr, nullptr, nullptr))
      << "names are compared byte for byte";
  EXPECT_FALSE(
      m_factory.Register("Lonely", &CreateFormat<0>, &DestroyFormat, nullptr, nullptr, &Score<0>, nullptr, nullptr))
      << "a writer score needs an extension";

  // The two getters treat existing content differently: GetNames drops "stale", while
  // GetWriterNames keeps what is there and appends. "Lonely" appears in neither list because it
  // was refused.
  std::vector<std::string> names = {"stale"};
  m_factory.GetNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"ATS", "SEQ-ZFF", "SFMOV", "FITS", "ats"}));
  std::vector<std::string> writers = {"kept"};
  m_factory.GetWriterNames(writers);
  EXPECT_EQ(writers, (std::vector<std::string>{"kept", "ATS", "SEQ-ZFF", "SFMOV", "FITS"}))
      << "appended, read-only formats left out";
}

TEST_F(FactoryTest, OpenByFileTriesTheProbesInOrder)
{
  g_behaviour[1].fileProbeAccepts = true; // accepts, but cannot open
  g_behaviour[2].fileProbeAccepts = true;
  g_behaviour[2].openSucceeds = true;
  g_behaviour[3].fileProbeAccepts = true;
  g_behaviour[3].openSucceeds = true;
  RegisterAll();
  m_factory.Register("NoProbe", &CreateFormat<3>, &DestroyFormat, nullptr, nullptr, nullptr, nullptr, nullptr);

  auto memory = std::make_unique<CMemFile>();
  memory->WriteZeros(64);
  // Starting at 5 makes a missing restore visible. The ATS probe moves the file to 8, and the
  // failed SEQ-ZFF open moves it to 16 and flips the flag, yet each following entry must still
  // read "@5" without an "s".
  memory->Seek(5, IFile::SeekBegin);
  std::unique_ptr<IFile> file = std::move(memory);
  std::shared_ptr<IImagerFile> recording = m_factory.Open(file, 0);
  ASSERT_TRUE(recording);
  EXPECT_STREQ(recording->GetTypeName(), "SFMOV") << "the first format that accepts and opens wins";
  EXPECT_FALSE(file) << "the format took the file";
  // FITS would accept and open as well, but it is absent here: probing stops at the first success.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"probe ATS@5", "probe SEQ-ZFF@5", "open SEQ-ZFF@5", "probe SFMOV@5",
                                               "open SFMOV@5"}))
      << "every probe and Open sees the file as it was handed over";
}

TEST_F(FactoryTest, FailedOpenLeavesTheFileAsItWas)
{
  g_behaviour[0].fileProbeAccepts = true;
  g_behaviour[2].fileProbeAccepts = true;
  RegisterAll();
  auto memory = std::make_unique<CMemFile>();
  memory->WriteZeros(64);
  memory->Seek(9, IFile::SeekBegin);
  std::unique_ptr<IFile> file = std::move(memory);
  // Starting with the flag set matters because the probes only ever set it; it is the flip in Open
  // that would leave it cleared if the factory did not restore it.
  file->SwapBytes = true;
  EXPECT_TRUE(m_factory.CanOpen(file.get(), 0));
  EXPECT_FALSE(m_factory.Open(file, 0));
  ASSERT_TRUE(file) << "the file stays the caller's";
  EXPECT_EQ(file->Tell(), 9);
  EXPECT_TRUE(file->SwapBytes);
  // Searched for instead of comparing the whole log, since CanOpen has added its own probe entries
  // before Open.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "open SFMOV@9s"), g_calls.end());

  g_behaviour[0].fileProbeAccepts = false;
  g_behaviour[2].fileProbeAccepts = false;
  EXPECT_FALSE(m_factory.CanOpen(file.get(), 0));
  EXPECT_EQ(file->Tell(), 9);
  // A null file and an empty pointer are both answered with a refusal, without a probe being able
  // to use them.
  EXPECT_FALSE(m_factory.CanOpen(static_cast<IFile*>(nullptr), 0));
  std::unique_ptr<IFile> none;
  EXPECT_FALSE(m_factory.Open(none, 0));
}

TEST_F(FactoryTest, OpenByPathTriesTheProbesInOrder)
{
  g_behaviour[1].pathProbeAccepts = true;
  g_behaviour[2].pathProbeAccepts = true;
  g_behaviour[2].openSucceeds = true;
  g_behaviour[3].pathProbeAccepts = true;
  g_behaviour[3].openSucceeds = true;
  RegisterAll();
  CFileSystem fs;
  EXPECT_TRUE(m_factory.CanOpen(&fs, L"any", 0));
  // CanOpen probes too; clearing the log leaves just the entries of the Open that follows.
  g_calls.clear();
  std::shared_ptr<IImagerFile> recording = m_factory.Open(&fs, L"any", 0);
  ASSERT_TRUE(recording);
  EXPECT_STREQ(recording->GetTypeName(), "SFMOV");
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"probe ATS", "probe SEQ-ZFF", "open SEQ-ZFF", "probe SFMOV", "open SFMOV"}));

  // Three formats still accept the path but none can open it now, so the result is null: an
  // accepting probe alone is not a success.
  g_behaviour[2].openSucceeds = false;
  g_behaviour[3].openSucceeds = false;
  EXPECT_FALSE(m_factory.Open(&fs, L"any", 0));
  EXPECT_FALSE(m_factory.Open(nullptr, L"any", 0));
  EXPECT_FALSE(m_factory.CanOpen(nullptr, L"any", 0));
}

TEST_F(FactoryTest, FileSetComesFromTheFirstFormatThatKnowsThePath)
{
  g_behaviour[2].collects = true;
  g_behaviour[2].fileSet = {L"a-PS0", L"a-PS1"};
  RegisterAll();
  CFileSystem fs;
  std::vector<std::wstring> files = {L"stale"};
  // No path probe accepts yet, so the query fails, and the list is emptied instead of keeping
  // "stale".
  EXPECT_FALSE(m_factory.GetFileSet(files, &fs, L"a", 0));
  EXPECT_TRUE(files.empty());

  // SEQ-ZFF comes before SFMOV and has no collector. Its answer is final: the SFMOV collector is
  // not consulted although its probe would accept as well.
  g_behaviour[1].pathProbeAccepts = true;
  g_behaviour[2].pathProbeAccepts = true;
  ASSERT_TRUE(m_factory.GetFileSet(files, &fs, L"a", 0));
  EXPECT_EQ(files, std::vector<std::wstring>{L"a"}) << "a format without a collector: the path alone";

  g_behaviour[1].pathProbeAccepts = false;
  ASSERT_TRUE(m_factory.GetFileSet(files, &fs, L"a", 0));
  EXPECT_EQ(files, (std::vector<std::wstring>{L"a-PS0", L"a-PS1"}));
}

// Cases for choosing a writer: the highest score above 0 wins; a tie goes to the name asked for,
// then to the preferred list, then to registration order. With 100 for both ATS and SEQ-ZFF and no
// name, the default list puts SEQ-ZFF first, so index 1 is expected.
TEST_F(FactoryTest, WriterChoice)
{
  struct SCase
  {
    const char* what;
    std::array<int32_t, 4> scores; // ATS, SEQ-ZFF, SFMOV, FITS
    const char* name;
    std::vector<std::string> preferred; // empty: the default list
    // Also the number in the expected extension, so 2 stands for SFMOV and ".e2".
    int expected;                       // index of the writer, -1: none
  };
  const SCase cases[] = {
      {"tie, name asked", {100, 100, 0, 0}, "ats", {}, 0},
      {"single best, whatever the name", {10, 100, 0, 0}, "ats", {}, 1},
      {"tie, preferred list", {100, 100, 0, 0}, nullptr, {}, 1},
      {"tie, ATS preferred", {100, 100, 0, 0}, nullptr, {"TIFF", "ATS", "SEQ-ZFF", "SFMOV", "SEQ-IDG"}, 0},
      {"tie, the name counts only among the tied", {0, 100, 100, 10}, "FITS", {}, 1},
      {"tie, name of nobody", {0, 0, 100, 100}, "PTW", {}, 2},
      {"tie, name case-insensitive", {0, 0, 100, 100}, "fits", {}, 3},
      {"tie, nobody preferred: registration order", {100, 0, 0, 100}, nullptr, {"x"}, 0},
      {"preferred names compared without case", {0, 0, 100, 100}, nullptr, {"fits"}, 3},
      {"scores of 0 and below are ignored", {-5, 0, 0, 0}, "ATS", {}, -1},
      {"no writer at all", {0, 0, 0, 0}, nullptr, {}, -1},
  };
  RegisterAll();
  CFileSystem fs;
  for (const SCase& c : cases) {
    for (std::size_t i = 0; i < 4; ++i)
      g_behaviour[i].score = c.scores[i];
    // Set anew for every case, so that a list given by one case does not decide the ties of the
    // next.
    m_factory.SetPreferredWriters(c.preferred.empty() ? CImagerFileFactoryImpl::DefaultPreferredWriters()
                                                      : c.preferred);
    std::wstring extension = L"untouched";
    // The extension query and the creation must settle on the same writer. They differ only in
    // flags: 0 gives ".e1", while 0x10 adds the "s" and gives "base.e1s".
    const bool found = m_factory.GetWriterExtension(extension, m_set, 0, c.name);
    std::shared_ptr<IImagerFile> writer = m_factory.CreateWriter(&fs, L"base", m_set, 0x10, c.name);
    if (c.expected < 0) {
      EXPECT_FALSE(found) << c.what;
      EXPECT_EQ(extension, L"untouched") << c.what;
      EXPECT_FALSE(writer) << c.what;
      continue;
    }
    EXPECT_TRUE(found) << c.what;
    EXPECT_EQ(extension, L".e" + std::to_wstring(c.expected)) << c.what;
    ASSERT_TRUE(writer) << c.what;
    EXPECT_EQ(writer->GetTypeName(), g_behaviour[static_cast<std::size_t>(c.expected)].name) << c.what;
    // Casting to a reference throws std::bad_cast if the writer is of another class, so a wrong
    // object cannot go unnoticed.
    EXPECT_EQ(dynamic_cast<CProbeFormat&>(*writer).createdPath, L"base.e" + std::to_wstring(c.expected) + L"s")
        << "the extension for the flags is appended: " << c.what;
  }
}

TEST_F(FactoryTest, WriterWhoseCreateFailsIsDropped)
{
  g_behaviour[0].score = 100;
  g_behaviour[0].createSucceeds = false;
  RegisterAll();
  std::unique_ptr<IFile> file = std::make_unique<CMemFile>();
  EXPECT_FALSE(m_factory.CreateWriter(file, m_set, 0, nullptr));
  EXPECT_TRUE(file) << "the file stays with the caller";
  CFileSystem fs;
  EXPECT_FALSE(m_factory.CreateWriter(&fs, L"x", m_set, 0, nullptr));
  EXPECT_FALSE(m_factory.CreateWriter(nullptr, L"x", m_set, 0, nullptr));

  // Create looks up the behaviour on each call, so the same registration and the same file, still
  // held by the caller, now succeed.
  g_behaviour[0].createSucceeds = true;
  std::shared_ptr<IImagerFile> writer = m_factory.CreateWriter(file, m_set, 0, nullptr);
  ASSERT_TRUE(writer);
  EXPECT_FALSE(file) << "the writer took the file";
}

TEST_F(FactoryTest, PreferredOrder)
{
  using List = std::vector<std::string>;
  const List atsFirst = {"TIFF", "ATS", "SEQ-ZFF", "SFMOV", "SEQ-IDG"};
  const List initial = {"TIFF", "SEQ-ZFF", "ATS", "SFMOV", "SEQ-IDG"};
  const List sfmovFirst = {"TIFF", "SFMOV", "ATS", "SEQ-ZFF", "SEQ-IDG"};
  const List atsLast = {"TIFF", "SEQ-ZFF", "SFMOV", "ATS", "SEQ-IDG"};
  List list;
  m_factory.GetPreferredWriters(list);
  EXPECT_EQ(list, initial);
  // True when ATS stands before SFMOV; the second getter compares ATS with SEQ-ZFF in the same
  // way.
  EXPECT_TRUE(m_factory.GetPreferAts());
  EXPECT_FALSE(m_factory.GetPreferAtsOverSeq());

  struct SStep
  {
    bool atsOverSfmov; // SetPreferAts when true, else SetPreferAtsOverSeq
    bool prefer;
    List expected;
  };
  // The two choices are independent and together give four orders. Step four turns SFMOV, ATS,
  // SEQ-ZFF into SEQ-ZFF, SFMOV, ATS: ATS goes behind both and SEQ-ZFF comes first, which is more
  // than a swap of neighbours. TIFF and SEQ-IDG keep their places at the ends.
  const SStep steps[] = {
      {true, true, initial},     {false, true, atsFirst}, {true, false, sfmovFirst},
      {false, false, atsLast},   {true, true, initial},   {true, false, atsLast},
      {false, true, sfmovFirst}, {true, true, atsFirst},  {false, false, initial},
  };
  for (const SStep& step : steps) {
    if (step.atsOverSfmov)
      m_factory.SetPreferAts(step.prefer);
    else
      m_factory.SetPreferAtsOverSeq(step.prefer);
    m_factory.GetPreferredWriters(list);
    EXPECT_EQ(list, step.expected);
  }

  m_factory.SetPreferredWriters({"SEQ-IDG"});
  EXPECT_FALSE(m_factory.GetPreferAts()) << "neither name found";
  EXPECT_FALSE(m_factory.GetPreferAtsOverSeq());
}

// ---- One-time registration ----

CImagerFileFactoryImpl* g_registry = nullptr;
// A view only, which owns nothing. RegisterNested and the threads read it, so the array behind it
// must outlive them; the test makes it static.
std::span<const SImagerFileFormatSlot> g_slots;
std::atomic<int> g_slowRuns{0};

bool RegisterNested(CImagerFileFactory& factory)
{
  // A format that asks for the registry while it registers: the nested call
  // must return at once instead of waiting for itself.
  g_registry->RegisterOnce(g_slots);
  return RegisterOne<0>(factory);
}

// The pause holds the registration half done, with ATS present and SEQ-ZFF not yet. A thread
// returning too early from RegisterOnce would then see an incomplete list.
bool RegisterSlowly(CImagerFileFactory& factory)
{
  ++g_slowRuns;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return RegisterOne<1>(factory);
}

TEST_F(FactoryTest, RegistersOnceEvenWhenReentered)
{
  // A slot with a null function is passed over, so "Later" must not turn up among the names below.
  static const SImagerFileFormatSlot slots[] = {
      {"ATS", &RegisterNested}, {"Later", nullptr}, {"SEQ-ZFF", &RegisterSlowly}, {"SFMOV", &RegisterOne<2>}};
  // Both globals are set before the first thread starts; from then on they are only read until all
  // threads have joined.
  g_registry = &m_factory;
  g_slots = slots;
  g_slowRuns = 0;

  std::vector<std::thread> threads;
  std::atomic<int> complete{0};
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&] {
      m_factory.RegisterOnce(g_slots);
      // Whoever returns finds every format registered.
      std::vector<std::string> names;
      m_factory.GetNames(names);
      if (names == std::vector<std::string>{"ATS", "SEQ-ZFF", "SFMOV"})
        ++complete;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(complete.load(), 6);
  EXPECT_EQ(g_slowRuns.load(), 1);
  // A call after completion returns without running the slots again, so the count stays at 1.
  m_factory.RegisterOnce(g_slots);
  EXPECT_EQ(g_slowRuns.load(), 1);
  // The registry pointed to belongs to this fixture and is destroyed with it, so the pointer must
  // not stay behind.
  g_registry = nullptr;
}

TEST(ImagerFileFactory, BuiltInListKeepsTheProbingOrder)
{
  // The order is part of the behaviour, because probing follows registration and the first format
  // that accepts and opens a file gets it.
  const std::vector<std::string> order = {"ATS", "FITS",        "Folder",   "ZPF",     "Image",   "MAT",  "Norm",
                                          "PTW", "SEQ-AFF-THV", "SEQ-AIDI", "SEQ-ZFF", "SEQ-IDG", "SFMOV"};
  std::vector<std::string> slots;
  for (const SImagerFileFormatSlot& slot : GetBuiltInImagerFiles())
    slots.push_back(slot.name);
  EXPECT_EQ(slots, order);

  CImagerFileFactory& registry = CImagerFileFactory::GetInstance();
  EXPECT_EQ(&registry, &CImagerFileFactory::GetInstance());
  // Formats not built yet are not registered; those that are keep the order.
  std::vector<std::string> names;
  registry.GetNames(names);
  std::size_t next = 0;
  for (const std::string& name : names) {
    const auto at = std::find(order.begin(), order.end(), name);
    // Names outside the built-in list have no place in this order and are skipped.
    if (at == order.end())
      continue;
    const auto position = static_cast<std::size_t>(at - order.begin());
    // Positions must rise strictly. ATS at 0 sets next to 1, and PTW at 7 sets it to 8; ZPF at 3
    // after that would fail, and so would a repeated name.
    EXPECT_GE(position, next) << name;
    next = position + 1;
  }
  std::unique_ptr<IFile> data = std::make_unique<CMemFile>();
  std::unique_ptr<IFile> info = std::make_unique<CMemFile>();
  EXPECT_FALSE(registry.OpenRaw(data, info));
}

} // namespace
