#pragma once

// The isotherms of one image view's document: the names of its isotherm
// ROIs, the selected one (made the document's active ROI and followed back
// from it), its limits as positions on the colour bar's scale, the fields of
// the isotherm about to be added, and the colour-bar buttons laid out in at
// most three columns (IsothermButtonLayout). The isotherms themselves are
// the document's ROIs. A selected name that no ROI carries any more reads as
// nothing selected. Without a document (a view-engine instance) every list
// is empty and every operation does nothing.

#include "app/tools/GlobalRoiModel.h"
#include "app/tools/ToolDocumentInterfaces.h"
#include "qorui/lists/ObjectListModel.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class IsothermsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool popupVisible READ popupVisible WRITE setPopupVisible NOTIFY popupVisibleChanged)
  Q_PROPERTY(QStringList isothermStringList READ isothermStringList NOTIFY isothermStringListChanged)
  Q_PROPERTY(int selectedIsothermIndex READ selectedIsothermIndex WRITE setSelectedIsothermIndex NOTIFY
                 selectedIsothermIndexChanged)
  Q_PROPERTY(qor::ir::RoiModel* selectedIsotherm READ selectedIsotherm NOTIFY selectedIsothermIndexChanged)
  Q_PROPERTY(QStringList isothermTypeStringList READ isothermTypeStringList CONSTANT)
  Q_PROPERTY(ObjectListModel* colorBarIsoButtonColumns READ colorBarIsoButtonColumns CONSTANT)
  Q_PROPERTY(bool tooManyIsothermsToDisplayAll READ tooManyIsothermsToDisplayAll NOTIFY
                 tooManyIsothermsToDisplayAllChanged)
  Q_PROPERTY(unsigned int doubleBoundLowerIndex READ doubleBoundLowerIndex WRITE setDoubleBoundLowerIndex NOTIFY
                 selectedIsothermTypeChanged)
  Q_PROPERTY(unsigned int doubleBoundUpperIndex READ doubleBoundUpperIndex WRITE setDoubleBoundUpperIndex NOTIFY
                 selectedIsothermTypeChanged)
  Q_PROPERTY(unsigned int singleBoundIndex READ singleBoundIndex WRITE setSingleBoundIndex NOTIFY
                 selectedIsothermTypeChanged)
  Q_PROPERTY(GlobalRoiModel* globalRoiModel READ globalRoiModel CONSTANT)
  Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY newNameChanged)
  Q_PROPERTY(int selectedNewIsothermTypeIndex READ selectedNewIsothermTypeIndex WRITE setSelectedNewIsothermTypeIndex
                 NOTIFY selectedNewIsothermTypeIndexChanged)
  Q_PROPERTY(double newMinimum READ newMinimum WRITE setNewMinimum NOTIFY newMinimumChanged)
  Q_PROPERTY(double newMaximum READ newMaximum WRITE setNewMaximum NOTIFY newMaximumChanged)
  Q_PROPERTY(bool usePaletteIndex READ usePaletteIndex WRITE setUsePaletteIndex NOTIFY usePaletteIndexChanged)
  Q_PROPERTY(int paletteIndex READ paletteIndex WRITE setPaletteIndex NOTIFY paletteIndexChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
  explicit IsothermsModel(QObject* parent = nullptr) : IsothermsModel(nullptr, parent) {}
  IsothermsModel(ToolDocument* document, QObject* parent);

  bool popupVisible() const { return m_popupVisible; }
  void setPopupVisible(bool value);
  QStringList isothermStringList() const { return m_names; }
  int selectedIsothermIndex() const { return m_selectedIndex; }
  void setSelectedIsothermIndex(int index);
  // The selected isotherm, as the tool seam the model works through; the
  // views read the library ROI behind it as `selectedIsotherm`.
  ToolRoi* selectedToolIsotherm() const;
  QStringList isothermTypeStringList() const { return m_typeNames; }
  ObjectListModel* colorBarIsoButtonColumns() { return &m_columns; }
  bool tooManyIsothermsToDisplayAll() const { return m_tooMany; }
  unsigned int doubleBoundLowerIndex() const;
  void setDoubleBoundLowerIndex(unsigned int index);
  unsigned int doubleBoundUpperIndex() const;
  void setDoubleBoundUpperIndex(unsigned int index);
  unsigned int singleBoundIndex() const;
  void setSingleBoundIndex(unsigned int index);
  GlobalRoiModel* globalRoiModel() const { return m_globalRoiModel; }
  QString newName() const { return m_newName; }
  void setNewName(const QString& value);
  int selectedNewIsothermTypeIndex() const { return m_newType; }
  void setSelectedNewIsothermTypeIndex(int value);
  double newMinimum() const { return m_newMinimum; }
  void setNewMinimum(double value);
  double newMaximum() const { return m_newMaximum; }
  void setNewMaximum(double value);
  bool usePaletteIndex() const { return m_usePaletteIndex; }
  void setUsePaletteIndex(bool value);
  int paletteIndex() const { return m_paletteIndex; }
  void setPaletteIndex(int value);
  QColor color() const { return m_color; }
  void setColor(const QColor& value);

  Q_INVOKABLE void recalcColorBarIsoButtonColumns();
  Q_INVOKABLE void prepareForTheUserToEnterNewIsotherm();
  Q_INVOKABLE void addIsotherm();
  Q_INVOKABLE void deleteSelectedIsotherm();
  Q_INVOKABLE void updateActiveRoiWithSelected();
  Q_INVOKABLE void setSelectedByIsothermName(const QString& name, bool showPopupAfterSelection);

public Q_SLOTS:
  void rebuildIsothermStringList();
  void autoSelectIsothermFromDocumentActiveRoi();

Q_SIGNALS:
  void popupVisibleChanged();
  void isothermStringListChanged();
  void selectedIsothermIndexChanged();
  void tooManyIsothermsToDisplayAllChanged();
  void newNameChanged();
  void selectedNewIsothermTypeIndexChanged();
  void newMinimumChanged();
  void newMaximumChanged();
  void usePaletteIndexChanged();
  void paletteIndexChanged();
  void colorChanged();
  // The selected isotherm, its kind or limits, or the colour scale changed.
  void selectedIsothermTypeChanged();

private:
  // The views' `selectedIsotherm` (null for a fake ROI).
  qor::ir::RoiModel* selectedIsotherm() const;
  ToolRoiList* roiList() const;
  ToolImageEnhancement* enhancement() const;
  bool indexInList() const { return m_selectedIndex >= 0 && m_selectedIndex < m_names.size(); }
  unsigned int scaleIndex(double value) const;
  // Writes scaleValues[index] through the setter when the selection has an
  // ROI and the index lies on the scale.
  void setSelectedLimit(unsigned int index, void (ToolRoi::*setter)(double));
  void disconnectForwarding();
  void connectForwarding(ToolRoi* roi);

  QPointer<ToolDocument> m_document;
  bool m_popupVisible = false;
  QStringList m_names;
  int m_selectedIndex = -1;
  QStringList m_typeNames;
  OwningObjectListModel m_columns;
  bool m_tooMany = false;
  GlobalRoiModel* m_globalRoiModel = nullptr;
  QString m_newName;
  int m_newType = ToolRoi::kIsoInterval;
  double m_newMinimum = 0;
  double m_newMaximum = 0;
  bool m_usePaletteIndex = false;
  int m_paletteIndex = 0;
  QColor m_color;
  bool m_selectNewestOnRebuild = false;
  // The one ROI whose isothermChanged is forwarded, with its connection.
  QPointer<ToolRoi> m_forwarded;
  QMetaObject::Connection m_forwarding;
};
