#pragma once

// One top-level window: its normal geometry, screen name, visibility, header
// and footer flags, its tabs and the window view it creates on the
// application's view engine. Once the view exists the model follows it: the
// geometry and visibility the user gives the window flow back, and the model
// keeps the geometry the window returns to from maximized or full screen, so
// that the workspace file stores that one.

#include "app/containers/ContainerListModels.h"
#include "app/containers/ViewContainerModel.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QWindow>

#include <optional>

class Tab;
Q_MOC_INCLUDE("app/containers/Tab.h")

class WindowModel : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QQuickWindow* windowView READ windowView NOTIFY windowViewChanged)
  Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
  Q_PROPERTY(int windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowHeightChanged)
  Q_PROPERTY(int windowX READ windowX WRITE setWindowX NOTIFY windowXChanged)
  Q_PROPERTY(int windowY READ windowY WRITE setWindowY NOTIFY windowYChanged)
  Q_PROPERTY(QString windowScreen READ windowScreen WRITE setWindowScreen NOTIFY windowScreenChanged)
  Q_PROPERTY(bool isMaximized READ isMaximized WRITE setIsMaximized NOTIFY visibilityChanged)
  Q_PROPERTY(bool isFullScreen READ isFullScreen WRITE setIsFullScreen NOTIFY visibilityChanged)
  Q_PROPERTY(int minimumWindowWidth READ minimumWindowWidth CONSTANT)
  Q_PROPERTY(int minimumWindowHeight READ minimumWindowHeight CONSTANT)
  Q_PROPERTY(bool hasPosition READ hasPosition NOTIFY hasPositionChanged)
  Q_PROPERTY(bool windowHeader READ windowHeader WRITE setWindowHeader NOTIFY windowHeaderChanged)
  Q_PROPERTY(bool windowFooter READ windowFooter WRITE setWindowFooter NOTIFY windowFooterChanged)
  Q_PROPERTY(TabListModel* tabs READ tabs CONSTANT)
  Q_PROPERTY(int selectedTabIndex READ selectedTabIndex WRITE setSelectedTabIndex NOTIFY selectedTabIndexChanged)
  Q_PROPERTY(Tab* selectedTab READ selectedTab NOTIFY selectedTabIndexChanged)
  Q_PROPERTY(int tabIndexToHighlight READ tabIndexToHighlight NOTIFY tabIndexToHighlightChanged)
  Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
  Q_PROPERTY(QWindow::Visibility visibility READ visibility WRITE setVisibility NOTIFY visibilityChanged)

public:
  static constexpr int kMinimumWidth = 1200;
  static constexpr int kMinimumHeight = 800;
  // The view file of every top-level window.
  static constexpr char kViewUrl[] = "qrc:/qt/qml/com/zylo/Corvix/visualFramework/DynamicAppWindow.qml";
  // The view file createView() builds from, kViewUrl; tests point it at one
  // that cannot be built.
  static QUrl& ViewUrl();

  explicit WindowModel(Backend* backend, QObject* parent = nullptr);
  ~WindowModel() override;

  QQuickWindow* windowView() const { return m_windowView; }
  int windowWidth() const { return m_width; }
  void setWindowWidth(int width);
  int windowHeight() const { return m_height; }
  void setWindowHeight(int height);
  int windowX() const { return m_x.value_or(0); }
  void setWindowX(int x);
  int windowY() const { return m_y.value_or(0); }
  void setWindowY(int y);
  QString windowScreen() const { return m_screenName; }
  void setWindowScreen(const QString& name);
  bool isMaximized() const { return m_visibility == QWindow::Maximized; }
  void setIsMaximized(bool value);
  bool isFullScreen() const { return m_visibility == QWindow::FullScreen; }
  void setIsFullScreen(bool value);
  int minimumWindowWidth() const { return kMinimumWidth; }
  int minimumWindowHeight() const { return kMinimumHeight; }
  bool hasPosition() const { return m_x.has_value() && m_y.has_value(); }
  bool windowHeader() const { return m_header; }
  void setWindowHeader(bool value);
  bool windowFooter() const { return m_footer; }
  void setWindowFooter(bool value);
  TabListModel* tabs() { return &m_tabs; }
  const TabListModel* tabs() const { return &m_tabs; }
  int selectedTabIndex() const { return m_selectedTabIndex; }
  void setSelectedTabIndex(int index);
  Tab* selectedTab() const { return m_tabs.at(m_selectedTabIndex); }
  int tabIndexToHighlight() const { return m_tabIndexToHighlight; }
  void setTabIndexToHighlight(int index);
  bool isActive() const { return m_active; }
  void setIsActive(bool value);
  QWindow::Visibility visibility() const { return m_visibility; }
  void setVisibility(QWindow::Visibility visibility);
  int currentIndex() const override;

  // Builds the window view from kViewUrl with the initial properties
  // "backend", "corvixModel", "appSettingsModel", "windowModel" and the stored
  // geometry; null (and the application asked to quit) when it cannot.
  Q_INVOKABLE QQuickWindow* createView();
  // How many window views failed to load in this process. The program
  // ends on the first; a harness that runs its own event loop (the view
  // tests) reads this instead.
  static int ViewLoadFailures();
  // Appends a tab titled with the next free number and selects it.
  Q_INVOKABLE Tab* addTab();
  // Deletes the tab at the index with all its modules.
  Q_INVOKABLE void removeTab(int index);
  // Moves the tab at the index, with its frames and modules, to the end of
  // another window, where it is selected and titled with its number there.
  Q_INVOKABLE void moveTab(int index, WindowModel* destination);
  Q_INVOKABLE void bringToFront();
  Q_INVOKABLE void removeAllTabs();
  // Deletes the modules of every frame of every tab; the tabs stay.
  Q_INVOKABLE void deleteAllModules();
  // Applies the stored geometry, screen and visibility to the window view.
  Q_INVOKABLE void finishWindowSetup();
  // Hands the window view to the view engine for destruction (deferred).
  void destroyView();
  // Destroys the window view at once; for the root object's own end.
  void deleteViewNow();

Q_SIGNALS:
  void windowViewChanged();
  void windowWidthChanged();
  void windowHeightChanged();
  void windowXChanged();
  void windowYChanged();
  void hasPositionChanged();
  void windowScreenChanged();
  void windowHeaderChanged();
  void windowFooterChanged();
  void selectedTabIndexChanged();
  void tabIndexToHighlightChanged();
  void isActiveChanged();
  void visibilityChanged();

private:
  void setCoordinate(std::optional<int>& coordinate, int value, void (WindowModel::*changed)());
  void storeScreenName(const QString& name);
  void onViewDestroyed(QObject* view);
  QRect storedGeometry() const;
  // Run from the event queue after the window reported a change, so that
  // they see the whole of it.
  void syncGeometry();
  void syncVisibility();

  QPointer<QQuickWindow> m_windowView;
  QJSValue m_viewScript;
  int m_width = kMinimumWidth;
  int m_height = kMinimumHeight;
  std::optional<int> m_x;
  std::optional<int> m_y;
  QString m_screenName;
  // The stored geometry before the last geometry sync.
  std::optional<QRect> m_previousGeometry;
  bool m_header = true;
  bool m_footer = true;
  int m_selectedTabIndex = -1;
  int m_tabIndexToHighlight = -1;
  bool m_active = false;
  QWindow::Visibility m_visibility = QWindow::Windowed;
  TabListModel m_tabs{true};
};
