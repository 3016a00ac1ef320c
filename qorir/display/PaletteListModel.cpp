#include "qorir/display/PaletteListModel.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "core/io/IFileSystem.h"
#include "qorir/display/PaletteModel.h"
#include "qorir/display/QtFileAdapter.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>

#include <mutex>
#include <string>

namespace qor::ir {

namespace {

PaletteListModel* g_instance = nullptr;

std::mutex g_snapshotMutex;
std::shared_ptr<const SPaletteSnapshot> g_snapshot;

void SetSnapshot(std::shared_ptr<const SPaletteSnapshot> snapshot)
{
  std::shared_ptr<const SPaletteSnapshot> old;
  {
    const std::lock_guard lock(g_snapshotMutex);
    old = std::exchange(g_snapshot, std::move(snapshot));
  }
  // The old list, if this was its last holder, goes outside the lock.
}

// The base name: the file name up to its first dot.
QString BaseName(const QFileInfo& info)
{
  const QString name = info.fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

// Resources are not files of the disk: they are read through Qt's file
// layer.
bool LoadResourcePalette(reduce::CPalette& palette, const QFileInfo& info)
{
  QtFileAdapter file(info.filePath(), AccessRead);
  if (!file.isOpen() || file.GetSize() > uint64_t(PaletteListModel::kMaxPaletteFileBytes))
    return false;
  return palette.Load(file, ToWide(info.filePath().toStdString()));
}

bool LoadDiskPalette(reduce::CPalette& palette, const QFileInfo& info)
{
  return palette.LoadFile(*CFileSystem::GetInstance(), ToWide(info.absoluteFilePath().toStdString()));
}

} // namespace

std::shared_ptr<const reduce::CPalette> SPaletteSnapshot::Find(const QString& title) const
{
  for (const SPaletteEntry& entry : entries) {
    if (entry.title == title)
      return entry.palette;
  }
  return nullptr;
}

PaletteListModel::PaletteListModel(QObject* parent) : QObject(parent)
{
  QJSEngine::setObjectOwnership(&m_palettes, QJSEngine::CppOwnership);
  g_instance = this;
  load();
}

PaletteListModel::~PaletteListModel()
{
  if (g_instance == this) {
    g_instance = nullptr;
    SetSnapshot(nullptr);
  }
}

PaletteListModel* PaletteListModel::instance()
{
  return g_instance;
}

std::shared_ptr<const SPaletteSnapshot> PaletteListModel::snapshot()
{
  {
    const std::lock_guard lock(g_snapshotMutex);
    if (g_snapshot)
      return g_snapshot;
  }
  return std::make_shared<const SPaletteSnapshot>();
}

QString PaletteListModel::userPaletteFolder()
{
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/palettes");
}

void PaletteListModel::load()
{
  m_palettes.removeAll();
  m_paletteNames.clear();
  loadFolder(QStringLiteral(":/palettes"), true);
  const QString userFolder = userPaletteFolder();
  // A folder that cannot be made contributes nothing.
  QDir().mkpath(userFolder);
  loadFolder(userFolder, false);
  publish();
  Q_EMIT paletteNamesChanged();
}

void PaletteListModel::loadFolder(const QString& folder, bool builtIn)
{
  // Regular files only (links to them included), no hidden ones: a pipe or
  // a device named like a palette would block or stream.
  const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pal"), QStringLiteral("*.rpal")},
                                                         QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& info : files) {
    if (!info.isFile() || info.size() > kMaxPaletteFileBytes)
      continue;
    auto palette = std::make_shared<reduce::CPalette>();
    if (!(builtIn ? LoadResourcePalette(*palette, info) : LoadDiskPalette(*palette, info)))
      continue;
    const QString baseName = BaseName(info);
    // Reading names a palette without a title after its file name less the
    // last extension; the list names it after the base name instead.
    std::string title;
    palette->GetTag("title", title);
    if (title == info.completeBaseName().toStdString())
      title.clear();
    if (title.empty())
      palette->SetTitle(baseName.toStdString());
    m_palettes.append(new PaletteModel(palette, baseName));
    m_paletteNames.append(title.empty() ? baseName : QString::fromStdString(title));
  }
}

void PaletteListModel::publish()
{
  if (g_instance != this)
    return;
  auto snapshot = std::make_shared<SPaletteSnapshot>();
  snapshot->entries.reserve(size_t(m_palettes.size()));
  for (int i = 0; i < m_palettes.size(); ++i)
    snapshot->entries.push_back({m_paletteNames.at(i), paletteAt(i)});
  SetSnapshot(std::move(snapshot));
}

int PaletteListModel::indexOf(const QString& name) const
{
  return int(m_paletteNames.indexOf(name));
}

std::shared_ptr<reduce::CPalette> PaletteListModel::paletteAt(int index) const
{
  const auto* model = qobject_cast<const PaletteModel*>(m_palettes.at(index));
  return model ? model->palette() : nullptr;
}

} // namespace qor::ir
