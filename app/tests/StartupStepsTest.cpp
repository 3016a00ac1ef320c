/*
 * Checks the single steps of the player's start-up by calling each directly, without running the
 * program. Most are decisions that turn arguments, stored settings or a path into a value, and are
 * tested with tables of inputs and expected results. The others change state that the whole
 * process shares, such as environment variables and the palette, so their tests put it back
 * afterwards. Settings are read from a file in a sandbox, and the last test runs a real view
 * engine against a local server to show that no request leaves it.
 */
#include "app/shell/StartupSteps.h"
#include "TestSandbox.h"
#include "app/shell/CrashHandler.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QDir>
#include <QLocale>
#include <QPalette>
#include <QSettings>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

namespace {

// One command line without the program name, the dump type it must give, and whether a dump option
// was found in it. The last tells an explicit choice of globals from the default, which has the
// same type.
struct SDumpCase
{
  std::vector<std::string> arguments;
  int type;
  bool given;
};

TEST(StartupStepsTest, TheEarlyScanTakesDumpOptionsInAnyCaseAndTheLastWins)
{
  // An option must match as a whole: "-dmx" only begins like one and "dm" lacks the dash, so both
  // leave the default.
  const SDumpCase cases[] = {
      {{}, kCrashDumpGlobals, false},
      {{"file.seq", "-v"}, kCrashDumpGlobals, false},
      {{"-dm"}, kCrashDumpMinimal, true},
      {{"--DUMP-HEAP"}, kCrashDumpFullMemory, true},
      {{"-DH"}, kCrashDumpFullMemory, true},
      {{"-dm", "-dh"}, kCrashDumpFullMemory, true},
      {{"-dh", "--dump-globals"}, kCrashDumpGlobals, true},
      {{"-dmx", "dm"}, kCrashDumpGlobals, false},
  };
  for (const SDumpCase& c : cases) {
    // The first entry stands for the program name. The casts only fit the argv type: the pointers
    // lead to a literal and to constant strings, so the scan must not write through them.
    std::vector<char*> argv{const_cast<char*>("orbanel-player")};
    // Taken by reference, because argv keeps pointers into these strings. A copy would die at the
    // end of each turn and leave them dangling.
    for (const std::string& argument : c.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    // Starts as the opposite of the expected value, so the scan must write it in both cases, also
    // when it finds nothing.
    bool given = !c.given;
    EXPECT_EQ(scanDumpOptions(static_cast<int>(argv.size()), argv.data(), given), c.type) << c.arguments.size();
    EXPECT_EQ(given, c.given);
  }
}

TEST(StartupStepsTest, TheStoredDumpTypeMapsZeroAndTwoAndAnythingElseToGlobals)
{
  // Numbers outside 0 to 2, negative ones included, give the same type as a command line without
  // dump options.
  EXPECT_EQ(crashDumpTypeFromSetting(0), kCrashDumpMinimal);
  EXPECT_EQ(crashDumpTypeFromSetting(1), kCrashDumpGlobals);
  EXPECT_EQ(crashDumpTypeFromSetting(2), kCrashDumpFullMemory);
  EXPECT_EQ(crashDumpTypeFromSetting(5), kCrashDumpGlobals);
  EXPECT_EQ(crashDumpTypeFromSetting(-1), kCrashDumpGlobals);
}

TEST(StartupStepsTest, TheResetRemovesOnlyTheApplicationsOwnFolder)
{
  // Only an absolute path that ends in the organisation's folder and then the application's is
  // accepted, with or without a closing slash. A path that goes on with ".." names the parent and
  // is refused. Nothing is deleted here: only the decision is tested.
  const struct
  {
    QString path;
    bool own;
  } cases[] = {
      {QStringLiteral("/home/u/.local/share/Zylo Systems/Orbanel Player"), true},
      {QStringLiteral("/home/u/.local/share/Zylo Systems/Orbanel Player/"), true},
      {QStringLiteral("Zylo Systems/Orbanel Player"), false},
      {QStringLiteral("/home/u/.local/share/Orbanel Player"), false},
      {QStringLiteral("/home/u/.local/share/Zylo Systems/Orbanel Player/.."), false},
      {QStringLiteral("/"), false},
      {QString(), false},
      {QDir::homePath(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isOwnDataFolder(c.path), c.own) << c.path.toStdString();
}

// Gives each test an environment without camera variables and a settings file of its own.
class CameraEnvironmentTest : public ::testing::Test
{
protected:
  // Every variable that these tests set or check. One that is missing here would keep its value
  // from test to test.
  static constexpr const char* kVariables[] = {"QORCAM_ALLOWLIST",
                                               "QORCAM_BLOCKLIST",
                                               "QORCAM_GENTL_ALLOWLIST",
                                               "QORCAM_GENTL_BLOCKLIST",
                                               "QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN",
                                               "QORCAM_HALVIXGENTL_STREAM_PACKET_RESEND_ENABLE"};
  void SetUp() override
  {
    for (const char* name : kVariables)
      qunsetenv(name);
  }
  // Clears the same variables again, since they belong to the process and would reach later tests
  // and any program those start.
  void TearDown() override { SetUp(); }

  TestSandbox m_sandbox;
  // Built from the sandbox's path, so it must stay declared after the sandbox.
  QSettings m_settings{m_sandbox.path(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

TEST_F(CameraEnvironmentTest, StoredKeysBecomeVariablesAndMissingKeysLeaveThemAsInherited)
{
  // The stored keys and the variables use different words, Whitelist here and ALLOWLIST there, so
  // neither name can be derived from the other.
  m_settings.setValue(QStringLiteral("qorcamWhitelist"), QStringLiteral("cam-a;cam-b"));
  m_settings.setValue(QStringLiteral("qorcamGenTLBlacklistSkipBuiltin"), true);
  m_settings.setValue(QStringLiteral("disableGigePacketResend"), true);
  // The matching key, qorcamBlacklist, is deliberately not stored. A missing key must neither
  // empty nor remove what the process inherited.
  qputenv("QORCAM_BLOCKLIST", "inherited");

  applyCameraEnvironment(m_settings);

  EXPECT_EQ(qgetenv("QORCAM_ALLOWLIST"), "cam-a;cam-b");
  EXPECT_EQ(qgetenv("QORCAM_BLOCKLIST"), "inherited");
  // No stored key and nothing inherited: the variable stays unset, which differs from being set to
  // an empty text.
  EXPECT_FALSE(qEnvironmentVariableIsSet("QORCAM_GENTL_ALLOWLIST"));
  EXPECT_EQ(qgetenv("QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN"), "1");
  // The setting disables what the variable enables.
  EXPECT_EQ(qgetenv("QORCAM_HALVIXGENTL_STREAM_PACKET_RESEND_ENABLE"), "0");

  // A stored false isn't the same as a missing key: it writes "1", replacing the "0" of the first
  // call.
  m_settings.setValue(QStringLiteral("disableGigePacketResend"), false);
  applyCameraEnvironment(m_settings);
  EXPECT_EQ(qgetenv("QORCAM_HALVIXGENTL_STREAM_PACKET_RESEND_ENABLE"), "1");
}

TEST_F(CameraEnvironmentTest, AnOverlongValueIsNotApplied)
{
  // One character over the limit against exactly the limit. The longer value is dropped whole, not
  // cut to fit, so the inherited one survives.
  m_settings.setValue(QStringLiteral("qorcamBlacklist"), QString(kMaxEnvironmentValue + 1, QLatin1Char('x')));
  m_settings.setValue(QStringLiteral("qorcamWhitelist"), QString(kMaxEnvironmentValue, QLatin1Char('y')));
  qputenv("QORCAM_BLOCKLIST", "inherited");
  applyCameraEnvironment(m_settings);
  EXPECT_EQ(qgetenv("QORCAM_BLOCKLIST"), "inherited");
  EXPECT_EQ(qgetenv("QORCAM_ALLOWLIST").size(), kMaxEnvironmentValue);
}

// English texts that keep misspelt keys; every English locale shows them
// corrected, other languages keep their own translations of the keys (the
// window test tst_EnglishTexts.qml reads them as the views show them).
TEST(StartupStepsTest, EnglishShowsTheCorrectedTexts)
{
  // A text is looked up by its context and its exact key, so the misspellings in the keys must
  // stay as they are. Correcting one here or in a view would break the match.
  const struct
  {
    const char* context;
    const char* key;
    const char* shown;
  } texts[] = {{"AlignmentMethodForm", "Distance Calcluation:", "Distance Calculation:"},
               {"AlignmentPlateInfoDialog", "- The plate much be at the same distance as the target",
                "- The plate must be at the same distance as the target"},
               {"ConfigurationForm",
                "You can sync either by the stored ransport Layer time or by the stored PC time when the frame was "
                "received.",
                "You can sync either by the stored Transport Layer time or by the stored PC time when the frame was "
                "received."},
               {"PrecisionTimeProtocolInfoDialog", "Precison Time Protocol (PTP)", "Precision Time Protocol (PTP)"},
               {"HistogramModule", "Number of Occurrances", "Number of Occurrences"}};
  for (const char* code : {"en_US", "en_GB"}) {
    QTranslator translator;
    ASSERT_TRUE(loadTranslation(translator, QLatin1String(code))) << code;
    for (const auto& text : texts)
      EXPECT_EQ(translator.translate(text.context, text.key), QLatin1String(text.shown)) << code << text.key;
  }
  QTranslator german;
  ASSERT_TRUE(loadTranslation(german, QStringLiteral("de_DE")));
  EXPECT_NE(german.translate("AlignmentMethodForm", "Distance Calcluation:"), QStringLiteral("Distance Calculation:"));
}

TEST(StartupStepsTest, OnlyALanguageCodeOverridesTheSystemLocale)
{
  // Two or three lower-case letters, optionally followed by an underscore and exactly two
  // capitals. The whole text must match, so "de_DE.qm" fails in spite of its valid beginning.
  for (const char* code : {"de_DE", "de", "zh_TW", "fil", "fil_PH"})
    EXPECT_TRUE(isLanguageCode(QLatin1String(code))) << code;
  for (const char* code : {"", "DE_de", "de-DE", "de_DEU", "../../etc/x", "de_DE.qm", "d", "de_D"})
    EXPECT_FALSE(isLanguageCode(QLatin1String(code))) << code;

  const TestSandbox sandbox;
  QSettings settings(sandbox.path(QStringLiteral("settings.ini")), QSettings::IniFormat);
  // Asked from the system and not written out, as it differs between machines.
  const QString system = QLocale::system().name();
  EXPECT_EQ(translationLanguageCode(settings), system);
  settings.setValue(QStringLiteral("overrideLanguageTsFileCode"), QStringLiteral("fr_FR"));
  EXPECT_EQ(translationLanguageCode(settings), system); // the switch is off
  // From here on the switch stays on, so each later fallback to the system's language is due to
  // the stored code alone: empty, malformed or not offered.
  settings.setValue(QStringLiteral("overrideLanguage"), true);
  EXPECT_EQ(translationLanguageCode(settings), QStringLiteral("fr_FR"));
  settings.setValue(QStringLiteral("overrideLanguageTsFileCode"), QString());
  EXPECT_EQ(translationLanguageCode(settings), system);
  settings.setValue(QStringLiteral("overrideLanguageTsFileCode"), QStringLiteral("../../tmp/evil"));
  EXPECT_EQ(translationLanguageCode(settings), system);
  // Shaped like a code but not one of the offered languages.
  settings.setValue(QStringLiteral("overrideLanguageTsFileCode"), QStringLiteral("xx_YY"));
  EXPECT_EQ(translationLanguageCode(settings), system);
}

TEST(StartupStepsTest, TranslationsExistForFullCodesOnly)
{
  for (const char* code : {"de_DE", "cs_CZ", "zh_TW", "pt_PT"}) {
    QTranslator translator;
    EXPECT_TRUE(loadTranslation(translator, QLatin1String(code))) << code;
  }
  // Cut back to "de", for which there is no file. (English locales are cut
  // back to the English corrections: EnglishShowsTheCorrectedTexts.)
  for (const char* code : {"de_AT", "fr_CA", "C"}) {
    // A new translator for each code, so that nothing loaded for another one is left in it.
    QTranslator translator;
    EXPECT_FALSE(loadTranslation(translator, QLatin1String(code))) << code;
  }
}

TEST(StartupStepsTest, ThePaletteGetsTheToolTipAndDarkColours)
{
  // The palette belongs to the whole application, so it is kept here and put back at the end. The
  // checks between are non-fatal, so a failing one doesn't skip that.
  const QPalette before = QApplication::palette();
  applyApplicationPalette();
  const QPalette palette = QApplication::palette();
  // Each group has its own colours, so setting only the active one would leave disabled and
  // inactive controls with the old ones.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    EXPECT_EQ(palette.color(group, QPalette::ToolTipBase), QColor(0x22, 0x22, 0x2B));
    EXPECT_EQ(palette.color(group, QPalette::ToolTipText), QColor(0xFA, 0xFA, 0xFA));
    EXPECT_EQ(palette.color(group, QPalette::Dark), QColor(0x60, 0x60, 0x60));
  }
  // Colours that the step doesn't name must survive, here checked by the window's.
  EXPECT_EQ(palette.color(QPalette::Window), before.color(QPalette::Window));
  QApplication::setPalette(before);
}

} // namespace

// A view that asks for an image over the network gets an error and the
// server never sees a connection: the engine's network access fails every
// request, plain http and any other scheme the manager would serve.
TEST(StartupStepsTest, TheViewEngineLoadsNothingFromTheNetwork)
{
  // Listens on the local machine at a free port that the system picks, so that parallel runs don't
  // collide.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  int connections = 0;
  QObject::connect(&server, &QTcpServer::newConnection, [&] {
    // One signal may stand for several waiting connections, so the loop takes them all.
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      ++connections;
      socket->deleteLater();
    }
  });

  QQmlApplicationEngine engine;
  // Comes before the component is created, because creating the Image already starts its request.
  prepareViewEngine(engine);
  const QString url = QStringLiteral("http://127.0.0.1:%1/picture.png").arg(server.serverPort());
  QQmlComponent component(&engine);
  component.setData(QStringLiteral("import QtQuick\nImage { source: \"%1\" }").arg(url).toUtf8(), QUrl());
  // Declared after the engine and so destroyed before it, as an object made by an engine must not
  // outlive it.
  std::unique_ptr<QObject> image(component.create());
  ASSERT_TRUE(image) << component.errorString().toStdString();

  QNetworkAccessManager* manager = engine.networkAccessManager();
  ASSERT_NE(manager, nullptr);
  // A second request, made directly from C++, so that the engine's manager is tested apart from
  // the Image. The caller owns the reply.
  std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(QUrl(url))));
  QElapsedTimer clock;
  clock.start();
  // No event loop runs in a test, so events are handled by hand until both requests have ended.
  // The limit of five seconds turns a request that hangs into a failed check below.
  while ((!reply->isFinished() || image->property("status").toInt() == 2 /* Loading */) && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Long enough for a connection attempt to reach the server.
  for (int turn = 0; turn < 10; ++turn)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  EXPECT_TRUE(reply->isFinished());
  // The error alone would also fit a server that was reached but didn't answer properly. Together
  // with the count of 0 below, it shows that the request failed before any connection.
  EXPECT_NE(reply->error(), QNetworkReply::NoError);
  EXPECT_EQ(image->property("status").toInt(), 3 /* Image.Error */);
  EXPECT_EQ(connections, 0);
}

