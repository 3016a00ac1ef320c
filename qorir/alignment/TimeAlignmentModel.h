#pragma once

// The time alignment of one document as the views see it: the child that a
// document exposes as `timeAlignment`. The wizard that aligns two recordings
// in time works through it; in this form it is only the document's child,
// which the wizard's models grow from.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class TimeAlignmentModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  // The parent is the document.
  explicit TimeAlignmentModel(QObject* parent = nullptr);
  ~TimeAlignmentModel() override;
};

} // namespace qor::ir
