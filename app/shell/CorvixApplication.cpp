#include "app/shell/CorvixApplication.h"

#include "app/backend/Backend.h"
#include "app/shell/BuildInfo.h"
#include "core/base/Log.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QJSEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QUrl>

#include <cstdio>

namespace {

// The options of the command line, in the order the help lists them; the
// version option is returned for the caller to test.
QCommandLineOption AddOptions(QCommandLineParser& parser)
{
  parser.addOptions({
      {{QStringLiteral("v"), QStringLiteral("verbose")},
       QCoreApplication::translate("main", "Enable verbose logging.")},
      {{QStringLiteral("reset")}, QCoreApplication::translate("main", "Reset all settings.")},
      {{QStringLiteral("emu"), QStringLiteral("enable-emulators")},
       QCoreApplication::translate("main", "Enable camera emulators.")},
      {{QStringLiteral("norxemu"), QStringLiteral("enable-norx-emulator")},
       QCoreApplication::translate("main", "Enable NORX emulator.")},
      {{QStringLiteral("dm"), QStringLiteral("dump-minimal")},
       QStringLiteral("Dump minimal information when creating a minidump after a crash.")},
      {{QStringLiteral("dg"), QStringLiteral("dump-globals")},
       QStringLiteral("Dump globals when creating a minidump after a crash.")},
      {{QStringLiteral("dh"), QStringLiteral("dump-heap")},
       QStringLiteral("Dump full memory when creating a minidump after a crash.")},
      {{QStringLiteral("aut"), QStringLiteral("enable-automation")},
       QStringLiteral("Enable minimal automation interface (experimental).")},
  });
  parser.addPositionalArgument(QStringLiteral("file"), QCoreApplication::translate("main", "File to open."), QString());
  // -verbose, -reset and -emu are long options, not runs of one-letter ones.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  const QCommandLineOption version({QStringLiteral("ver"), QStringLiteral("version")},
                                   QCoreApplication::translate("main", "Displays version information."));
  parser.addOption(version);
  return version;
}

// The file URL text of a regular file; a name holding "|" keeps it encoded,
// since "|" joins the two files of a pair. Empty for anything else: missing
// paths, folders, pipes and devices.
QString FileUrlOfRegularFile(const QString& path)
{
  const QFileInfo info(path);
  if (!info.isFile())
    return {};
  return QUrl::fromLocalFile(info.absoluteFilePath()).toString().replace(QLatin1Char('|'), QLatin1String("%7C"));
}

// The raw arguments parsed as the application object parses its own, before
// it exists; the version option is returned for the caller to test.
QCommandLineOption ParseRawArguments(int argc, char** argv, QCommandLineParser& parser, bool& parsed)
{
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments += QString::fromLocal8Bit(argv[i]);
  const QCommandLineOption version = AddOptions(parser);
  parsed = parser.parse(arguments);
  return version;
}

// The text help or version asks for, empty when the line asks for neither
// (help before version).
bool AsksForHelp(const QCommandLineParser& parser)
{
  return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

QString HelpOrVersionText(const QCommandLineParser& parser, const QCommandLineOption& version)
{
  if (AsksForHelp(parser))
    return parser.helpText();
  if (parser.isSet(version))
    return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
           QLatin1Char('\n');
  return {};
}

void Print(FILE* stream, const QString& text)
{
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

bool SettingOrOption(const QCommandLineParser& parser, const QSettings& settings, const char* option, const char* key)
{
  return parser.isSet(QLatin1String(option)) || settings.value(QLatin1String(key), false).toBool();
}

} // namespace

CorvixApplication::CorvixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  parseCommandLine();
}

CorvixApplication::~CorvixApplication()
{
  releaseBackends();
}

CorvixApplication* CorvixApplication::instance()
{
  return dynamic_cast<CorvixApplication*>(QCoreApplication::instance());
}

