/*
 * Hands the panel tests filter models made by the chain of a document that the fixture owns,
 * either left outside that chain or added to it.
 */
#include "qorir/tests/qml/FilterPanelFixture.h"

#include "qorir/filters/FilterChainModel.h"
#include "qorir/player/DocumentModel.h"

FilterPanelFixture::FilterPanelFixture(QObject* parent)
  : QObject(parent), m_document(std::make_unique<qor::ir::DocumentModel>()),
    m_chain(m_document->filterChain())
{
}

FilterPanelFixture::~FilterPanelFixture() = default;

QStringList FilterPanelFixture::filterNames() const
{
  return m_chain->filterNames();
}

bool FilterPanelFixture::expectDecimalComma() const
{
  return qEnvironmentVariableIntValue("QOR_EXPECT_DECIMAL_COMMA") == 1;
}

QObject* FilterPanelFixture::detached(const QString& name) const
{
  return m_chain->createFilter(name);
}

QObject* FilterPanelFixture::attached(const QString& name)
{
  // Added to the chain before it is returned, so the caller gets a model already in place.
  qor::ir::FilterModel* model = m_chain->createFilter(name);
  m_chain->addFilter(model);
  return model;
}
