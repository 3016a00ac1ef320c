// The worker's side of the time alignment: the bodies of the time alignment
// model's requests over its two sessions and the document's reduce-object
// set. The sessions are the model's; they are touched here only, on the
// worker thread, one request at a time.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/file/IImagerFileStream.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "qorir/alignment/FrameMatch.h"
#include "qorir/alignment/FusedPreview.h"
#include "qorir/alignment/TimeAlignmentRequests.h"

#include <exception>
#include <mutex>
#include <shared_mutex>

using namespace qor;
using reduce::CTimeAlignmentReduceObject;

namespace {

// Frame 0 stands for the whole recording here. The tests run in order, so frame information is not
// asked of a closed session or of a recording without frames; both count as having no stamp.
bool FirstFrameHasTlStamp(const file::CImagerSession& session)
{
  file::IImagerFileStream* stream = session.GetStream();
  return stream != nullptr && session.GetFrameCount() > 0 && stream->GetFrameInfo(0).tlTimestamp.has_value();
}

// A closed session or a frame number past the end gives a default FrameInfo instead of an error,
// so the pairing below can form a key for whatever number it is handed.
file::FrameInfo InfoOf(const file::CImagerSession& session, uint32_t frame)
{
  file::IImagerFileStream* stream = session.GetStream();
  return stream != nullptr && frame < session.GetFrameCount() ? stream->GetFrameInfo(frame) : file::FrameInfo{};
}

} // namespace

// Attaches both sessions to the document's recordings and gathers what the model starts from:
// frame counts, whether both sides carry a stamp, and the stored alignment. The fields are filled
// one after another, so an exception leaves the later ones at their defaults.
ir::FileStartData DocumentModelWorker::TimeAlignmentStart(const ir::TimeAlignSessionsPtr& sessions)
{
  ir::FileStartData data;
  if (!sessions)
    return data;
  try {
    ir::CDocumentSource& source = GetSource();
    // A recording that is missing or cannot be attached leaves its session
    // closed: its requests then read nothing.
    if (!sessions->ir.Attach(source.GetImagerFile(), source.GetStreamIndex()))
      sessions->ir.Close();
    if (!sessions->vis.Attach(source.GetVisibleImagerFile(), source.GetVisibleStreamIndex()))
      sessions->vis.Close();
    data.irFrames = sessions->ir.GetFrameCount();
    data.visFrames = sessions->vis.GetFrameCount();
    data.tlTimeAvailable = FirstFrameHasTlStamp(sessions->ir) && FirstFrameHasTlStamp(sessions->vis);

    std::shared_lock lock(m_reduceObjectsLock);
    const std::shared_ptr<CTimeAlignmentReduceObject> stored = GetReduceObjects().GetTimeAlignment(-1, false);
    if (stored) {
      // An invalid record hands out no method or offsets, yet it is still cloned below, so that a
      // restore brings back exactly the state found here.
      if (stored->valid) {
        data.method = stored->field;
        data.tlFrameOffset = stored->tlFrame;
        data.tlTimeOffset = stored->tlTime;
        data.pcTimeOffset = stored->pcTime;
      }
      // A clone is needed because TimeAlignmentApply writes into the stored object in place; a
      // shared pointer to that object would change along with it and could not undo the apply.
      data.saved = std::static_pointer_cast<CTimeAlignmentReduceObject>(stored->Clone());
    }
  } catch (const std::exception&) {
    // Only an allocation fails here: what was read stands.
  }
  return data;
}

QImage DocumentModelWorker::TimeAlignmentFuse(const QImage& ir, const QImage& visible, const ir::STimeAlignFusion& fusion)
{
  if (ir.isNull() || visible.isNull())
    return QImage();
  try {
    std::shared_ptr<const reduce::CImageAlignmentReduceObject> alignment;
    {
      std::shared_lock lock(m_reduceObjectsLock);
      alignment = GetReduceObjects().GetImageAlignment(-1, false);
    }
    // The fusion reads the record while it runs: a copy keeps it steady
    // against an apply of the image alignment in between.
    std::unique_ptr<reduce::CImageAlignmentReduceObject> copy;
    if (alignment)
      copy = std::make_unique<reduce::CImageAlignmentReduceObject>(*alignment);
    // Without a stored image alignment `copy` is empty and the renderer is given a null pointer.
    return ir::renderFusedWithAlignment(ir, visible, copy.get(), fusion.mode, fusion.alpha, fusion.blend);
  } catch (const std::exception&) {
    return QImage();
  }
}

// `other` is the picture of the opposite side, which the caller already holds, so only one
// recording is read. Without sessions the picture stays null, and so does the fusion.
ir::TimeAlignFrame DocumentModelWorker::TimeAlignmentReadFrame(const ir::TimeAlignSessionsPtr& sessions, bool infrared,
                                                               uint32_t frame, const QImage& other,
                                                               const ir::STimeAlignFusion& fusion)
{
  QImage image;
  file::FrameInfo info;
  if (sessions)
    ir::ReadTimeAlignFrame(infrared ? sessions->ir : sessions->vis, frame, image, info);
  QImage fused;
  // The fusion takes the infrared picture first, so the two arguments swap places with the side
  // that was read.
  if (fusion.wanted)
    fused = infrared ? TimeAlignmentFuse(image, other, fusion) : TimeAlignmentFuse(other, image, fusion);
  return {image, info, fused};
}

