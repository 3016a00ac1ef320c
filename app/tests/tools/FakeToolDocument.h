/*
 * Lets the tool models run without a real document, camera or file. Setters that have a signal
 * store the new value first and emit afterwards, so a listener called from the signal already
 * reads the new state. FakeDocument holds its parts by value and hands out plain pointers to them,
 * so it has to outlive the models built on it. Field-of-view requests are the one asynchronous
 * path: postSetFov queues the request on the worker's thread, and the result comes back as a
 * queued call. A test therefore calls waitForPosted and then processes events before reading the
 * outcome.
 */
#pragma once

// Fakes of the narrow document interfaces of the tool models: ROIs with
// settable statistics and limits, an ROI list that owns them, a colour scale
// of the 257 values 0 .. 256, a file player, a field-of-view model and a
// document whose field-of-view requests go to a fake worker on a thread of
// its own, which records every request and answers as the document's worker
// does: through the field-of-view model, back on the interface thread.

#include "app/tools/ToolDocumentInterfaces.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <vector>

// The setters do not compare with the old value, so writing an equal one is announced as well, and
// limits are stored unchecked, even a minimum above the maximum.
class FakeRoi : public ToolRoi
{
public:
  FakeRoi(const QString& name, int type, QObject* parent = nullptr) : ToolRoi(parent), m_name(name), m_type(type) {}

  QString name() const override { return m_name; }
  void setName(const QString& name) override
  {
    m_name = name;
    Q_EMIT nameChanged();
  }
  int type() const override { return m_type; }
  int isothermType() const override { return m_kind; }
  double isothermMin() const override { return m_min; }
  double isothermMax() const override { return m_max; }
  void setIsothermMin(double value) override
  {
    m_min = value;
    Q_EMIT isothermChanged();
  }
  void setIsothermMax(double value) override
  {
    m_max = value;
    Q_EMIT isothermChanged();
  }
  QSize boundsSize() const override { return m_bounds; }
  SStats stats() const override { return m_stats; }

  // Changes kind and both limits under a single signal. Listeners never see a half-changed
  // isotherm, and a test counting reactions gets one per call.
  void setIsotherm(int kind, double minimum, double maximum)
  {
    m_kind = kind;
    m_min = minimum;
    m_max = maximum;
    Q_EMIT isothermChanged();
  }
  void setBounds(QSize bounds)
  {
    m_bounds = bounds;
    Q_EMIT pointsChanged();
  }
  void setStats(const SStats& stats)
  {
    m_stats = stats;
    Q_EMIT statsChanged();
  }

private:
  QString m_name;
  int m_type;
  int m_kind = kIsoInterval;
  double m_min = 0;
  double m_max = 0;
  QSize m_bounds{0, 0};
  SStats m_stats;
};

class FakeRoiList : public ToolRoiList
{
public:
  using ToolRoiList::ToolRoiList;

  QList<ToolRoi*> rois() const override { return m_rois; }
  ToolRoi* activeRoi() const override { return m_active; }
  // Setting the ROI that is already active is silent, which ends the loop when a model answers
  // activeRoiChanged by setting the same ROI again.
  void setActiveRoi(ToolRoi* roi) override
  {
    if (m_active == roi)
      return;
    m_active = roi;
    Q_EMIT activeRoiChanged();
  }
  void removeRoi(ToolRoi* roi) override
  {
    // An ROI that is not in the list, null included, is neither announced nor deleted.
    if (!m_rois.removeOne(roi))
      return;
    // The active ROI is cleared before roisChanged, and the object is deleted last. Listeners to
    // either signal can thus still drop their pointers and connections while the ROI exists,
    // although the list no longer contains it.
    if (m_active == roi)
      setActiveRoi(nullptr);
    Q_EMIT roisChanged();
    delete roi;
  }
  // The number follows the count of all ROIs, isotherms or not: with two in the list the name is
  // Iso3.
  QString newName(int /*type*/) const override { return QStringLiteral("Iso%1").arg(m_rois.size() + 1); }
  // With two ROIs this gives 5, unlike both the count and the number in the new name, so a model
  // that mixes them up is noticed.
  int nextPaletteIndex() const override { return static_cast<int>(m_rois.size()) + 3; }
  ToolRoi* createIsothermRoi(const QString& name, int kind, double minimum, double maximum, bool usePaletteIndex,
                             int paletteIndex, const QColor& color) override
  {
    // The fake ROI has no colour of its own, so the colour arguments are kept here for the test to
    // read.
    lastCreate = {usePaletteIndex, paletteIndex, color};
    auto* roi = new FakeRoi(name, ToolRoi::kIsotherm);
    // The limits are set before the ROI joins the list, since add emits roisChanged at once and
    // listeners read them then.
    roi->setIsotherm(kind, minimum, maximum);
    add(roi);
    return roi;
  }
  QList<QColor> palette() const override { return m_palette; }

