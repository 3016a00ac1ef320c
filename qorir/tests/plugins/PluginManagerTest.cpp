// The camera plug-in manager over dummy plug-in and producer files in
// temporary folders: discovery, the entries' states under the pattern lists,
// the lists after toggles, and the environment and settings after apply,
// revert and reset. Each case starts from an environment without the camera
// variables and puts the process's own back afterwards.

#include "qorir/plugins/PluginManager.h"

#include "qorir/plugins/CameraEnvironment.h"
#include "qorir/plugins/PluginEntries.h"
#include "qorir/tests/player/SignalLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

namespace qor::ir {
namespace {

using test::SignalLog;

// The index of a name here is also its index in m_saved, so SetUp and TearDown must both walk this
// array in the same order. A variable that a case sets has to be listed, or its value leaks into
// the next case.
const char* const kVariables[] = {"QORCAM_ALLOWLIST",       "QORCAM_BLOCKLIST",
                                  "QORCAM_GENTL_ALLOWLIST", "QORCAM_GENTL_BLOCKLIST",
                                  "QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN", "GENICAM_GENTL64_PATH"};
// These settings are removed before and after each case; unlike the variables, their earlier
// values are not kept.
const char* const kKeys[] = {"qorcamWhitelist", "qorcamBlacklist", "qorcamGenTLWhitelist", "qorcamGenTLBlacklist",
                             "qorcamGenTLBlacklistSkipBuiltin"};

// GoogleTest builds a new fixture object for each case, so the folders start empty and m_saved
// starts without entries. The plug-in folder reaches the manager through its constructor, the
// producer folders through GENICAM_GENTL64_PATH.
class PluginManagerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (const char* name : kVariables) {
      // Unset and set-to-empty are kept apart, because they mean different things to the manager:
      // an unset allow list reads as "*", an empty one matches nothing. The value has to be read
      // before the line below removes it.
      m_saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
      qunsetenv(name);
    }
    ClearKeys();
    // This check comes last because TearDown runs even when SetUp fails, and it indexes m_saved
    // for every variable. Were it to return before the loop, those reads would go past the end of
    // the vector.
    ASSERT_TRUE(m_plugins.isValid() && m_producers.isValid() && m_moreProducers.isValid());
  }

