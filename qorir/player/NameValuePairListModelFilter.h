#pragma once

// The pairs of a name-value list whose names the user selected, in the
// input's order, as a list of its own (the output, owned by the filter).
// The selection and its rules are NameSelectionFilter's.

#include "qorir/player/NameSelectionFilter.h"
#include "qorir/player/NameValuePairListModel.h"

#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class NameValuePairListModelFilter : public NameSelectionFilter
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::NameValuePairListModel* input READ input WRITE setInput NOTIFY inputChanged)
  Q_PROPERTY(qor::ir::NameValuePairListModel* output READ output CONSTANT)

public:
  explicit NameValuePairListModelFilter(QObject* parent = nullptr);

  NameValuePairListModel* input() const { return m_input; }
  void setInput(NameValuePairListModel* input);
  NameValuePairListModel* output() const { return m_output; }

protected:
  bool inputNames(QStringList& names) const override;
  void apply() override;
  void forgetInput() override { m_input = nullptr; }

private:
  NameValuePairListModel* m_input = nullptr;
  NameValuePairListModel* m_output;
};

} // namespace qor::ir
