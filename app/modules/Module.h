#pragma once

// The common base of the analysis module models (image view, statistics,
// plots, metadata, source and record information, measurement functions,
// camera controller, monitor). A module belongs to one frame at a time, its
// QObject parent, and creates its own view lazily: the first read of `view`
// compiles the module's view file and hands it to its incubator, which
// finishes the item in the view engine's incubation time slices where the
// engine has an incubation controller (the Qt Quick tests' engines do) and
// at once where it has none (the program's: see docs/performance.md). The
// item then belongs to the view engine; the module keeps it alive through a
// script value until `destroyView`.

#include "qorir/rois/RoiModel.h"
#include "app/containers/ViewContainerModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/ModuleOptions.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/DocumentModel.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QString>

class Frame;
class Module;
Q_MOC_INCLUDE("app/containers/Frame.h")

// Finishes a module's view and reports back to the module.
class ViewIncubator : public QQmlIncubator
{
public:
  explicit ViewIncubator(Module* module) : QQmlIncubator(QQmlIncubator::Asynchronous), m_module(module) {}

  // The object being created, until the creation ends.
  QObject* created() const { return m_created; }

protected:
  void statusChanged(Status status) override;
  void setInitialState(QObject* object) override;

private:
  Module* const m_module;
  QPointer<QObject> m_created;
};

class Module : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(Frame* frame READ frame NOTIFY frameChanged)
  Q_PROPERTY(QString qmlSourceFile READ qmlUrl CONSTANT)
  Q_PROPERTY(ModuleKind::ModuleKindEnum kind READ kind CONSTANT)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString defaultName READ defaultName WRITE setDefaultName NOTIFY defaultNameChanged)
  Q_PROPERTY(QString sourceCameraIdentity READ sourceCameraIdentity WRITE setSourceCameraIdentity NOTIFY
                 sourceCameraIdentityChanged)
  Q_PROPERTY(qor::ir::DocumentModel* documentModelToBeAdded READ documentModelToBeAdded WRITE setDocumentModelToBeAdded
                 NOTIFY documentModelToBeAddedChanged)
  Q_PROPERTY(
      qor::ir::RoiModel* roiModelToBeAdded READ roiModelToBeAdded WRITE setRoiModelToBeAdded NOTIFY roiModelToBeAddedChanged)
  Q_PROPERTY(qor::ir::MeasurementFunctionModel* functionModelToBeAdded READ functionModelToBeAdded WRITE
                 setFunctionModelToBeAdded NOTIFY functionModelToBeAddedChanged)
  Q_PROPERTY(bool analysisOnlyAcceptsDocsAndNoRois READ analysisOnlyAcceptsDocsAndNoRois WRITE
                 setAnalysisOnlyAcceptsDocsAndNoRois NOTIFY analysisOnlyAcceptsDocsAndNoRoisChanged)
  Q_PROPERTY(bool roiAnalysisCanBeAdded READ roiAnalysisCanBeAdded WRITE setRoiAnalysisCanBeAdded NOTIFY
                 roiAnalysisCanBeAddedChanged)
  Q_PROPERTY(bool functionAnalysisCanBeAdded READ functionAnalysisCanBeAdded WRITE setFunctionAnalysisCanBeAdded NOTIFY
                 functionAnalysisCanBeAddedChanged)
  Q_PROPERTY(bool acceptsNothing READ acceptsNothing WRITE setAcceptsNothing NOTIFY acceptsNothingChanged)
  Q_PROPERTY(QString displayMessage READ displayMessage WRITE setDisplayMessage NOTIFY displayMessageChanged)
  Q_PROPERTY(bool notifyUserThatModuleWasAddedOrMoved READ notifyUserThatModuleWasAddedOrMoved WRITE
                 setNotifyUserThatModuleWasAddedOrMoved NOTIFY notifyUserThatModuleWasAddedOrMovedChanged)
  Q_PROPERTY(bool qmlLoaderDone READ qmlLoaderDone WRITE setQmlLoaderDone NOTIFY qmlLoaderDoneChanged)
  Q_PROPERTY(bool canRespondToHotkeys READ canRespondToHotkeys NOTIFY canRespondToHotkeysChanged)
  Q_PROPERTY(ModuleOptions* options READ options CONSTANT)
  Q_PROPERTY(TextSize::TextSizeEnum textSize READ textSize WRITE setTextSize NOTIFY textSizeChanged)
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
  Q_PROPERTY(bool viewLoading READ viewLoading NOTIFY viewLoadingChanged)
  Q_PROPERTY(unsigned int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
  Q_PROPERTY(unsigned int smallPixelSize READ smallPixelSize CONSTANT)
  Q_PROPERTY(unsigned int mediumPixelSize READ mediumPixelSize CONSTANT)
  Q_PROPERTY(unsigned int largePixelSize READ largePixelSize CONSTANT)
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModelToBeAdded NOTIFY documentModelToBeAddedChanged)

