#pragma once

// The least forms of the document library's temporal-plot and line-profile
// plot items: only the enumerations the module options are written in. The
// document library replaces them with its own.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TemporalPlotItemModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  enum ESTAT
  {
    STAT_MIN = 0,
    STAT_MAX = 1,
    STAT_MEAN = 2,
    STAT_SUM = 3,
  };
  Q_ENUM(ESTAT)

  enum EALIGN
  {
    ALIGN_FRAME = 0,
    ALIGN_REL_TIME = 1,
    ALIGN_ABS_TIME = 2,
  };
  Q_ENUM(EALIGN)

  enum EAXIS_UNIT
  {
    AXIS_FRAME = 0,
    AXIS_REL_TIME = 1,
    AXIS_ABS_TIME = 2,
  };
  Q_ENUM(EAXIS_UNIT)

  explicit TemporalPlotItemModel(QObject* parent = nullptr) : QObject(parent) {}
};

class LineProfileItemModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  enum ETHICK_PROFILE_TYPE
  {
    TYPE_HORZ = 0,
    TYPE_VERT = 1,
  };
  Q_ENUM(ETHICK_PROFILE_TYPE)

  enum ETHICK_PROFILE_STAT
  {
    STAT_MIN = 0,
    STAT_MAX = 1,
    STAT_MEAN = 2,
    STAT_SUM = 3,
    STAT_STD_DEV = 4,
  };
  Q_ENUM(ETHICK_PROFILE_STAT)

  explicit LineProfileItemModel(QObject* parent = nullptr) : QObject(parent) {}
};
