/*
 * Keeps a visible flag for each of two tool windows, announcing only real changes so that two-way
 * bindings settle, and gives the correction window its report request and percentage label.
 */
#include "app/tools/UserWindowModels.h"

void UserCalibrationWindowModel::setWindowVisible(bool visible)
{
  if (m_windowVisible == visible)
    return;
  m_windowVisible = visible;
  Q_EMIT windowVisibleChanged();
}

void UserCorrectionWindowModel::setWindowVisible(bool visible)
{
  if (m_windowVisible == visible)
    return;
  m_windowVisible = visible;
  Q_EMIT windowVisibleChanged();
}

void UserCorrectionWindowModel::saveBadPixelReport(const QString& fullPathFilename)
{
  Q_EMIT badPixelReportAsked(fullPathFilename);
}

QString UserCorrectionWindowModel::makePercentInParins(int numerator, int denominator) const
{
  if (denominator == 0)
    return {};
  // Both counts become doubles before the division; as integers, 1 of 3 would give 0 rather than
  // 33.33.
  const double percent = static_cast<double>(numerator) / static_cast<double>(denominator) * 100.0;
  return QLatin1Char('(') + QString::number(percent, 'f', 2) + QLatin1String("%)");
}

QString UserCorrectionWindowModel::generateReportFilename() const
{
  return {};
}