  void TearDown() override
  {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      // A variable that was not set before is removed again rather than left as an empty string.
      if (m_saved[i])
        qputenv(kVariables[i], *m_saved[i]);
      else
        qunsetenv(kVariables[i]);
    }
    ClearKeys();
  }

  static void ClearKeys()
  {
    // A default-constructed QSettings takes its location from the application's names, so this
    // reaches the same store that the cases read back.
    QSettings settings;
    for (const char* key : kKeys)
      settings.remove(QLatin1String(key));
  }

  // Creates an empty file, so a listing can depend on the name alone. A failed ASSERT returns only
  // from this helper: the failure is recorded and the calling case runs on.
  static void Touch(const QTemporaryDir& folder, const QString& name)
  {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
  }

  // Gives the entries qorcamFoo, qorcamGEV and qorcamUVC; the name stops at the first dot, so
  // ".beta" is dropped.
  void StandardPlugins()
  {
    for (const char* name : {"qorcamGEV.dll", "qorcamUVC.dll", "qorcamFoo.beta.dll"})
      Touch(m_plugins, QLatin1String(name));
  }

  // The built-in block list covers three of these names and leaves out vendor.cti, so both
  // outcomes show up in one folder.
  void StandardProducers()
  {
    for (const char* name : {"coaxlink.cti", "vendor.cti", "my_zylo_gentl_x.cti", "MORVANTEL.cti"})
      Touch(m_producers, QLatin1String(name));
    // Needed before Manager() is called, since the cases read ctis() straight after construction.
    qputenv("GENICAM_GENTL64_PATH", m_producers.path().toLocal8Bit());
  }

  // Each call builds a separate manager from the environment as it is then, which is how the cases
  // see the effect of a changed variable.
  std::unique_ptr<PluginManager> Manager() { return std::make_unique<PluginManager>(m_plugins.path(), nullptr); }

  // Finds an entry by its exact, case-sensitive name without ".dll". Callers use the result
  // unchecked, so they must ask only for names that are listed.
  static PluginEntry* Plugin(PluginManager& manager, const QString& name)
  {
    for (QObject* item : manager.plugins()->items()) {
      auto* entry = qobject_cast<PluginEntry*>(item);
      if (entry->name() == name)
        return entry;
    }
    return nullptr;
  }

  // Unlike plug-ins, producers keep their extension in the name. When a folder is listed twice,
  // the first match is returned.
  static GenTLCtiEntry* Cti(PluginManager& manager, const QString& name)
  {
    for (QObject* item : manager.ctis()->items()) {
      auto* entry = qobject_cast<GenTLCtiEntry*>(item);
      if (entry->name() == name)
        return entry;
    }
    return nullptr;
  }

  // The pieces of a list, sorted (names are added in listing order).
  static QStringList Pieces(const QString& list)
  {
    // Empty pieces are kept: an empty list gives one empty piece, not an empty QStringList.
    QStringList pieces = list.split(u'|');
    pieces.sort();
    return pieces;
  }

  // "name:1" per entry, sorted (the folder listing has no order).
  static QStringList States(const ObjectListModel* list)
  {
    // Reading by property name lets one helper serve both plug-in and producer entries.
    QStringList states;
    for (QObject* item : list->items())
      states.append(item->property("name").toString() + (item->property("enabled").toBool() ? ":1" : ":0"));
    // The sort is case-sensitive, so expected lists must put capitals first, as in
    // "MORVANTEL.cti:0" before "coaxlink.cti:0".
    states.sort();
    return states;
  }

  QTemporaryDir m_plugins;
  QTemporaryDir m_producers;
  QTemporaryDir m_moreProducers;
  // Holds one element per name in kVariables; nullopt means the variable was not set.
  std::vector<std::optional<QByteArray>> m_saved;
};

TEST_F(PluginManagerTest, ListsPluginFilesByBaseName)
{
  StandardPlugins();
  // Only QORCAM and QorcamUI from this list are expected: the prefix matches in any case, while
  // qorcam and qorcamui2 are left out. Names with | * ? or [ ] are dropped, as those characters
  // have a meaning in the pattern lists. The file system must accept such names and tell
  // qorcam.dll from QORCAM.dll.
  for (const char* name : {"qorcam.dll", "qorcamui2.dll", "QORCAM.dll", "QorcamUI.dll", "qorcamA|x.dll",
                           "qorcam*.dll", "qorcam[1].dll", "qorcamQ?.dll", "other.dll", ".qorcamHidden.dll"})
    Touch(m_plugins, QLatin1String(name));
  // A folder whose name fits the pattern must not become an entry.
  ASSERT_TRUE(QDir(m_plugins.path()).mkdir(QStringLiteral("qorcamFolder.dll")));

  auto manager = Manager();
  EXPECT_EQ(States(manager->plugins()),
            (QStringList{"QORCAM:1", "QorcamUI:1", "qorcamFoo:1", "qorcamGEV:1", "qorcamUVC:1"}));
  const PluginEntry* gev = Plugin(*manager, QStringLiteral("qorcamGEV"));
  EXPECT_EQ(gev->type(), QStringLiteral("Frame Grabber"));
  EXPECT_EQ(gev->description(), QStringLiteral("GigE Vision over Ethernet"));
  EXPECT_EQ(Plugin(*manager, QStringLiteral("qorcamFoo"))->type(), QStringLiteral("Unknown"));
  EXPECT_TRUE(Plugin(*manager, QStringLiteral("qorcamFoo"))->description().isEmpty());

  // qorcamFoo.beta.dll is judged as qorcamFoo.dll.
  qputenv("QORCAM_BLOCKLIST", "qorcamFoo.dll");
  EXPECT_EQ(States(Manager()->plugins()),
            (QStringList{"QORCAM:1", "QorcamUI:1", "qorcamFoo:0", "qorcamGEV:1", "qorcamUVC:1"}));
}