public:
  // The name and the default name are the file-name part of the text read
  // as a URL: the text after its last "/", or the whole text.
  Module(ModuleKind::ModuleKindEnum kind, const QString& name, Backend* backend);
  ~Module() override;

  int currentIndex() const override;
  // The view file of the module's kind.
  virtual QString qmlUrl() const = 0;
  // Starts the creation of the view in the view engine of the frame's
  // container; nothing outside a frame or while a creation runs.
  virtual void createView();
  // While the module waits for its frame: starts the creation of its view
  // in the view engine of `holder`'s window, unplaced (no visual parent, so
  // nothing shows or lays it out); the frame that takes the module then
  // shows the view made. Nothing when a view exists or is on its way.
  Q_INVOKABLE void makeViewAhead(QQuickItem* holder);
  // Destroys the view through the view engine, or cancels a creation that
  // is still running; the next read of `view` creates a new one.
  virtual void destroyView();
  // Ends a creation that is still running, quietly: what it made is never
  // shown. The owner that is about to delete the module calls it while the
  // whole module still stands, since finishing the view reads the derived
  // kinds' parts, and those are gone by the time the base destructor runs.
  void cancelViewCreation();
  // The document the module shows. Kinds that hold a document of their own
  // answer it; the others the document to be added.
  virtual qor::ir::DocumentModel* documentModel() const { return m_documentToBeAdded; }

  Frame* frame() const;
  // Makes the frame (or none) the module's parent; frameChanged on a change.
  void setFrame(Frame* frame);

  ModuleKind::ModuleKindEnum kind() const { return m_kind; }
  QString name() const { return m_name; }
  void setName(const QString& name);
  QString defaultName() const { return m_defaultName; }
  void setDefaultName(const QString& name);
  QString sourceCameraIdentity() const;
  void setSourceCameraIdentity(const QString& identity);
  qor::ir::DocumentModel* documentModelToBeAdded() const { return m_documentToBeAdded; }
  void setDocumentModelToBeAdded(qor::ir::DocumentModel* document);
  qor::ir::RoiModel* roiModelToBeAdded() const { return m_roiToBeAdded; }
  void setRoiModelToBeAdded(qor::ir::RoiModel* roi);
  qor::ir::MeasurementFunctionModel* functionModelToBeAdded() const { return m_functionToBeAdded; }
  void setFunctionModelToBeAdded(qor::ir::MeasurementFunctionModel* function);
  bool analysisOnlyAcceptsDocsAndNoRois() const { return m_analysisOnlyAcceptsDocsAndNoRois; }
  void setAnalysisOnlyAcceptsDocsAndNoRois(bool value);
  bool roiAnalysisCanBeAdded() const { return m_roiAnalysisCanBeAdded; }
  void setRoiAnalysisCanBeAdded(bool value);
  bool functionAnalysisCanBeAdded() const { return m_functionAnalysisCanBeAdded; }
  void setFunctionAnalysisCanBeAdded(bool value);
  bool acceptsNothing() const { return m_acceptsNothing; }
  void setAcceptsNothing(bool value);
  QString displayMessage() const { return m_displayMessage; }
  void setDisplayMessage(const QString& message);
  bool notifyUserThatModuleWasAddedOrMoved() const { return m_notifyUserThatModuleWasAddedOrMoved; }
  void setNotifyUserThatModuleWasAddedOrMoved(bool value);
  bool qmlLoaderDone() const { return m_qmlLoaderDone; }
  void setQmlLoaderDone(bool value);
  bool canRespondToHotkeys() const { return m_canRespondToHotkeys; }
  ModuleOptions* options() { return &m_options; }
  TextSize::TextSizeEnum textSize() const { return m_textSize; }
  void setTextSize(TextSize::TextSizeEnum size);
  // Starts the creation of the view when there is none and none is on its
  // way; null until the view is ready.
  QQuickItem* view();
  void setView(QQuickItem* item);
  bool viewLoading() const { return m_viewLoading; }
  unsigned int pixelSize() const { return m_pixelSize; }
  // The text size follows: 21 medium, 26 large, any other size small.
  void setPixelSize(unsigned int size);
  unsigned int smallPixelSize() const { return TextSize::kSmallPixelSize; }
  unsigned int mediumPixelSize() const { return TextSize::kMediumPixelSize; }
  unsigned int largePixelSize() const { return TextSize::kLargePixelSize; }
  // The pixel size of the text size, always signalled.
  void updatePixelSizeFromTextSize();

  // The file-name part of a text read as a URL.
  static QString fileNamePart(const QString& text);

  Q_INVOKABLE void sendSignalToFocusOnMe();
  Q_INVOKABLE void setFrameToActive();
  Q_INVOKABLE void requestClose();

