#include "app/tools/GlobalRoiModel.h"

#include <QQmlEngine>
#include <QVariant>

namespace {

// The ROI list's "palette" property, as a list of colours or of variants.
QList<QColor> colorsOf(const QVariant& value)
{
  if (value.canConvert<QList<QColor>>() && value.metaType() == QMetaType::fromType<QList<QColor>>())
    return value.value<QList<QColor>>();
  QList<QColor> colors;
  for (const QVariant& item : value.toList())
    colors += item.value<QColor>();
  return colors;
}

} // namespace

GlobalRoiModel::GlobalRoiModel(QObject* parent) : GlobalRoiModel(nullptr, nullptr, parent) {}

GlobalRoiModel::GlobalRoiModel(RoiModel* roi, qor::ir::DocumentModel* document, QObject* parent)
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
  m_roi->setName(name);
  Q_EMIT roiNameChanged();
}

int GlobalRoiModel::roiType() const
{
  return m_roi ? m_roi->type() : -1;
}

QList<QColor> GlobalRoiModel::roiPalette() const
{
  if (m_paletteSource)
    return m_paletteSource->palette();
  if (!m_document)
    return {};
  return colorsOf(documentRois(m_document)->property("palette"));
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
