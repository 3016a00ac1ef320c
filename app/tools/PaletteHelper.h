#pragma once

// The palette catalogue of the palette chooser: categories that group the
// palettes by name. Least form: the grouping rules come with the palette
// chooser; until then no category is built.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ObjectListModel;

class PaletteCategory : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name CONSTANT)

public:
  explicit PaletteCategory(const QString& name, QObject* parent = nullptr) : QObject(parent), m_name(name) {}
  QString name() const { return m_name; }

private:
  QString m_name;
};

class PaletteHelper
{
public:
  // Fills the owning category list with the categories of the palettes.
  static void buildPaletteCategories(ObjectListModel& categories, const QStringList& paletteNames);
  // The categories' names in list order.
  static QStringList paletteCategoryNames(const ObjectListModel& categories);
};
