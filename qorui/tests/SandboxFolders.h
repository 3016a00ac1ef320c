#pragma once

// The one rule by which every test program, scene and session keeps to a
// sandbox folder of its own: the home folder, the XDG base folders, the
// runtime and temporary folders, and the user folders (documents, pictures,
// desktop and the others) all lie inside it, so that nothing a test reads
// or writes lies in the user's own folders.
//
// Standard paths read HOME and the XDG_* variables, and the user folders
// from $XDG_CONFIG_HOME/user-dirs.dirs, falling back to folders of the home
// folder ($HOME/Documents); both point into the sandbox here. Folders are
// looked up when asked, but the platform and the view engine read some of
// them while the application object is made: a process seals itself
// before it makes one, and hands a program it starts the same variables,
// which seals itself into that same sandbox. Every test, benchmark and fuzz
// program that makes an application object does so after one of the calls
// here (SandboxSealTest in qorui/tests checks their sources). Qt Core only,
// so that every test program and harness can use it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qor::test {

// A variable and the folder, relative to the sandbox, that it names.
struct SSandboxFolder
{
  const char* variable;
  const char* folder;
};

// The variables of the environment a sandbox sets.
inline constexpr SSandboxFolder kSandboxVariables[] = {{"HOME", "home"},
                                                       {"XDG_CONFIG_HOME", "config"},
                                                       {"XDG_DATA_HOME", "data"},
                                                       {"XDG_CACHE_HOME", "cache"},
                                                       {"XDG_STATE_HOME", "state"},
                                                       {"XDG_RUNTIME_DIR", "runtime"},
                                                       {"TMPDIR", "tmp"}};

// The user folders, as config/user-dirs.dirs names them, inside the
// sandbox's home folder where the home folder's fallback puts them too.
inline constexpr SSandboxFolder kSandboxUserFolders[] = {
    {"XDG_DESKTOP_DIR", "home/Desktop"},     {"XDG_DOCUMENTS_DIR", "home/Documents"},
    {"XDG_DOWNLOAD_DIR", "home/Downloads"},  {"XDG_MUSIC_DIR", "home/Music"},
    {"XDG_PICTURES_DIR", "home/Pictures"},   {"XDG_PUBLICSHARE_DIR", "home/Public"},
    {"XDG_TEMPLATES_DIR", "home/Templates"}, {"XDG_VIDEOS_DIR", "home/Videos"}};

// The variables of a sandbox at `root` with their values, in the order of
// kSandboxVariables.
inline QList<QPair<QByteArray, QString>> SandboxVariables(const QString& root)
{
  QList<QPair<QByteArray, QString>> variables;
  for (const SSandboxFolder& entry : kSandboxVariables)
    variables.append({QByteArray(entry.variable), root + QLatin1Char('/') + QLatin1String(entry.folder)});
  return variables;
}

