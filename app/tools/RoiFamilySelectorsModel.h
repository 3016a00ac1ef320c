#pragma once

// The drawing mode last chosen in each family of ROI tools of the ROI
// toolbars (cursors, lines, round shapes, polygons). One per root object,
// shared by every window; not kept across starts. The modes are the ROI image
// view's mode codes; which mode belongs to which family is the views' affair,
// so any value is stored as given.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class RoiFamilySelectorsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int cursorFamilySelectedRoiType READ cursorFamilySelectedRoiType WRITE setCursorFamilySelectedRoiType
                 NOTIFY cursorFamilySelectedRoiTypeChanged)
  Q_PROPERTY(int lineFamilySelectedRoiType READ lineFamilySelectedRoiType WRITE setLineFamilySelectedRoiType NOTIFY
                 lineFamilySelectedRoiTypeChanged)
  Q_PROPERTY(int roundFamilySelectedRoiType READ roundFamilySelectedRoiType WRITE setRoundFamilySelectedRoiType
                 NOTIFY roundFamilySelectedRoiTypeChanged)
  Q_PROPERTY(int polygonFamilySelectedRoiType READ polygonFamilySelectedRoiType WRITE
                 setPolygonFamilySelectedRoiType NOTIFY polygonFamilySelectedRoiTypeChanged)

public:
  enum RoiFamilyEnum
  {
    ROI_CURSOR_FAMILY = 0,
    ROI_LINE_FAMILY = 1,
    ROI_ROUND_FAMILY = 2,
    ROI_POLYGON_FAMILY = 3,
  };
  Q_ENUM(RoiFamilyEnum)

  // The ROI image view's modes the families start with.
  static constexpr int kAddRect = 1;
  static constexpr int kAddEllipse = 2;
  static constexpr int kAddLine = 3;
  static constexpr int kAddCursor = 4;

  explicit RoiFamilySelectorsModel(QObject* parent = nullptr) : QObject(parent) {}

  int cursorFamilySelectedRoiType() const { return m_cursor; }
  void setCursorFamilySelectedRoiType(int mode);
  int lineFamilySelectedRoiType() const { return m_line; }
  void setLineFamilySelectedRoiType(int mode);
  int roundFamilySelectedRoiType() const { return m_round; }
  void setRoundFamilySelectedRoiType(int mode);
  int polygonFamilySelectedRoiType() const { return m_polygon; }
  void setPolygonFamilySelectedRoiType(int mode);

Q_SIGNALS:
  void cursorFamilySelectedRoiTypeChanged();
  void lineFamilySelectedRoiTypeChanged();
  void roundFamilySelectedRoiTypeChanged();
  void polygonFamilySelectedRoiTypeChanged();

private:
  int m_cursor = kAddCursor;
  int m_line = kAddLine;
  int m_round = kAddEllipse;
  int m_polygon = kAddRect;
};
