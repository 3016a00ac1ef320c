// The root object's camera members: each passes on to the one camera stack.

#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"

#include <QJSEngine>

// Ties the root object to the one camera stack and lets that stack be swapped at run time.
// attachCameraStack points the forwarded signals and the camera finder at the stack held in
// m_cameraStack; replaceCameraStack stores a new stack, runs it again and then announces the
// change. The other methods pass straight to the stack held at that moment, so one must be set
// before they are called.
void Backend::attachCameraStack()
{
  CameraStack* stack = m_cameraStack.get();
  // The unique_ptr owns the stack; without this the QML engine could claim the object and
  // garbage-collect it.
  QJSEngine::setObjectOwnership(stack, QJSEngine::CppOwnership);
  // A replaced stack lives on until its deferred deletion, and its signals must not reach the
  // views through this object.
  for (QMetaObject::Connection& connection : m_cameraStackConnections)
    disconnect(connection);
  m_cameraStackConnections[0] = connect(stack, &CameraStack::anyConnectedOrRecentCamerasAreDualChanged, this,
                                        &Backend::anyConnectedOrRecentCamerasAreDualChanged);
  m_cameraStackConnections[1] = connect(stack, &CameraStack::firstScanOfSessionHasOccurredChanged, this,
                                        &Backend::firstScanOfSessionHasOccurredChanged);
  m_cameraStackConnections[2] = connect(stack->connectedCameras(), &ObjectListModel::sizeChanged, this,
                                        &Backend::numConnectedCamerasChanged);
  m_corvixModel.setCameraFinder(stack);
}

void Backend::replaceCameraStack(std::unique_ptr<CameraStack> stack)
{
  // A null stack leaves the current one in place.
  if (!stack)
    return;
  std::unique_ptr<CameraStack> previous = std::move(m_cameraStack);
  m_cameraStack = std::move(stack);
  attachCameraStack();
  Q_EMIT cameraStackChanged();
  Q_EMIT anyConnectedOrRecentCamerasAreDualChanged();
  Q_EMIT firstScanOfSessionHasOccurredChanged();
  Q_EMIT numConnectedCamerasChanged();
  // The views have moved to the new lists; bindings still queued may read
  // the old ones until the next turn.
  previous.release()->deleteLater();
}

void Backend::updateConnectedCameraDurations()
{
  m_cameraStack->updateConnectedCameraDurations();
}

void Backend::connectToCamera(CameraOverviewModel* overview, CameraOverviewModel* visibleOverview)
{
  m_cameraStack->connectToCamera(overview, visibleOverview);
}

void Backend::removeAndForgetCameraOverview(CameraOverviewModel* overview)
{
  m_cameraStack->removeAndForgetCameraOverview(overview);
}

void Backend::forgetAllDisconnectedCameras()
{
  m_cameraStack->forgetAllDisconnectedCameras();
}

void Backend::connectToCustomCamera(CameraDescription* info, WindowModel* windowModel)
{
  m_cameraStack->connectToCustomCamera(info, windowModel);
}