  // The list becomes the ROI's QObject parent and deletes it at the latest in its own destructor.
  // Directly connected models have reacted by the time this returns.
  FakeRoi* add(FakeRoi* roi)
  {
    roi->setParent(this);
    m_rois.append(roi);
    Q_EMIT roisChanged();
    return roi;
  }
  FakeRoi* add(const QString& name, int type) { return add(new FakeRoi(name, type)); }
  FakeRoi* addIsotherm(const QString& name, int kind, double minimum, double maximum)
  {
    auto* roi = new FakeRoi(name, ToolRoi::kIsotherm);
    roi->setIsotherm(kind, minimum, maximum);
    return add(roi);
  }
  // Sends no signal; a model sees the new palette the next time it reads it.
  void setPalette(const QList<QColor>& palette) { m_palette = palette; }

  struct SCreate
  {
    bool usePaletteIndex = false;
    int paletteIndex = 0;
    QColor color;
  } lastCreate;

private:
  QList<ToolRoi*> m_rois;
  ToolRoi* m_active = nullptr;
  QList<QColor> m_palette;
};

// Scale index i stands for the value i.
class FakeEnhancement : public ToolImageEnhancement
{
public:
  using ToolImageEnhancement::ToolImageEnhancement;

  QList<double> scaleValues() const override
  {
    QList<double> values;
    for (int i = 0; i <= 256; ++i)
      values += i;
    return values;
  }
  unsigned int findNearestScaleValueIndex(double value) const override
  {
    // Written as a negation so that NaN is caught too: it fails every comparison, and would
    // otherwise reach lround, which has no defined result for it. Other values round to the
    // nearest index, halves upwards, and stop at the end: 12.5 gives 13 and 300 gives 256.
    if (!(value > 0))
      return 0;
    return static_cast<unsigned int>(std::lround(std::min(value, 256.0)));
  }
  double levelAndSpanMin() const override { return 12.5; }
  double levelAndSpanMax() const override { return 40.0; }
  // The values stay the same; only the announcement is needed to make a model recompute its
  // indexes.
  void changeScale() { Q_EMIT scaleChanged(); }
};

class FakeFilePlayer : public ToolFilePlayer
{
public:
  using ToolFilePlayer::ToolFilePlayer;

  bool opened() const override { return m_opened; }
  bool hasMultipleFrames() const override { return m_multipleFrames; }
  void open(bool multipleFrames)
  {
    m_multipleFrames = multipleFrames;
    m_opened = true;
    Q_EMIT openedChanged();
  }

private:
  bool m_opened = false;
  bool m_multipleFrames = false;
};

class FakeFovModel : public ToolFovModel
{
public:
  // The whole field of view as one plain value, so it can be copied to the worker's thread and
  // back without both threads touching the model.
  struct SState
  {
    bool valid = false;
    double ihFov = 0;
    double ivFov = 0;
    bool autoFovValid = false;
    bool useAutoFov = false;
    double autoIhFov = 0;
    double autoIvFov = 0;
  };

  using ToolFovModel::ToolFovModel;

  bool valid() const override { return state.valid; }
  double ihFov() const override { return state.ihFov; }
  double ivFov() const override { return state.ivFov; }
  bool autoFovValid() const override { return state.autoFovValid; }
  bool useAutoFov() const override { return state.useAutoFov; }
  double autoIhFov() const override { return state.autoIhFov; }
  double autoIvFov() const override { return state.autoIvFov; }
  void update(const SState& newState)
  {
    // Only ever changed on the interface thread.
    Q_ASSERT(QThread::currentThread() == thread());
    state = newState;
    Q_EMIT modelChanged();
  }

  // Open to the tests, which can prepare a starting state without a signal; update is the way that
  // announces.
  SState state;
};

struct SFovRequest
{
  bool valid;
  double ihFov;
  double ivFov;
  bool useAutoFov;
  bool save;
};

// The document's worker: applies each request to the field of view as the
// worker does and hands the outcome back to the interface thread.
class FakeFovWorker : public QObject
{
public:
  // The object moves to its own thread, so calls queued to it run in that thread's event loop. It
  // is built without a parent, because Qt refuses to move an object that has one.
  FakeFovWorker() { m_thread.start(); moveToThread(&m_thread); }
  // The thread has to be finished before m_thread is destroyed, as destroying a running QThread
  // aborts the program. Requests still queued are not waited for here.
  ~FakeFovWorker() override
  {
    m_thread.quit();
    m_thread.wait();
  }

