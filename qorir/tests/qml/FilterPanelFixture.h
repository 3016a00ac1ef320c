#pragma once

// What the filter panels' view tests and screenshots stand on: detached
// filter models (as the add-filter dialog has them) and attached ones (as
// the filter popup has them, in the chain of a document of their own), made
// by the chain model from the filter names.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace qor::ir {
class DocumentModel;
class FilterChainModel;
} // namespace qor::ir

class FilterPanelFixture : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QStringList filterNames READ filterNames CONSTANT)
  Q_PROPERTY(bool expectDecimalComma READ expectDecimalComma CONSTANT)

public:
  explicit FilterPanelFixture(QObject* parent = nullptr);
  ~FilterPanelFixture() override;

  QStringList filterNames() const;
  // Set by the test's environment (QOR_EXPECT_DECIMAL_COMMA=1) for the run
  // under a locale that writes a decimal comma.
  bool expectDecimalComma() const;

  // A new model of that filter, owned by the script engine that asks.
  Q_INVOKABLE QObject* detached(const QString& name) const;
  // A new model of that filter in the document's chain.
  Q_INVOKABLE QObject* attached(const QString& name);

private:
  std::unique_ptr<qor::ir::DocumentModel> m_document;
  qor::ir::FilterChainModel* m_chain = nullptr;
};
