#pragma once

// The frame-information rows whose names the user selected, in the input's
// row order, as a frame-information model of its own (the output, a child
// of the filter) with the input's frame number, time stamp and preset. The
// selection and its rules are NameSelectionFilter's: a new filter shows no
// rows until its input's next update, which selects every name.

#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/NameSelectionFilter.h"

#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class FrameInfoModelFilter : public NameSelectionFilter
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::FrameInfoModel* input READ input WRITE setInput NOTIFY inputChanged)
  Q_PROPERTY(qor::ir::FrameInfoModel* output READ output CONSTANT)

public:
  explicit FrameInfoModelFilter(QObject* parent = nullptr);

  FrameInfoModel* input() const { return m_input; }
  void setInput(FrameInfoModel* input);
  FrameInfoModel* output() const { return m_output; }

protected:
  bool inputNames(QStringList& names) const override;
  void apply() override;
  void forgetInput() override { m_input = nullptr; }

private:
  FrameInfoModel* m_input = nullptr;
  FrameInfoModel* m_output;
  // The rows kept for the output, reused between frames.
  QList<FrameInfoItem> m_kept;
};

} // namespace qor::ir
