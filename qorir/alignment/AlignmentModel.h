#pragma once

// The image alignment of one document as the views see it: the child that a
// document exposes as `alignment`. The wizard that aligns the infrared and
// the visible image of a pair works through it; in this form it is only the
// document's child, which the wizard's models grow from.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class AlignmentModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  // The parent is the document.
  explicit AlignmentModel(QObject* parent = nullptr);
  ~AlignmentModel() override;
};

} // namespace qor::ir
