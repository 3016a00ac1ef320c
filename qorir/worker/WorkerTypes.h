#pragma once

// The payloads of the document worker's signals and requests: the
// frame-information and source-information rows, the ROI pairs, the copy of
// a grabbed frame; the export settings (qorir/export/ExportSettings.h) that
// the requests carry by value; the plot records they carry by pointer are
// qorir/plots/PlotData.h.

#include "core/base/DateTime.h"
#include "core/filter/ImageFilter.h"
#include "core/roi/Roi.h"
#include "core/roi/Stats.h"
#include "qorir/export/ExportSettings.h"
#include "qorir/worker/CoreMetaTypes.h"
#include "qorir/plots/PlotData.h"
#include "qorir/worker/StringPair.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qor::ir {
using IImageFilterPtr = std::shared_ptr<IImageFilter>;
}

// One row of the frame-information list: name, value, type, unit.
struct FrameInfoItem
{
  QString name;
  QString value;
  QString type;
  QString unit;

  friend bool operator==(const FrameInfoItem&, const FrameInfoItem&) = default;
};

using StringPair = qor::ir::StringPair;
using StatPair = std::pair<std::shared_ptr<qor::reduce::SRoi>, qor::reduce::CStats>;
// The shared ROI and a copy of its values taken when the pair was made.
using RoiPair = std::pair<std::shared_ptr<qor::reduce::SRoi>, qor::reduce::SRoi>;
using RoiIsoPair = std::pair<std::shared_ptr<qor::reduce::SRoi>, std::pair<double, double>>;

// A copy of the current converted frame, rows packed. The bytes are owned by
// the value (implicitly shared), so any number of receivers may keep or drop
// it without anyone having to free them.
struct GrabbedImage
{
  uint32_t width = 0;
  uint32_t height = 0;
  QByteArray pixels;
  int32_t elementType = 14;
};

Q_DECLARE_METATYPE(FrameInfoItem)
Q_DECLARE_METATYPE(StatPair)
Q_DECLARE_METATYPE(RoiPair)
Q_DECLARE_METATYPE(RoiIsoPair)
Q_DECLARE_METATYPE(GrabbedImage)
