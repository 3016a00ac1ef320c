#include "qorir/alignment/TimeAlignmentModel.h"

namespace qor::ir {

TimeAlignmentModel::TimeAlignmentModel(QObject* parent) : QObject(parent) {}

TimeAlignmentModel::~TimeAlignmentModel() = default;

} // namespace qor::ir
