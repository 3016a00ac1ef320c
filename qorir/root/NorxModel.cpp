/*
 * Hands the parent to QObject; a non-null one later deletes the model.
 */
#include "qorir/root/NorxModel.h"

namespace qor::ir {

NorxModel::NorxModel(QObject* parent) : QObject(parent) {}

} // namespace qor::ir