TEST_F(PluginManagerTest, ListsProducersOfEveryFolderWithTheBuiltInBlockList)
{
  StandardProducers();
  Touch(m_moreProducers, QStringLiteral("other.cti"));
  Touch(m_moreProducers, QStringLiteral("bad|name.cti"));
  // Empty pieces are skipped; a folder named twice is listed twice.
  qputenv("GENICAM_GENTL64_PATH",
          (m_producers.path() + ";;" + m_moreProducers.path() + ";" + m_moreProducers.path()).toLocal8Bit());
  auto manager = Manager();
  // bad|name.cti is missing because "|" separates list pieces, and other.cti appears twice because
  // its folder is named twice.
  EXPECT_EQ(States(manager->ctis()), (QStringList{"MORVANTEL.cti:0", "coaxlink.cti:0", "my_zylo_gentl_x.cti:0",
                                                  "other.cti:1", "other.cti:1", "vendor.cti:1"}));
  EXPECT_TRUE(Cti(*manager, QStringLiteral("coaxlink.cti"))->blacklisted());
  EXPECT_TRUE(Cti(*manager, QStringLiteral("MORVANTEL.cti"))->blacklisted());
  EXPECT_FALSE(Cti(*manager, QStringLiteral("vendor.cti"))->blacklisted());
  EXPECT_EQ(Cti(*manager, QStringLiteral("vendor.cti"))->path(), m_producers.filePath(QStringLiteral("vendor.cti")));
  // The check takes a bare name and needs no file. Case is ignored, and some patterns match inside
  // a name, as with xmorvantelx.cti.
  for (const char* name : {"GIGELINK.CTI", "grablink.cti", "iogtl.cti", "a_ZYLO_GenTL.cti", "xmorvantelx.cti"})
    EXPECT_TRUE(manager->isCtiBuiltinBlacklisted(QLatin1String(name))) << name;
  // The whole name has to match, so a known name with a further extension is not blocked.
  EXPECT_FALSE(manager->isCtiBuiltinBlacklisted(QStringLiteral("coaxlink.cti.bak")));
}

// The page shows the entries in the order they are listed.
TEST_F(PluginManagerTest, ListsEachFolderInNameOrderIgnoringCase)
{
  // A case-sensitive order would put qorcamalpha last, after qorcamZeta.
  for (const char* name : {"qorcamZeta.dll", "qorcamalpha.dll", "qorcamMid.dll", "qorcamBeta.dll"})
    Touch(m_plugins, QLatin1String(name));
  for (const char* name : {"zz.cti", "B.cti", "a.cti"})
    Touch(m_producers, QLatin1String(name));
  // This name would sort first if the folders were merged; its place at the end shows that the
  // order of the folders in the variable comes before the order of names.
  Touch(m_moreProducers, QStringLiteral("0.cti"));
  qputenv("GENICAM_GENTL64_PATH", (m_producers.path() + ";" + m_moreProducers.path()).toLocal8Bit());
  auto manager = Manager();
  QStringList plugins;
  for (QObject* item : manager->plugins()->items())
    plugins.append(item->property("name").toString());
  EXPECT_EQ(plugins, (QStringList{"qorcamalpha", "qorcamBeta", "qorcamMid", "qorcamZeta"}));
  QStringList producers;
  for (QObject* item : manager->ctis()->items())
    producers.append(item->property("name").toString());
  EXPECT_EQ(producers, (QStringList{"a.cti", "B.cti", "zz.cti", "0.cti"}));
}

