/*
 * Holds the fixed flags and guarded document of a condition entry; the camera identity is a
 * translated constant text that does not depend on the document, so it reads the same after the
 * document is gone.
 */
#include "qorir/functions/FunctionConditionModelToo.h"

#include <QCoreApplication>

namespace qor::ir {

FunctionConditionModelToo::FunctionConditionModelToo(QObject* document, bool startCondition, bool stopCondition,
                                                     bool inverted, QObject* parent)
    : QObject(parent), m_document(document), m_startCondition(startCondition), m_stopCondition(stopCondition),
      m_inverted(inverted)
{
}

QString FunctionConditionModelToo::cameraIdentity() const
{
  return QCoreApplication::translate("FunctionConditionModelToo", "Unknown", "Camera identity");
}

} // namespace qor::ir
