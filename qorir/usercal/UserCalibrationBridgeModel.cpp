/*
 * Gives the bridge's neutral answers, an empty folder and no open recordings, which a subclass
 * replaces by overriding.
 */
#include "qorir/usercal/UserCalibrationBridgeModel.h"

UserCalibrationBridgeModel::UserCalibrationBridgeModel(QObject* parent) : QObject(parent) {}

QString UserCalibrationBridgeModel::lastDirectoryOpened() const
{
  return {};
}

void UserCalibrationBridgeModel::setLastDirectoryOpened(QString /*folder*/) {}

QStringList UserCalibrationBridgeModel::openRecordings() const
{
  return {};
}
