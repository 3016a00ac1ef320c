#pragma once

// The vocabulary the module models, frames and workspace share: the kinds
// of module (their codes are stored in workspace files), the sides on which
// a frame split places a module, and the text sizes of a module. Each
// enumeration has a class of its own so that views name the values through
// it (ModuleKind.STATS).

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModuleKind : public QObject
{
  Q_OBJECT
  QML_ELEMENT

public:
  enum ModuleKindEnum
  {
    EMPTY_TEST = 0,
    IMAGERY_VIEW = 1,
    METADATA = 2,
    STATS = 3,
    TEMPORAL_PLOT = 4,
    LINE_PROFILE_PLOT = 5,
    SOURCE_INFO = 6,
    RECORD_INFO = 7,
    MEASUREMENT_FUNCTIONS = 8,
    CAMERA_CONTROLLER = 9,
    MONITOR = 10,
    HISTOGRAM_PLOT = 11,
  };
  Q_ENUM(ModuleKindEnum)

  explicit ModuleKind(QObject* parent = nullptr) : QObject(parent) {}
};

class PlacementDirection : public QObject
{
  Q_OBJECT
  QML_ELEMENT

public:
  enum PlacementDirectionEnum
  {
    PLACE_ON_TOP = 0,
    PLACE_ON_BOTTOM = 1,
    PLACE_ON_LEFT = 2,
    PLACE_ON_RIGHT = 3,
  };
  Q_ENUM(PlacementDirectionEnum)

  explicit PlacementDirection(QObject* parent = nullptr) : QObject(parent) {}
};

class TextSize : public QObject
{
  Q_OBJECT
  QML_ELEMENT

public:
  enum TextSizeEnum
  {
    SMALL = 0,
    MEDIUM = 1,
    LARGE = 2,
  };
  Q_ENUM(TextSizeEnum)

  explicit TextSize(QObject* parent = nullptr) : QObject(parent) {}

  static constexpr unsigned kSmallPixelSize = 16;
  static constexpr unsigned kMediumPixelSize = 21;
  static constexpr unsigned kLargePixelSize = 26;
};