  void post(const qor::reduce::CFOVReduceObject& fov, bool save, FakeFovModel* model)
  {
    const SFovRequest request{fov.valid, fov.ihfov, fov.ivfov, fov.autoUse, save};
    // The state is copied on the calling thread at the time of posting, so the worker never reads
    // the model. Two requests posted in a row both start from the state before the first; as each
    // outcome sets the angles, useAutoFov and valid anew, only the automatic values carry over.
    const FakeFovModel::SState before = model->state;
    QMetaObject::invokeMethod(this, [this, request, before, model] {
      Q_ASSERT(QThread::currentThread() == &m_thread);
      {
        // The lock covers just the append, because the interface thread may be copying the list in
        // requests at the same moment.
        QMutexLocker lock(&m_mutex);
        m_requests.push_back(request);
      }
      FakeFovModel::SState after = before;
      if (request.valid && !request.useAutoFov) {
        after.ihFov = request.ihFov;
        after.ivFov = request.ivFov;
        after.useAutoFov = false;
        after.valid = true;
      } else if (request.valid) {
        // The angles in the request are ignored here: with automatic angles of 20 and 15 the
        // result is 20 and 15, whatever was sent.
        after.ihFov = before.autoIhFov;
        after.ivFov = before.autoIvFov;
        after.useAutoFov = true;
        after.valid = true;
      } else {
        // An invalid request clears the field of view in use but leaves the automatic values, so a
        // later request can still turn them on.
        after.ihFov = after.ivFov = 0;
        after.useAutoFov = false;
        after.valid = false;
      }
      // The model is the context object: the call runs on the model's thread, as update asserts,
      // and Qt drops it if the model is destroyed first.
      QMetaObject::invokeMethod(model, [model, after] { model->update(after); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
  }

  std::vector<SFovRequest> requests() const
  {
    QMutexLocker lock(&m_mutex);
    return m_requests;
  }

  // Returns once the worker's thread has run everything posted before the
  // call; the outcomes it handed back are queued for the interface thread
  // by then.
  void waitForPosted() const
  {
    // Queued calls run in order, so the empty one finishes after all those posted before it.
    // Calling this on the worker's own thread would deadlock. The cast is needed because
    // invokeMethod takes a non-const object.
    QMetaObject::invokeMethod(const_cast<FakeFovWorker*>(this), [] {}, Qt::BlockingQueuedConnection);
  }

private:
  QThread m_thread;
  mutable QMutex m_mutex;
  std::vector<SFovRequest> m_requests;
};

class FakeDocument : public ToolDocument
{
public:
  explicit FakeDocument(const QString& name = QStringLiteral("doc"), QObject* parent = nullptr)
      : ToolDocument(parent), m_name(name)
  {
  }

  QString name() const override { return m_name; }
  int unit() const override { return m_unit; }
  int tempType() const override { return m_tempType; }
  bool isFile() const override { return true; }
  ToolFilePlayer* filePlayer() const override { return &m_player; }
  ToolRoiList* roiList() const override { return &m_rois; }
  ToolImageEnhancement* imageEnhancement() const override { return &m_scale; }
  ToolFovModel* fovModel() const override { return &m_fov; }
  void postSetFov(const qor::reduce::CFOVReduceObject& fov, bool save) override { m_worker.post(fov, save, &m_fov); }

  void rename(const QString& name)
  {
    m_name = name;
    Q_EMIT nameChanged();
  }
  // Calling this with a unit alone also sets the temperature type back to 0; both change under one
  // signal.
  void setUnit(int unit, int tempType = 0)
  {
    m_unit = unit;
    m_tempType = tempType;
    Q_EMIT unitChanged();
  }

  FakeRoiList& rois() { return m_rois; }
  FakeEnhancement& scale() { return m_scale; }
  FakeFilePlayer& player() { return m_player; }
  FakeFovModel& fov() { return m_fov; }
  const FakeFovWorker& worker() const { return m_worker; }

private:
  QString m_name;
  int m_unit = 0;
  int m_tempType = 0;
  // The parts are mutable because the const getters of the interface return non-const pointers to
  // them.
  mutable FakeFilePlayer m_player;
  mutable FakeRoiList m_rois;
  mutable FakeEnhancement m_scale;
  mutable FakeFovModel m_fov;
  // Declared last and so destroyed first: its thread has ended before m_fov goes, and no request
  // can then reach a field-of-view model that no longer exists.
  FakeFovWorker m_worker;
};
