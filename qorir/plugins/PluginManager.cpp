/*
 * Finds plug-in and producer files, decides for each whether it may load, and edits the pattern
 * lists behind that decision. The constructor reads the lists and the flag first, because discover
 * computes each entry's starting state from them. A switched entry calls enable or disable, which
 * edits a list where needed and then re-checks the entries of that kind, so one edit can move
 * several switches. These edits stay in the members until apply copies them to the variables and
 * the settings store; revert and reset replace the members and run the same re-checks.
 */
#include "qorir/plugins/PluginManager.h"

#include "qorir/plugins/CameraEnvironment.h"
#include "qorir/plugins/PluginEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>

namespace qor::ir {

namespace {

constexpr const char* kPluginAllowVariable = "QORCAM_ALLOWLIST";
constexpr const char* kPluginBlockVariable = "QORCAM_BLOCKLIST";
constexpr const char* kCtiAllowVariable = "QORCAM_GENTL_ALLOWLIST";
constexpr const char* kCtiBlockVariable = "QORCAM_GENTL_BLOCKLIST";
constexpr const char* kSkipBuiltinVariable = "QORCAM_GENTL_BLOCKLIST_SKIP_BUILTIN";
// Read straight from the environment, unlike the others, since apply does not write it.
constexpr const char* kProducerPathVariable = "GENICAM_GENTL64_PATH";

// One row of display texts; name is compared case-sensitively with a file's base name, and a file
// with no row is shown as Unknown with an empty description.
struct SKnownPlugin
{
  const char* name;
  const char* category;
  const char* description;
};

// Texts for the page only: the table neither adds nor orders plug-ins.
constexpr SKnownPlugin kKnownPlugins[] = {
    {"qorcamActiveSilicon", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Active Silicon CameraLink frame grabbers")},
    {"qorcamBitFlow", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "BitFlow CoaXPress frame grabbers")},
    {"qorcamTibrel", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Sarnovik Welqa CameraLink frame grabbers")},
    {"qorcamEuresysGenTL", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Euresys CoaXPress frame grabbers")},
    {"qorcamEuresysMultiCam", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Euresys CameraLink (MultiCam) frame grabbers")},
    {"qorcamEuresysGrablink", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Euresys CameraLink (GenTL) frame grabbers")},
    {"qorcamZYLORNDIS", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Ethernet or Ethernet over USB (Control Only)")},
    {"qorcamZYLORTSP", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Real Time Streaming Protocol over Ethernet")},
    {"qorcamZYLOUSB", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "USB Video Class for Zylo cameras")},
    {"qorcamGenTL", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Sarnovik Welqa CoaXPress or other generic GenTL compatible frame grabbers")},
    {"qorcamGEV", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "GigE Vision over Ethernet")},
    {"qorcamNorx", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "CameraLink or CoaXPress through a pNORX")},
    {"qorcamImperx", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Imperx CameraLink frame grabbers")},
    {"qorcamMatrox", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Matrox CameraLink and CoaXPress frame grabbers")},
    {"qorcamHalvixGenTL", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "GigE Vision over Ethernet")},
    {"qorcamSerial", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Serial RS-232 (Control Only)")},
    {"qorcamSiSo", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Silicon Software CameraLink frame grabbers")},
    {"qorcamMorvantel", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Morvantel SDK compatibility")},
    {"qorcamTcpSerial", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Serial over TCP/IP (Control Only)")},
    {"qorcamUVC", QT_TRANSLATE_NOOP("PluginManager", "Frame Grabber"),
     QT_TRANSLATE_NOOP("PluginManager", "Generic USB Video Class")},
    {"qorcamIxol", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "NV3 cameras")},
    {"qorcamQuindorel", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Handheld and automation cameras")},
    {"qorcamDrovak", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Science cameras")},
    {"qorcamSornavel", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Visible cameras")},
    {"qorcamVintu", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Vintu camera core")},
    {"qorcamWelqaWM4", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Welqa WM4 uncooled IR camera")},
    {"qorcamGenericGenicam", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Generic genicam camera")},
    {"qorcamZentrik", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Fixed mount gas finding and automation cameras")},
    {"qorcamMIKROTRON", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Visible cameras")},
    {"qorcamOrvastel", QT_TRANSLATE_NOOP("PluginManager", "Camera Control"),
     QT_TRANSLATE_NOOP("PluginManager", "Legacy science cameras")},
};

// The texts of this file, translated in the context "PluginManager".
struct SText
{
  // The context must equal the one in the table's QT_TRANSLATE_NOOP marks, or the lookups would
  // miss; PluginManager's own tr would use the namespace-qualified class name.
  Q_DECLARE_TR_FUNCTIONS(PluginManager)
};

bool WholeMatch(const QString& name, const QString& wildcard)
{
  // Case-sensitive and anchored at both ends. Every re-check matches every
  // entry against every piece, so the compiled pieces are kept (a handful in
  // practice; the cache starts over should lists ever hold many).
  thread_local QHash<QString, QRegularExpression> compiled;
  auto it = compiled.constFind(wildcard);
  if (it == compiled.constEnd()) {
    if (compiled.size() >= 1024)
      compiled.clear();
    QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(wildcard));
    expression.optimize();
    it = compiled.insert(wildcard, expression);
  }
  return it->isValid() && it->match(name).hasMatch();
}

// A name that would act as a pattern, or split one, once written to a list.
bool HoldsPatternCharacters(const QString& name)
{
  for (const QChar c : name) {
    if (c == u'|' || c == u'*' || c == u'?' || c == u'[')
      return true;
  }
  return false;
}

void AddToList(QString& list, const QString& name)
{
  if (list.isEmpty())
    list = name;
  else
    list += u'|' + name;
}

// The list without every piece that matches the name, wildcards included.
QString WithoutMatches(const QString& list, const QString& name)
{
  QString kept;
  for (const QString& piece : list.split(u'|')) {
    // A wildcard goes as a whole: taking qorcamGEV.dll out of "qorcamG*.dll|qorcamUVC.dll" leaves
    // "qorcamUVC.dll", which also frees qorcamGenTL.dll.
    if (WholeMatch(name, piece))
      continue;
    if (kept.isEmpty())
      kept = piece;
    else
      kept += u'|' + piece;
  }
  return kept;
}

// Plug-in entries carry a bare base name while the patterns are matched against a file name, so
// the suffix is put back: qorcamGEV becomes qorcamGEV.dll.
QString PluginCandidate(const QString& name)
{
  return name + QStringLiteral(".dll");
}

// In name order ignoring case, as the settings page lists them.
QFileInfoList VisibleFiles(const QString& folder, const QString& filter)
{
  // Name filters ignore case unless QDir::CaseSensitive is given, hidden files are left out, and a
  // folder that does not exist gives an empty list.
  return QDir(folder).entryInfoList({filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

PluginManager::PluginManager(QObject* parent) : PluginManager(QCoreApplication::applicationDirPath(), parent) {}

PluginManager::PluginManager(const QString& pluginFolder, QObject* parent)
    : QObject(parent), m_plugins(new ObjectListModel(true, this)), m_ctis(new ObjectListModel(true, this))
{
  readLists();
  m_skipBuiltinCtiBlacklist = readBoolText(CameraVariable(kSkipBuiltinVariable, QStringLiteral("0")));
  discover(pluginFolder);
}

// Loads the four lists without touching the entries; once entries exist, the caller must re-check
// them. An unset allow variable gives "*" and an unset block variable an empty list, which blocks
// nothing.
void PluginManager::readLists()
{
  m_pluginAllow = CameraVariable(kPluginAllowVariable, QStringLiteral("*"));
  m_pluginBlock = CameraVariable(kPluginBlockVariable, QString());
  m_ctiAllow = CameraVariable(kCtiAllowVariable, QStringLiteral("*"));
  m_ctiBlock = CameraVariable(kCtiBlockVariable, QString());
}

// Runs once, from the constructor; the entries get their state through their own constructors, so
// no signal fires and no list is edited.
void PluginManager::discover(const QString& pluginFolder)
{
  // The folder filter ignores case; the two exclusions do not.
  if (!pluginFolder.isEmpty()) {
    for (const QFileInfo& file : VisibleFiles(pluginFolder, QStringLiteral("qorcam*.dll"))) {
      const QString fileName = file.fileName();
      // The star also matches nothing, so qorcam.dll itself passes the filter and has to be left
      // out by name.
      if (HoldsPatternCharacters(fileName) || WholeMatch(fileName, QStringLiteral("qorcamui*.dll")) ||
          fileName == QStringLiteral("qorcam.dll"))
        continue;
      const QString name = file.baseName();
      QString type = SText::tr("Unknown");
      QString description;
      for (const SKnownPlugin& known : kKnownPlugins) {
        if (name == QLatin1String(known.name)) {
          type = SText::tr(known.category);
          description = SText::tr(known.description);
          break;
        }
      }
      m_plugins->append(new PluginEntry(isPluginEnabled(name), name, type, description, this));
    }
  }

  // An empty piece would list the working folder: skipped.
  const QStringList folders = qEnvironmentVariable(kProducerPathVariable).split(u';', Qt::SkipEmptyParts);
  for (const QString& folder : folders) {
    for (const QFileInfo& file : VisibleFiles(folder, QStringLiteral("*.cti"))) {
      const QString fileName = file.fileName();
      if (HoldsPatternCharacters(fileName))
        continue;
      // A built-in block is recorded even while the flag ignores it: blacklisted describes the
      // name, enabled the outcome.
      m_ctis->append(new GenTLCtiEntry(isCtiEnabled(fileName), isCtiBuiltinBlacklisted(fileName),
                                       file.absoluteFilePath(), this));
    }
  }
}

// One matching piece is enough: in "qorcamGEV.dll|qorcamU*.dll", qorcamUVC.dll fails the first
// piece but passes the second. The split keeps empty pieces, so an empty list still yields one
// piece, which a non-empty name does not match.
bool PluginManager::matchesList(const QString& name, const QString& list)
{
  for (const QString& piece : list.split(u'|')) {
    if (WholeMatch(name, piece))
      return true;
  }
  return false;
}

// Words are tried first, ignoring case, then a whole decimal number where anything but zero is
// true. "Yes" and "-1" give true; "0", "on", an empty text and a number too large for 64 bits give
// false.
bool PluginManager::readBoolText(const QString& text)
{
  static const char* const kTrue[] = {"true", "yes", "y", "t"};
  static const char* const kFalse[] = {"false", "no", "n", "f"};
  for (const char* word : kTrue) {
    if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
      return true;
  }
  for (const char* word : kFalse) {
    if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
      return false;
  }
  bool isNumber = false;
  const qlonglong number = text.toLongLong(&isNumber, 10);
  return isNumber && number != 0;
}

void PluginManager::setSkipBuiltinCtiBlacklist(bool skip)
{
  if (skip == m_skipBuiltinCtiBlacklist)
    return;
  setSkip(skip);
}

void PluginManager::setSkip(bool skip)
{
  // Stored first, since isCtiEnabled in the re-check reads the member, as may the signal's
  // receivers.
  m_skipBuiltinCtiBlacklist = skip;
  Q_EMIT skipBuiltinCtiBlacklistChanged();
  checkCtisEnabled();
}

bool PluginManager::isPluginEnabled(const QString& name) const
{
  const QString candidate = PluginCandidate(name);
  // The block list wins: with allow "*" and block "qorcamGEV.dll", qorcamGEV is off.
  return matchesList(candidate, m_pluginAllow) && !matchesList(candidate, m_pluginBlock);
}

// Changes a list only where it stands in the way, so nested calls from the re-check do not add the
// name twice. With allow "*" and block "qorcamGEV.dll|qorcamUVC.dll", enabling qorcamGEV leaves
// allow alone and cuts block to "qorcamUVC.dll".
void PluginManager::enablePlugin(const QString& name)
{
  const QString candidate = PluginCandidate(name);
  if (!matchesList(candidate, m_pluginAllow))
    AddToList(m_pluginAllow, candidate);
  if (matchesList(candidate, m_pluginBlock))
    m_pluginBlock = WithoutMatches(m_pluginBlock, candidate);
  checkPluginsEnabled();
}

// The allow list needs no edit because a block match outweighs it. An empty block list becomes
// "qorcamGEV.dll" for qorcamGEV; a name that a wildcard already blocks adds nothing.
void PluginManager::disablePlugin(const QString& name)
{
  const QString candidate = PluginCandidate(name);
  if (!matchesList(candidate, m_pluginBlock))
    AddToList(m_pluginBlock, candidate);
  checkPluginsEnabled();
}

void PluginManager::checkPluginsEnabled()
{
  // The list's items are fixed after construction; a setter may re-enter.
  for (QObject* item : m_plugins->items()) {
    // The cast relies on discover putting only PluginEntry objects into this model.
    auto* entry = static_cast<PluginEntry*>(item);
    // Entries already in agreement return at once, which ends the nesting; one that changes calls
    // enablePlugin or disablePlugin and so starts this loop again inside.
    entry->setEnabled(isPluginEnabled(entry->name()));
  }
}

bool PluginManager::isCtiEnabled(const QString& name) const
{
  // The flag lifts only the built-in list: a name matched by m_ctiBlock stays off even with the
  // flag set. With the flag clear, coaxlink.cti is off even when the lists allow it.
  return matchesList(name, m_ctiAllow) && !matchesList(name, m_ctiBlock) &&
         (m_skipBuiltinCtiBlacklist || !isCtiBuiltinBlacklisted(name));
}

// Producer names already carry their extension, so they go into the lists as they are. The
// built-in list is not touched here, so with the flag clear a producer on it stays disabled, and
// the re-check sets its switch back.
void PluginManager::enableCti(const QString& name)
{
  if (!matchesList(name, m_ctiAllow))
    AddToList(m_ctiAllow, name);
  if (matchesList(name, m_ctiBlock))
    m_ctiBlock = WithoutMatches(m_ctiBlock, name);
  checkCtisEnabled();
}

void PluginManager::disableCti(const QString& name)
{
  if (!matchesList(name, m_ctiBlock))
    AddToList(m_ctiBlock, name);
  checkCtisEnabled();
}

bool PluginManager::isCtiBuiltinBlacklisted(const QString& name) const
{
  // These names must match whole but in any case: GrabLink.cti is blocked, grablink2.cti is not.
  static const char* const kBlockedNames[] = {"coaxlink.cti", "gigelink.cti", "grablink.cti", "iogtl.cti"};
  for (const char* blocked : kBlockedNames) {
    if (name.compare(QLatin1String(blocked), Qt::CaseInsensitive) == 0)
      return true;
  }
  // These two match anywhere in the name, so my_zylo_gentl.cti is blocked too.
  return name.contains(QLatin1String("ZYLO_GenTL"), Qt::CaseInsensitive) ||
         name.contains(QLatin1String("Morvantel"), Qt::CaseInsensitive);
}

void PluginManager::checkCtisEnabled()
{
  // Re-enters through setEnabled as checkPluginsEnabled does; the cast needs this model to hold
  // only GenTLCtiEntry objects.
  for (QObject* item : m_ctis->items()) {
    auto* entry = static_cast<GenTLCtiEntry*>(item);
    entry->setEnabled(isCtiEnabled(entry->name()));
  }
}

// Copies the working lists as they stand and does not change the entries. While a write block is
// held the variables are only queued, yet a later revert reads the queued values back through
// CameraVariable.
void PluginManager::apply()
{
  const QString skip = m_skipBuiltinCtiBlacklist ? QStringLiteral("1") : QStringLiteral("0");
  SetCameraVariable(kPluginAllowVariable, m_pluginAllow);
  SetCameraVariable(kPluginBlockVariable, m_pluginBlock);
  SetCameraVariable(kCtiAllowVariable, m_ctiAllow);
  SetCameraVariable(kCtiBlockVariable, m_ctiBlock);
  SetCameraVariable(kSkipBuiltinVariable, skip);

  QSettings settings;
  settings.setValue(QStringLiteral("qorcamWhitelist"), m_pluginAllow);
  settings.setValue(QStringLiteral("qorcamBlacklist"), m_pluginBlock);
  settings.setValue(QStringLiteral("qorcamGenTLWhitelist"), m_ctiAllow);
  settings.setValue(QStringLiteral("qorcamGenTLBlacklist"), m_ctiBlock);
  settings.setValue(QStringLiteral("qorcamGenTLBlacklistSkipBuiltin"), m_skipBuiltinCtiBlacklist);
}

// The lists are reloaded before the flag because setSkip re-checks the producers and would
// otherwise judge them by the discarded lists.
void PluginManager::revert()
{
  readLists();
  const bool skip = readBoolText(CameraVariable(kSkipBuiltinVariable, QStringLiteral("0")));
  if (skip != m_skipBuiltinCtiBlacklist)
    setSkip(skip);
  // setSkip re-checks producers only, and runs only when the flag differs, so both kinds are
  // checked here.
  checkPluginsEnabled();
  checkCtisEnabled();
}

void PluginManager::reset()
{
  m_pluginAllow = QStringLiteral("*");
  m_pluginBlock.clear();
  m_ctiAllow = QStringLiteral("*");
  m_ctiBlock.clear();
  // The lists are set before this for the same reason as in revert: setSkip judges producers by
  // them at once.
  if (m_skipBuiltinCtiBlacklist)
    setSkip(false);
  checkPluginsEnabled();
  checkCtisEnabled();
  // Comes last, so that the members are written as the re-checks left them.
  apply();
}

} // namespace qor::ir