// Reads one infrared frame, looks for its visible partner by key and offset, and reads that
// partner. The search goes by frame information alone; only the frame it settles on is read as a
// picture.
ir::FrameData DocumentModelWorker::TimeAlignmentAlignedFrame(const ir::TimeAlignSessionsPtr& sessions, uint32_t frame,
                                                             const ir::STimeAlignPairing& pairing,
                                                             const ir::STimeAlignFusion& fusion)
{
  ir::FrameData data;
  if (!sessions)
    return data;
  ir::ReadTimeAlignFrame(sessions->ir, frame, data.irImage, data.irInfo);
  // The offset, the infrared key and the visible keys must all be in the unit of this one key.
  // Mixing two keys would compare, say, a frame number with a time.
  const ir::EMatchKey key = ir::MatchKeyOf(pairing.alignMode, pairing.timeSource);
  const int64_t offset =
      ir::OffsetInKeyUnits(key, pairing.tlFrameOffset, pairing.tlTimeOffset, pairing.pcTimeOffset);
  // The infrared key from the stream even when the frame could not be
  // read, so that the pairing does not depend on a read.
  const int64_t irKey = ir::FrameKey(InfoOf(sessions->ir, frame), frame, key);
  const file::CImagerSession& vis = sessions->vis;
  const std::optional<uint32_t> match = ir::MatchFrame(irKey, offset, vis.GetFrameCount(), [&vis, key](uint32_t i) {
    return ir::FrameKey(InfoOf(vis, i), i, key);
  });
  // A visible recording without frames shows nothing: frame 0, no picture.
  data.visFrame = match.value_or(0);
  if (match)
    ir::ReadTimeAlignFrame(sessions->vis, *match, data.visImage, data.visInfo);
  if (fusion.wanted)
    data.fused = TimeAlignmentFuse(data.irImage, data.visImage, fusion);
  return data;
}

// Writes the record into the document's set, creating the object if needed, and stores it with the
// recording when `save` is set. If no object can be had, it returns the default result and
// announces nothing.
ir::STimeAlignApplyResult DocumentModelWorker::TimeAlignmentApply(const ir::STimeAlignRecord& record, bool save)
{
  ir::STimeAlignApplyResult result;
  try {
    std::shared_ptr<CTimeAlignmentReduceObject> object;
    {
      std::unique_lock lock(m_reduceObjectsLock);
      object = GetReduceObjects().GetTimeAlignment(-1, true);
      if (!object)
        return result;
      object->valid = true;
      // An offset that was not given is stored as no value, which keeps it apart from a real
      // offset of 0.
      object->tlFrame = record.tlFrameOffsetValid ? std::optional<int64_t>(record.tlFrameOffset) : std::nullopt;
      // The record carries its times in microseconds while the object holds ticks; the frame
      // offset above needs no conversion.
      object->tlTime = record.tlTimeOffsetValid ? std::optional<int64_t>(ir::TicksFromMicroseconds(record.tlTimeOffset))
                                                : std::nullopt;
      object->pcTime = record.pcTimeOffsetValid ? std::optional<int64_t>(ir::TicksFromMicroseconds(record.pcTimeOffset))
                                                : std::nullopt;
      object->field = ir::TimeAlignFieldOf(record.alignMode, record.timeSource);
    }
    if (save) {
      // Set before the save starts, so that the handler below can tell a failed save from a
      // failure before it. After a failed save the record is already in force in memory, so the
      // picture is still refreshed.
      result.saveRequested = true;
      result.saved = SaveReduceObject(object);
    }
  } catch (const std::exception&) {
    result.saved = false;
    if (!result.saveRequested)
      return result;
  }
  ClearTimeAlignMayBeInvalid();
  ShowTimePairingAgain();
  // A record that could not be stored with the recording is not announced
  // as the document's alignment.
  if (!result.saveRequested || result.saved)
    Q_EMIT hasTimeAlignChanged(true);
  return result;
}

// Processes a frame again only for an open recording with a play step of 0; in every other state
// the call does nothing.
void DocumentModelWorker::ShowTimePairingAgain()
{
  if (!IsLive() && m_pipeline.IsOpen() && m_playStep == 0)
    ProcessFrame(false);
}

// Undoes an apply with the clone taken by TimeAlignmentStart. A null `saved` means the document
// had no alignment, so the removal alone brings that state back.
void DocumentModelWorker::TimeAlignmentRestore(std::shared_ptr<CTimeAlignmentReduceObject> saved)
{
  try {
    std::unique_lock lock(m_reduceObjectsLock);
    reduce::CReduceObjectSet& set = GetReduceObjects();
    set.Remove(CTimeAlignmentReduceObject::ClassTypeId, -1);
    if (saved)
      set.Add(saved);
  } catch (const std::exception&) {
  }
  ClearTimeAlignMayBeInvalid();
  ShowTimePairingAgain();
  // An object that is present but not valid is announced as no alignment.
  Q_EMIT hasTimeAlignChanged(saved != nullptr && saved->valid);
}

// Removes the alignment from the set in memory and, unless the source is live, from what is stored
// with the recording. The result tells whether this worked.
bool DocumentModelWorker::TimeAlignmentClear()
{
  bool removed = true;
  try {
    {
      std::unique_lock lock(m_reduceObjectsLock);
      GetReduceObjects().Remove(CTimeAlignmentReduceObject::ClassTypeId, -1);
    }
    // The lock is released by now, so the removal from storage does not hold up readers of the
    // set.
    if (!IsLive())
      removed = RemoveReduceObject(0, CTimeAlignmentReduceObject::ClassTypeId, -1);
  } catch (const std::exception&) {
    removed = false;
  }
  ClearTimeAlignMayBeInvalid();
  ShowTimePairingAgain();
  Q_EMIT hasTimeAlignChanged(false);
  return removed;
}

// Only the recordings are closed. The sessions object stays with its owners and can be handed to
// TimeAlignmentStart again.
void DocumentModelWorker::TimeAlignmentClose(const ir::TimeAlignSessionsPtr& sessions)
{
  if (!sessions)
    return;
  sessions->ir.Close();
  sessions->vis.Close();
}
