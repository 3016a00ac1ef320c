#include "app/tools/GlobalRoiModel.h"

#include <QQmlEngine>

GlobalRoiModel::GlobalRoiModel(QObject* parent) : GlobalRoiModel(nullptr, nullptr, parent) {}

GlobalRoiModel::GlobalRoiModel(qor::ir::RoiModel* roi, qor::ir::DocumentModel* document, QObject* parent)
    : QObject(parent), m_roi(roi), m_document(document)
{
  // A member, not a child: the view engine must never collect it.
  QQmlEngine::setObjectOwnership(&m_colorPicker, QQmlEngine::CppOwnership);
  m_colorPicker.clearColors();
}

QString GlobalRoiModel::roiName() const
{
  return m_roi ? m_roi->name() : QString();
}

void GlobalRoiModel::setRoiName(const QString& name)
{
  if (!m_roi || m_roi->name() == name)
    return;
  // The list refuses a name another of its ROIs has.
  m_roi->setName(name);
  if (m_roi->name() == name)
    Q_EMIT roiNameChanged();
}

int GlobalRoiModel::roiType() const
{
  return m_roi ? m_roi->typeCode() : -1;
}

QList<QColor> GlobalRoiModel::roiPalette() const
{
  if (m_paletteSource)
    return m_paletteSource->palette();
  if (!m_document || !m_document->rois())
    return {};
  return m_document->rois()->palette();
}

void GlobalRoiModel::loadDrawnRoiColorsIntoColorPicker()
{
  m_colorPicker.clearColors();
  const QList<QColor> palette = roiPalette();
  if (palette.size() > 1)
    m_colorPicker.addColors(palette.mid(1));
}

void GlobalRoiModel::loadOnlyImageRoiColorIntoColorPicker()
{
  m_colorPicker.clearColors();
  const QList<QColor> palette = roiPalette();
  if (!palette.isEmpty())
    m_colorPicker.addColors({palette.first()});
}

void GlobalRoiModel::loadDefaultColorsIntoColorPicker()
{
  m_colorPicker.loadDefaultColors();
}

int GlobalRoiModel::compareTo(const GlobalRoiModel& other) const
{
  const QString documentName = m_document ? m_document->name() : QString();
  const QString otherDocumentName = other.m_document ? other.m_document->name() : QString();
  if (const int byDocument = documentName.compare(otherDocumentName, Qt::CaseSensitive); byDocument != 0)
    return byDocument;
  const QString name = roiName();
  const QString otherName = other.roiName();
  const int byName = name.compare(otherName, Qt::CaseSensitive);
  if (byName == 0)
    return 0;
  const QString image = QStringLiteral("Image");
  if (name == image)
    return -1;
  if (otherName == image)
    return 1;
  return byName;
}