TEST_F(PluginManagerTest, TogglesEditTheLists)
{
  StandardPlugins();
  // One toggle, followed by the two lists and the states expected right after it.
  struct SStep
  {
    const char* plugin;
    bool enable;
    const char* allow;
    const char* block;
    QStringList states;
  };
  // For the starting lists, nullopt leaves the variable unset, while "" sets it to an empty list.
  struct SCase
  {
    const char* what;
    std::optional<const char*> allow;
    std::optional<const char*> block;
    QStringList initial;
    std::vector<SStep> steps;
  };
  const QStringList allOn{"qorcamFoo:1", "qorcamGEV:1", "qorcamUVC:1"};
  const QStringList gevOff{"qorcamFoo:1", "qorcamGEV:0", "qorcamUVC:1"};
  const QStringList allOff{"qorcamFoo:0", "qorcamGEV:0", "qorcamUVC:0"};
  // Blocking twice adds the name once. Enabling removes each block piece that matches the file:
  // from "x.dll||qorcamG*.dll|qorcamGEV.dll|y.dll" both qorcamG pieces go, and "x.dll||y.dll"
  // stays with its empty piece. Removing a wildcard also frees the other plug-ins it covered. If
  // the allow list does not match, the file's own name is added to it.
  const SCase cases[] = {
      {"off and on again",
       std::nullopt,
       std::nullopt,
       allOn,
       {{"qorcamGEV", false, "*", "qorcamGEV.dll", gevOff},
        {"qorcamGEV", false, "*", "qorcamGEV.dll", gevOff},
        {"qorcamGEV", true, "*", "", allOn}}},
      {"a wildcard block goes whole",
       std::nullopt,
       "qorcam*.dll",
       allOff,
       {{"qorcamUVC", true, "*", "", allOn}}},
      {"only matching pieces go",
       std::nullopt,
       "x.dll||qorcamG*.dll|qorcamGEV.dll|y.dll",
       gevOff,
       {{"qorcamGEV", true, "*", "x.dll||y.dll", allOn}}},
      {"an empty allow list matches nothing",
       "",
       std::nullopt,
       allOff,
       {{"qorcamUVC", true, "qorcamUVC.dll", "", {"qorcamFoo:0", "qorcamGEV:0", "qorcamUVC:1"}}}},
      {"an invalid pattern matches nothing", "[", std::nullopt, allOff, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous round set, since all rounds share one process environment.
    qunsetenv("QORCAM_ALLOWLIST");
    qunsetenv("QORCAM_BLOCKLIST");
    if (c.allow)
      qputenv("QORCAM_ALLOWLIST", *c.allow);
    if (c.block)
      qputenv("QORCAM_BLOCKLIST", *c.block);
    auto manager = Manager();
    EXPECT_EQ(States(manager->plugins()), c.initial);
    // The steps build on each other: one manager carries its lists from step to step.
    for (const SStep& step : c.steps) {
      Plugin(*manager, QLatin1String(step.plugin))->setEnabled(step.enable);
      EXPECT_EQ(manager->pluginAllowList(), QLatin1String(step.allow));
      EXPECT_EQ(manager->pluginBlockList(), QLatin1String(step.block));
      EXPECT_EQ(States(manager->plugins()), step.states);
    }
  }
}

TEST_F(PluginManagerTest, BuiltInBlockedProducersFollowTheFlag)
{
  StandardProducers();
  auto manager = Manager();
  // These pointers are used across all the flag changes below, so the manager must update its
  // entries in place rather than rebuild them.
  GenTLCtiEntry* coaxlink = Cti(*manager, QStringLiteral("coaxlink.cti"));
  GenTLCtiEntry* morvantel = Cti(*manager, QStringLiteral("MORVANTEL.cti"));

  // Switched on while the built-in list holds: set back off, name blocked.
  coaxlink->setEnabled(true);
  EXPECT_FALSE(coaxlink->enabled());
  EXPECT_EQ(manager->ctiBlockList(), QStringLiteral("coaxlink.cti"));

  // Made after the toggle above, so only signals from the flag change are recorded.
  SignalLog log(manager.get());
  manager->setSkipBuiltinCtiBlacklist(true);
  EXPECT_EQ(log.take(), QStringList{"skipBuiltinCtiBlacklistChanged"});
  EXPECT_FALSE(coaxlink->enabled()); // still on the block list
  // Only the built-in list held this one off; its name was never put on the block list.
  EXPECT_TRUE(morvantel->enabled());
  // blacklisted() tells whether the name is on the built-in list, whatever the flag says.
  EXPECT_TRUE(morvantel->blacklisted());

  // Clearing the flag switches the enabled ones off through their setters.
  manager->setSkipBuiltinCtiBlacklist(false);
  EXPECT_FALSE(morvantel->enabled());
  // my_zylo_gentl_x.cti is here too, because the flag had let it through as well. vendor.cti is
  // not on the built-in list and stays on.
  EXPECT_EQ(Pieces(manager->ctiBlockList()), (QStringList{"MORVANTEL.cti", "coaxlink.cti", "my_zylo_gentl_x.cti"}));
  manager->setSkipBuiltinCtiBlacklist(true);
  // The name is now on the block list itself, so the flag alone no longer brings the producer
  // back.
  EXPECT_FALSE(morvantel->enabled());
  morvantel->setEnabled(true);
  EXPECT_TRUE(morvantel->enabled());
  EXPECT_EQ(Pieces(manager->ctiBlockList()), (QStringList{"coaxlink.cti", "my_zylo_gentl_x.cti"}));
}

TEST_F(PluginManagerTest, ApplyRevertAndResetMoveTheLists)
{
  StandardPlugins();
  StandardProducers();
  auto manager = Manager();
  Plugin(*manager, QStringLiteral("qorcamGEV"))->setEnabled(false);
  Cti(*manager, QStringLiteral("vendor.cti"))->setEnabled(false);
  manager->setSkipBuiltinCtiBlacklist(true);
  manager->apply();
  // The allow list was unset at the start; apply writes out the "*" that it is read as.
  EXPECT_EQ(qgetenv("QORCAM_ALLOWLIST"), QByteArray("*"));
  EXPECT_EQ(qgetenv("QORCAM_BLOCKLIST"), QByteArray("qorcamGEV.dll"));
  EXPECT_EQ(qgetenv("QORCAM_GENTL_BLOCKLIST"), QByteArray("vendor.cti"));
  EXPECT_EQ(qgetenv("QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN"), QByteArray("1"));
  {
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("qorcamBlacklist")).toString(), QStringLiteral("qorcamGEV.dll"));
    EXPECT_EQ(settings.value(QStringLiteral("qorcamGenTLBlacklist")).toString(), QStringLiteral("vendor.cti"));
    EXPECT_TRUE(settings.value(QStringLiteral("qorcamGenTLBlacklistSkipBuiltin")).toBool());
  }

  // Right after apply, revert changes nothing; after edits it goes back.
  const QStringList plugins = States(manager->plugins());
  const QStringList ctis = States(manager->ctis());
  // Listens from here on, so the signals of the edits and of apply above do not count.
  SignalLog log(manager.get());
  manager->revert();
  EXPECT_TRUE(log.take().isEmpty());
  Plugin(*manager, QStringLiteral("qorcamUVC"))->setEnabled(false);
  // This also puts the three built-in names on the block list, so the revert below has to undo the
  // list as well as the flag.
  manager->setSkipBuiltinCtiBlacklist(false);
  manager->revert();
  EXPECT_EQ(States(manager->plugins()), plugins);
  EXPECT_EQ(States(manager->ctis()), ctis);
  EXPECT_TRUE(manager->skipBuiltinCtiBlacklist());

  // A new manager starts from what was applied.
  EXPECT_EQ(States(Manager()->plugins()), plugins);

  // Takes effect without a call to apply: variables and settings already hold the defaults
  // afterwards. vendor.cti, blocked earlier, is gone from the block list.
  manager->reset();
  EXPECT_FALSE(manager->skipBuiltinCtiBlacklist());
  EXPECT_EQ(qgetenv("QORCAM_BLOCKLIST"), QByteArray(""));
  EXPECT_EQ(qgetenv("QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN"), QByteArray("0"));
  // The producers the flag had let through were switched off on the way.
  EXPECT_EQ(Pieces(QString::fromLocal8Bit(qgetenv("QORCAM_GENTL_BLOCKLIST"))),
            (QStringList{"MORVANTEL.cti", "coaxlink.cti", "my_zylo_gentl_x.cti"}));
  QSettings settings;
  EXPECT_EQ(settings.value(QStringLiteral("qorcamWhitelist")).toString(), QStringLiteral("*"));
  EXPECT_EQ(settings.value(QStringLiteral("qorcamBlacklist")).toString(), QString());
  EXPECT_FALSE(settings.value(QStringLiteral("qorcamGenTLBlacklistSkipBuiltin")).toBool());
}

