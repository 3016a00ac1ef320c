#pragma once

// The most recently used palettes, kept in the settings array
// "recentlyUsedPalettes" (entry key "internalName"). Least form: the stored
// names, loaded at construction and written back unchanged.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class PaletteRecentlyUsedModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")

public:
  // The parent is the root object.
  explicit PaletteRecentlyUsedModel(QObject* parent);

  QStringList names() const { return m_names; }
  void saveToAppSettings() const;

private:
  QStringList m_names;
};