// Makes the sandbox's folders under `root` (the runtime folder readable by
// its owner only, as standard paths require) and the user folders' file;
// false when any of them could not be made.
inline bool MakeSandboxFolders(const QString& root)
{
  bool made = !root.isEmpty();
  for (const auto& [variable, path] : SandboxVariables(root))
    made = QDir().mkpath(path) && made;
  made = QFile::setPermissions(root + QStringLiteral("/runtime"),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
         made;
  QByteArray userDirs;
  for (const SSandboxFolder& entry : kSandboxUserFolders) {
    const QString path = root + QLatin1Char('/') + QLatin1String(entry.folder);
    made = QDir().mkpath(path) && made;
    // Quoted, as the file's readers take it (a sandbox's path holds no quote).
    userDirs += QByteArray(entry.variable) + "=\"" + QFile::encodeName(path) + "\"\n";
  }
  QFile file(root + QStringLiteral("/config/user-dirs.dirs"));
  made = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(userDirs) == userDirs.size() && made;
  return made;
}

// The sandbox this process was last sealed into, or empty.
inline QString& SealedSandboxRoot()
{
  static QString root;
  return root;
}

// Makes the sandbox's folders and points this process's environment at
// them; before the application object is made. False when a folder could
// not be made (the variables are set all the same).
inline bool SealIntoSandbox(const QString& root)
{
  const bool made = MakeSandboxFolders(root);
  for (const auto& [variable, path] : SandboxVariables(root))
    qputenv(variable.constData(), QFile::encodeName(path));
  SealedSandboxRoot() = QDir::cleanPath(root);
  return made;
}

// The sandbox this process's environment names, as a sealed process hands
// its variables to a program it starts: the folder whose folders every one
// of the sandbox's variables names (SandboxVariables); empty when the
// environment names none.
inline QString InheritedSandboxRoot()
{
  for (const SSandboxFolder& home : kSandboxVariables) {
    if (qstrcmp(home.variable, "HOME") != 0)
      continue;
    const QString path = QDir::cleanPath(QFile::decodeName(qgetenv(home.variable)));
    const QString folder = QLatin1Char('/') + QLatin1String(home.folder);
    if (!path.endsWith(folder) || path.size() == folder.size())
      return QString();
    const QString root = path.chopped(folder.size());
    for (const auto& [variable, value] : SandboxVariables(root)) {
      if (QDir::cleanPath(QFile::decodeName(qgetenv(variable.constData()))) != value)
        return QString();
    }
    return root;
  }
  return QString();
}

// For a program that a sealed process starts with the sandbox's variables
// (a picture or session run under its own display): seals it into that
// same sandbox, before its application object is made, and returns the
// sandbox's folder. A program whose environment names no sandbox (started
// by hand) ends here with code 1, before it reads or writes anything of the
// user's.
inline QString SealIntoInheritedSandbox(const char* program)
{
  const QString root = InheritedSandboxRoot();
  if (root.isEmpty() || !SealIntoSandbox(root)) {
    std::fprintf(stderr, "%s: not started in a sandbox (HOME, XDG_* and TMPDIR of one folder)\n", program);
    std::exit(1);
  }
  return root;
}

// This process's folders as standard paths find them: home, user folders,
// settings, data, cache, runtime and temporary folders, by name.
inline QList<QPair<QString, QString>> ProcessFolders()
{
  const std::pair<const char*, QStandardPaths::StandardLocation> kLocations[] = {
      {"home", QStandardPaths::HomeLocation},
      {"documents", QStandardPaths::DocumentsLocation},
      {"pictures", QStandardPaths::PicturesLocation},
      {"desktop", QStandardPaths::DesktopLocation},
      {"downloads", QStandardPaths::DownloadLocation},
      {"music", QStandardPaths::MusicLocation},
      {"movies", QStandardPaths::MoviesLocation},
      {"settings", QStandardPaths::GenericConfigLocation},
      {"application settings", QStandardPaths::AppConfigLocation},
      {"data", QStandardPaths::GenericDataLocation},
      {"application data", QStandardPaths::AppLocalDataLocation},
      {"cache", QStandardPaths::GenericCacheLocation},
      {"application cache", QStandardPaths::CacheLocation},
      {"runtime", QStandardPaths::RuntimeLocation},
      {"temporary", QStandardPaths::TempLocation}};
  QList<QPair<QString, QString>> folders;
  for (const auto& [name, location] : kLocations)
    folders.append({QLatin1String(name), QStandardPaths::writableLocation(location)});
  folders.append({QStringLiteral("home folder"), QDir::homePath()});
  folders.append({QStringLiteral("temporary folder"), QDir::tempPath()});
  return folders;
}

// Whether the path lies inside the folder `root`.
inline bool LiesInside(const QString& path, const QString& root)
{
  return !root.isEmpty() && QDir::cleanPath(path).startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
}

// ProcessFolders() that lie outside the sandbox this process was sealed
// into, each as "name: path"; all of them when it was sealed into none.
inline QStringList FoldersOutsideSandbox()
{
  QStringList outside;
  for (const auto& [name, path] : ProcessFolders()) {
    if (!LiesInside(path, SealedSandboxRoot()))
      outside.append(name + QStringLiteral(": ") + path);
  }
  return outside;
}

// The path of a user folder of the sandbox at `root` ("home/Documents").
inline QString SandboxUserFolder(const QString& root, const char* variable)
{
  for (const SSandboxFolder& entry : kSandboxUserFolders) {
    if (qstrcmp(entry.variable, variable) == 0)
      return root + QLatin1Char('/') + QLatin1String(entry.folder);
  }
  return QString();
}

// A new temporary folder that this process is sealed into while it lives
// (made in the temporary folder the process was started with); for a main
// that makes no sandbox of another kind.
class CSealedSandbox
{
public:
  CSealedSandbox() : m_sealed(m_root.isValid() && SealIntoSandbox(m_root.path())) {}
  // For a main that cannot go on without it: when the folders could not be
  // made, the program ends here with code 1.
  explicit CSealedSandbox(const char* program) : CSealedSandbox()
  {
    if (!m_sealed) {
      std::fprintf(stderr, "%s: the sandbox folders could not be made\n", program);
      std::exit(1);
    }
  }

  // False when the folders could not be made: the process must not go on
  // in the user's own folders.
  bool isSealed() const { return m_sealed; }
  QString path() const { return m_root.path(); }

private:
  QTemporaryDir m_root;
  bool m_sealed = false;
};

} // namespace qor::test