void CorvixApplication::parseCommandLine()
{
  QCommandLineParser parser;
  const QCommandLineOption version = AddOptions(parser);
  // Reported here and ended by the caller, so that the process ends through
  // main's return with everything torn down.
  const auto finish = [this](FILE* stream, const QString& text, int code) {
    Print(stream, text);
    m_commandLineExitCode = code;
  };
  if (!parser.parse(arguments()))
    return finish(stderr, applicationName() + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n'), 1);
  if (const QString text = HelpOrVersionText(parser, version); !text.isEmpty())
    return finish(stdout, text, 0);

  QSettings settings;
  if (SettingOrOption(parser, settings, "verbose", "logVerbose"))
    qor::CLog::GetInstance().SetVerbose(true);
  // The settings reset ("reset") has already run in main, before the log
  // opened in the folder it removes (resetRequested).
  if (SettingOrOption(parser, settings, "enable-emulators", "enableCameraEmulators"))
    qputenv("QORIR_ENABLE_EMULATORS", "1");
  if (SettingOrOption(parser, settings, "enable-norx-emulator", "enableNorxEmulator"))
    qputenv("QORNORX_ENABLE_EMULATOR", "1");
  m_automationEnabled = parser.isSet(QStringLiteral("enable-automation"));

  const QStringList positional = parser.positionalArguments();
  if (!positional.isEmpty())
    m_startFile = startFileFromArgument(positional.first());
}

int CorvixApplication::answerWithoutWindowSystem(int argc, char** argv)
{
  QCommandLineParser parser;
  bool parsed = false;
  const QCommandLineOption version = ParseRawArguments(argc, argv, parser, parsed);
  // A line that does not parse may hold the window system's own options,
  // which only the application object takes out.
  if (!parsed || (!AsksForHelp(parser) && !parser.isSet(version)))
    return -1;
  // The usage line names the program as the application object gives it.
  const QCoreApplication core(argc, argv);
  Print(stdout, HelpOrVersionText(parser, version));
  return 0;
}

bool CorvixApplication::resetRequested(int argc, char** argv)
{
  QCommandLineParser parser;
  bool parsed = false;
  const QCommandLineOption version = ParseRawArguments(argc, argv, parser, parsed);
  return parsed && parser.isSet(QStringLiteral("reset")) && !parser.isSet(QStringLiteral("help")) &&
         !parser.isSet(version);
}

QString CorvixApplication::startFileFromArgument(const QString& argument)
{
  if (argument.startsWith(QLatin1String("norx://")) || argument.startsWith(QLatin1String("mat://")))
    return argument;
  return FileUrlOfRegularFile(argument);
}

bool CorvixApplication::event(QEvent* event)
{
  if (event->type() == QEvent::FileOpen) {
    m_startFile = FileUrlOfRegularFile(static_cast<QFileOpenEvent*>(event)->file());
    if (m_startupComplete)
      createBackend();
  }
  return QApplication::event(event);
}

Backend* CorvixApplication::createBackend()
{
  auto* backend = new Backend();
  QJSEngine::setObjectOwnership(backend, QJSEngine::CppOwnership);
  m_backends.emplace_back(backend, [](Backend* item) { item->deleteLater(); });
  return backend;
}

void CorvixApplication::removeBackend(Backend* backend)
{
  std::erase_if(m_backends, [backend](const std::shared_ptr<Backend>& entry) { return entry.get() == backend; });
  if (m_backends.empty())
    QCoreApplication::quit();
}

void CorvixApplication::releaseBackends()
{
  m_backends.clear();
  // The deletions asked for now and while the event loop ran, done before
  // the view engine and the application go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The shared scene graph frees the texture of a picture only at a
  // synchronisation after the picture went: one more window rendered once
  // lets them go before the process ends. A picture the view engine keeps in
  // its cache after the items that showed it went (a window's header or
  // footer, say) would go only after that, when nothing renders any more:
  // the cache is emptied first.
  QQuickWindow flush;
  flush.resize(8, 8);
  flush.releaseResources();
  (void)flush.grabWindow();
}