TEST_F(PluginManagerTest, VariablesWaitWhileAWorkerRuns)
{
  StandardPlugins();
  auto manager = Manager();
  // While this object lives, it stands in for a running worker and holds back writes to the
  // variables. It must exist before apply is called.
  auto block = std::make_unique<CEnvironmentWriteBlock>();
  Plugin(*manager, QStringLiteral("qorcamUVC"))->setEnabled(false);
  manager->apply();
  // The settings at once; the variable only once no worker runs.
  EXPECT_EQ(QSettings().value(QStringLiteral("qorcamBlacklist")).toString(), QStringLiteral("qorcamUVC.dll"));
  EXPECT_FALSE(qEnvironmentVariableIsSet("QORCAM_BLOCKLIST"));
  // What is pending reads back: revert keeps the applied state.
  manager->revert();
  EXPECT_FALSE(Plugin(*manager, QStringLiteral("qorcamUVC"))->enabled());
  // Destroying the block lets the pending write through at once, as the next line reads the
  // variable directly.
  block.reset();
  EXPECT_EQ(qgetenv("QORCAM_BLOCKLIST"), QByteArray("qorcamUVC.dll"));
}

// Uses plain TEST because both functions are static and need no folders or environment.
TEST(PluginManager, ReadsBooleanTextsAndPatternLists)
{
  // Besides the words, any of these whole numbers other than 0 counts as true, negative ones
  // included.
  for (const char* text : {"Yes", "t", "2", "TRUE", "y", "-1"})
    EXPECT_TRUE(PluginManager::readBoolText(QLatin1String(text))) << text;
  // Text that is neither a known word nor a whole number gives false, so "1.5" does too.
  for (const char* text : {"N", "0", "abc", "", "false", "F", "1.5"})
    EXPECT_FALSE(PluginManager::readBoolText(QLatin1String(text))) << text;

  // An empty list is one empty pattern, which fits only an empty name, as the next line shows.
  EXPECT_FALSE(PluginManager::matchesList(QStringLiteral("a.dll"), QString()));
  EXPECT_TRUE(PluginManager::matchesList(QString(), QString()));
  // The second piece matches, with "?" standing for the dot.
  EXPECT_TRUE(PluginManager::matchesList(QStringLiteral("a.dll"), QStringLiteral("x|a?dll")));
  EXPECT_FALSE(PluginManager::matchesList(QStringLiteral("A.dll"), QStringLiteral("a.dll"))); // case-sensitive
  // A pattern must cover the whole name, not a part of it.
  EXPECT_FALSE(PluginManager::matchesList(QStringLiteral("xa.dllx"), QStringLiteral("a.dll")));
  EXPECT_TRUE(PluginManager::matchesList(QStringLiteral("b1.dll"), QStringLiteral("b[0-9].dll")));
  // An unclosed bracket is an invalid pattern and does not match even the same text.
  EXPECT_FALSE(PluginManager::matchesList(QStringLiteral("["), QStringLiteral("[")));
}

} // namespace
} // namespace qor::ir
