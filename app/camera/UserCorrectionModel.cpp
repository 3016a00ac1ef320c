#include "app/camera/UserCorrectionModel.h"

void UserCorrectionModel::setNucType(ENUC_TYPE type)
{
  switch (type) {
  case DEFAULT:
  case ONE_POINT:
  case TWO_POINT:
  case UPDATE_OFFSET:
  case BAD_PIXEL_DETECTION:
    break;
  default:
    // A number from a script that names no kind is no choice.
    return;
  }
  if (type == m_nucType)
    return;
  m_nucType = type;
  Q_EMIT nucTypeChanged();
}

void UserCorrectionModel::init()
{
  record(QStringLiteral("init"));
}

void UserCorrectionModel::record(const QString& name)
{
  m_calls.append(QVariant(QVariantList{name, int(m_nucType)}));
  Q_EMIT callsChanged();
}
