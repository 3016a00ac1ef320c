#pragma once

// One frame of a tab's layout and its modules, in the least form the
// arrangement needs: the module list, the selection and the frame's share of
// the layout.

#include "app/containers/ContainerListModels.h"
#include "app/containers/ViewContainerModel.h"

class Tab;

class Frame : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ModuleListModel* modules READ modules CONSTANT)
  Q_PROPERTY(
      int selectedModuleIndex READ selectedModuleIndex WRITE setSelectedModuleIndex NOTIFY selectedModuleIndexChanged)
  Q_PROPERTY(double percentageLayoutWidth READ percentageLayoutWidth WRITE setPercentageLayoutWidth NOTIFY
                 percentageLayoutWidthChanged)
  Q_PROPERTY(double percentageLayoutHeight READ percentageLayoutHeight WRITE setPercentageLayoutHeight NOTIFY
                 percentageLayoutHeightChanged)

public:
  Frame(Backend* backend, Tab* tab);

  ModuleListModel* modules() { return &m_modules; }
  const ModuleListModel* modules() const { return &m_modules; }
  Tab* tab() const;
  int selectedModuleIndex() const { return m_selectedModuleIndex; }
  void setSelectedModuleIndex(int index);
  double percentageLayoutWidth() const { return m_percentageLayoutWidth; }
  void setPercentageLayoutWidth(double value);
  double percentageLayoutHeight() const { return m_percentageLayoutHeight; }
  void setPercentageLayoutHeight(double value);
  int currentIndex() const override;

  // Every module leaves the frame and is deleted later; the selection
  // becomes -1 and the workspace is marked dirty.
  Q_INVOKABLE void deleteAllModules();

Q_SIGNALS:
  void selectedModuleIndexChanged();
  void percentageLayoutWidthChanged();
  void percentageLayoutHeightChanged();

private:
  ModuleListModel m_modules{true};
  int m_selectedModuleIndex = -1;
  double m_percentageLayoutWidth = 0.5;
  double m_percentageLayoutHeight = 0.5;
};
