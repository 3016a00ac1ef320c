// The worker's side of the image alignment: the start, apply, cancel and
// clear requests of the alignment model, over the document's reduce-object
// set, its streams and its pictures. The computing parts are the free
// bodies of qorir/alignment/ (AlignmentOperations.h).

#include "qorir/worker/DocumentModelWorker.h"

#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "qorir/alignment/AlignmentOperations.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <mutex>
#include <shared_mutex>

using namespace qor;
using reduce::CImageAlignmentReduceObject;

namespace {

QSize StreamSize(const std::shared_ptr<file::IImagerFile>& recording, uint16_t stream)
{
  if (!recording)
    return QSize(0, 0);
  file::IImagerFileStream* s = recording->GetStream(stream);
  return s != nullptr ? QSize(int(s->GetWidth()), int(s->GetHeight())) : QSize(0, 0);
}

} // namespace

ir::AlignRefreshData DocumentModelWorker::ImageAlignmentStart()
{
  QSize irSize;
  QSize visSize;
  std::shared_ptr<const CImageAlignmentReduceObject> stored;
  try {
    ir::CDocumentSource& source = GetSource();
    irSize = StreamSize(source.GetImagerFile(), source.GetStreamIndex());
    visSize = StreamSize(source.GetVisibleImagerFile(), source.GetVisibleStreamIndex());
    if (visSize.isEmpty()) {
      const TypedImageView visible = m_pipeline.GetVisibleImageView();
      visSize = QSize(int(std::min<uint64_t>(visible.width, INT32_MAX)), int(std::min<uint64_t>(visible.height, INT32_MAX)));
    }
    std::shared_lock lock(m_reduceObjectsLock);
    stored = GetReduceObjects().GetImageAlignment(-1, false);
  } catch (const std::exception&) {
    stored.reset();
  }
  // The body clones what it keeps, so the document's object is read only
  // here on its own thread.
  return ir::startAlignmentBody(stored, irSize, visSize);
}

ir::SAlignApplyResult DocumentModelWorker::ImageAlignmentApply(std::shared_ptr<const CImageAlignmentReduceObject> record,
                                                               double distance, bool save)
{
  ir::SAlignApplyResult result;
  if (!record)
    return result;
  std::shared_ptr<CImageAlignmentReduceObject> object;
  try {
    {
      std::unique_lock lock(m_reduceObjectsLock);
      reduce::CReduceObjectSet& set = GetReduceObjects();
      const bool existed = set.GetImageAlignment(-1, false) != nullptr;
      object = set.GetImageAlignment(-1, true);
      if (!object)
        return result;
      result.applied = ir::applyAlignmentBody(*object, *record, distance);
      // A record made for nothing does not stay behind.
      if (!result.applied && !existed)
        set.Remove(CImageAlignmentReduceObject::ClassTypeId, -1);
    }
    if (!result.applied)
      return result;
    RenderAndEmit();
    if (save) {
      result.saveRequested = true;
      result.saved = SaveReduceObject(object);
    }
  } catch (const std::exception&) {
    // Only an allocation fails here; what was done stands and is announced.
  }
  if (result.applied)
    Q_EMIT hasImageAlignChanged(true);
  return result;
}

void DocumentModelWorker::ImageAlignmentCancel(std::shared_ptr<CImageAlignmentReduceObject> saved)
{
  try {
    {
      std::unique_lock lock(m_reduceObjectsLock);
      reduce::CReduceObjectSet& set = GetReduceObjects();
      set.Remove(CImageAlignmentReduceObject::ClassTypeId, -1);
      if (saved)
        set.Add(saved);
    }
    RenderAndEmit();
  } catch (const std::exception&) {
  }
  Q_EMIT hasImageAlignChanged(saved != nullptr && saved->valid);
}

bool DocumentModelWorker::ImageAlignmentClear()
{
  bool removed = true;
  try {
    {
      std::unique_lock lock(m_reduceObjectsLock);
      GetReduceObjects().Remove(CImageAlignmentReduceObject::ClassTypeId, -1);
    }
    if (!IsLive())
      removed = RemoveReduceObject(0, CImageAlignmentReduceObject::ClassTypeId, -1);
    RenderAndEmit();
  } catch (const std::exception&) {
    removed = false;
  }
  Q_EMIT hasImageAlignChanged(false);
  return removed;
}
