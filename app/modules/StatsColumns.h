#pragma once

// The thirteen value columns of the statistics table, described once: each
// column's show flag on the module model, the key a workspace stores it by,
// the views' width property and its base width, the object names of its
// title and its cells, the display precision field of its values, its title
// and its switch texts in the columns dialog. The module model, the
// workspace, the table's header and rows and the columns dialog all read
// this table; the views reach it through the singleton below.
//
// The table lists the columns in display order, left to right. The module
// model, the workspace and the dialog's writes walk them in the model's own
// order, which puts Center before Minimum and Maximum.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <cstddef>

class StatsModuleModel;

struct SStatsColumn
{
  // Stored in a workspace's list of shown columns.
  const char* key;
  // The module model's show flag, and its accessors.
  const char* flag;
  bool (StatsModuleModel::*shown)() const;
  void (StatsModuleModel::*setShown)(bool);
  // The width property the statistics module hands the table, the base it
  // multiplies by the text size's factor.
  const char* widthProperty;
  int baseWidth;
  // Object names of the title cell and of each row's value cell.
  const char* headerName;
  const char* cellName;
  // The AppSettingsPrecisionModel field of the values; -1 for the pixel
  // count, which is shown as a plain integer.
  int precisionField;
  // The title over the column, and whether it is laid out as rich text.
  const char* title;
  bool richTitle;
  // The columns dialog's switch label and its note, null where none.
  const char* label;
  const char* subLabel;
};

class StatsColumns : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // One map per column, display order: the fields above (texts translated)
  // less the accessors, and `switchName`, the dialog's switch.
  Q_PROPERTY(QVariantList columns READ columnMaps CONSTANT)
  // The show flags in the model's order.
  Q_PROPERTY(QStringList flagsInModelOrder READ flagsInModelOrder CONSTANT)

public:
  static constexpr std::size_t kCount = 13;

  using QObject::QObject;

  static const std::array<SStatsColumn, kCount>& all();
  static const std::array<const SStatsColumn*, kCount>& inModelOrder();

  QVariantList columnMaps() const;
  QStringList flagsInModelOrder() const;
};
