#include "WindowPictures.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/player/DocumentModel.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

CStartCommandLine::CStartCommandLine(const char* program, const QString& file)
    : m_program(program), m_file(QFile::encodeName(file))
{
  m_argv[0] = m_program.data();
  m_argv[1] = m_file.data();
}

ImageryViewModuleModel* WaitForPicture(Backend* backend)
{
  const WorkspaceProgressModel* progress = backend->workspace()->progressModel();
  if (!QTest::qWaitFor([progress] { return progress->doneCreatingAnalysisModules(); }, 60000))
    return nullptr;
  Frame* frame = backend->getFrame(0, 0, 0);
  auto* view = frame ? qobject_cast<ImageryViewModuleModel*>(frame->selectedModule()) : nullptr;
  qor::ir::DocumentModel* document = view ? view->documentModel() : nullptr;
  if (!document || !QTest::qWaitFor([document] { return !document->image().isNull(); }, 30000))
    return nullptr;
  // The picture reaches the screen with the next frames.
  QTest::qWait(400);
  return view;
}

QImage GrabWindow(WindowModel* window)
{
  QQuickWindow* view = window ? window->windowView() : nullptr;
  if (!view || !QTest::qWaitForWindowExposed(view))
    return {};
  return view->grabWindow();
}

bool Shot(WindowModel* window, const QString& path)
{
  const QImage image = GrabWindow(window);
  std::printf("%s: %d x %d\n", qUtf8Printable(QDir(path).dirName()), image.width(), image.height());
  return !image.isNull() && image.save(path, "PNG");
}
