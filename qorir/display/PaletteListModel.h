#pragma once

// The application's list of colour palettes: every palette file of the
// built-in resource folder (":/palettes") and of the user's palette folder
// (the application's local data folder + "/palettes"), each folder in
// case-insensitive name order, one PaletteModel per palette that loaded and
// its title in a parallel list of names.
//
// Documents choose a palette by index (indexOf, paletteAt) on the interface
// thread. Readers on other threads (the image providers, file previews)
// take the snapshot instead: an immutable list of titles and palettes that
// the newest list publishes after each load and withdraws when it is
// destroyed, so a reader never meets a list being refilled or gone.
//
// Titles are not made unique: a user palette titled as a built-in one is
// listed after it, and indexOf finds the built-in one.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include "core/palette/Palette.h"
#endif

namespace qor::ir {

// One listed palette as readers off the interface thread see it.
struct SPaletteEntry
{
  QString title;
  std::shared_ptr<const reduce::CPalette> palette;
};

// The published list: entries in list order, never changed once published.
struct SPaletteSnapshot
{
  std::vector<SPaletteEntry> entries;

  // The palette of the first entry with exactly this title; null for none.
  std::shared_ptr<const reduce::CPalette> Find(const QString& title) const;
};

class PaletteListModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList paletteNames READ paletteNames NOTIFY paletteNamesChanged)
  Q_PROPERTY(ObjectListModel* palettes READ palettes CONSTANT)

public:
  // Palette files above this size are not read.
  static constexpr int64_t kMaxPaletteFileBytes = 1 << 20;

  // Becomes the process-wide list and loads both folders.
  explicit PaletteListModel(QObject* parent = nullptr);
  // Withdraws the process-wide pointer and the snapshot when they are this
  // list's.
  ~PaletteListModel() override;

  QStringList paletteNames() const { return m_paletteNames; }
  ObjectListModel* palettes() { return &m_palettes; }

  // Rebuilds both lists from the two folders; paletteNamesChanged once at the end.
  Q_INVOKABLE void load();
  // The first entry of exactly this title (case-sensitive); -1 for none.
  Q_INVOKABLE int indexOf(const QString& name) const;
  // Null for an index outside the list.
  std::shared_ptr<reduce::CPalette> paletteAt(int index) const;

  // The most recently constructed list still alive; null when there is
  // none. Interface thread only.
  static PaletteListModel* instance();
  // The palettes of the process-wide list as of its last load; an empty
  // snapshot when there is no list. Any thread.
  static std::shared_ptr<const SPaletteSnapshot> snapshot();

  // The user's palette folder.
  static QString userPaletteFolder();

Q_SIGNALS:
  void paletteNamesChanged();

private:
  void loadFolder(const QString& folder, bool builtIn);
  void publish();

  QStringList m_paletteNames;
  ObjectListModel m_palettes{true};
};

} // namespace qor::ir