Q_SIGNALS:
  void nameChanged();
  void defaultNameChanged();
  void frameLocationEnumChanged();
  void sourceCameraIdentityChanged();
  void documentModelToBeAddedChanged();
  void roiModelToBeAddedChanged();
  void functionModelToBeAddedChanged();
  void analysisOnlyAcceptsDocsAndNoRoisChanged();
  void roiAnalysisCanBeAddedChanged();
  void functionAnalysisCanBeAddedChanged();
  void acceptsNothingChanged();
  void displayMessageChanged();
  void notifyUserThatModuleWasAddedOrMovedChanged();
  void qmlLoaderDoneChanged();
  void canRespondToHotkeysChanged();
  void textSizeChanged();
  void focusOnMe();
  void viewChanged();
  void frameChanged();
  void viewLoadingChanged();
  void viewLoaded();
  void pixelSizeChanged();

protected:
  // The kinds that answer to hotkeys say so in their constructors.
  bool m_canRespondToHotkeys = false;

private:
  friend class ViewIncubator;

  void onIncubatorStatus(QQmlIncubator::Status status);
  void startViewCreation(QQmlEngine* engine);
  void setViewLoading(bool loading);
  void storeView(QQuickItem* item);
  // A creation that produced no view still ends: it counts as loaded, so
  // that nothing waits for it, and it is not tried again.
  void finishWithoutView();

  ModuleOptions m_options;
  TextSize::TextSizeEnum m_textSize = TextSize::SMALL;
  const ModuleKind::ModuleKindEnum m_kind;
  QString m_name;
  QString m_defaultName;
  QString m_sourceCameraIdentity;
  QPointer<qor::ir::DocumentModel> m_documentToBeAdded;
  QPointer<qor::ir::RoiModel> m_roiToBeAdded;
  QPointer<qor::ir::MeasurementFunctionModel> m_functionToBeAdded;
  bool m_analysisOnlyAcceptsDocsAndNoRois = false;
  bool m_roiAnalysisCanBeAdded = false;
  bool m_functionAnalysisCanBeAdded = false;
  bool m_acceptsNothing = false;
  QString m_displayMessage;
  bool m_notifyUserThatModuleWasAddedOrMoved = false;
  bool m_qmlLoaderDone = false;
  QPointer<QQuickItem> m_view;
  bool m_viewLoading = false;
  bool m_viewFailed = false;
  // While a creation cut short is finished only to be thrown away.
  bool m_discardingView = false;
  ViewIncubator m_incubator{this};
  unsigned int m_pixelSize = TextSize::kSmallPixelSize;
  QJSValue m_viewScript;
};

// A module that shows one document of its own (image view, record info,
// camera controller, monitor): its `documentModel` is that document, which
// becomes null when the document object goes.
class DocumentModuleModel : public Module
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)

public:
  DocumentModuleModel(ModuleKind::ModuleKindEnum kind, const QString& name, Backend* backend,
                      qor::ir::DocumentModel* document);

  qor::ir::DocumentModel* documentModel() const override { return m_document; }

Q_SIGNALS:
  void documentModelChanged();

protected:
  // Holds another document (or none); the caller signals the change.
  void setDocument(qor::ir::DocumentModel* document);

private:
  QPointer<qor::ir::DocumentModel> m_document;
};
