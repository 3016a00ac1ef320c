#pragma once

// The most recently chosen palettes, newest first, at most four: the row of
// the palette popup that survives a restart through the settings array
// "recentlyUsedPalettes". Entries refer to the catalogue's wrappers, which
// their categories own; the list never deletes them.

#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Backend;
class PaletteWrapper;

class PaletteRecentlyUsedModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")
  Q_PROPERTY(ObjectListModel* lastFourPalettesListModel READ lastFourPalettesListModel CONSTANT)

public:
  static constexpr int kMaxEntries = 4;

  // Loads from the root object's palette list and catalogue, which must be
  // built before; the root object is the parent.
  explicit PaletteRecentlyUsedModel(Backend* backend);
  // Loads from the palette list's names and the catalogue.
  PaletteRecentlyUsedModel(const QStringList& paletteNames, const ObjectListModel& categories,
                           QObject* parent = nullptr);

  ObjectListModel* lastFourPalettesListModel() { return &m_lastFour; }

  // Puts the palette first; one already listed moves, else the oldest
  // entries give way so that at most four remain.
  Q_INVOKABLE void addAsMostRecent(PaletteWrapper* pw);
  Q_INVOKABLE void saveToAppSettings();

private:
  void load(const QStringList& paletteNames, const ObjectListModel& categories);

  ObjectListModel m_lastFour{false};
};
