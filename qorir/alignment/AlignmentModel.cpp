#include "qorir/alignment/AlignmentModel.h"

namespace qor::ir {

AlignmentModel::AlignmentModel(QObject* parent) : QObject(parent) {}

AlignmentModel::~AlignmentModel() = default;

} // namespace qor::ir
