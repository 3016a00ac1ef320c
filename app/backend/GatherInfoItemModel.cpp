/*
 * Builds a row by taking the texts by value and moving them into the const members, so strings
 * passed as temporaries are not copied on the way in.
 */
#include "app/backend/GatherInfoItemModel.h"

GatherInfoItemModel::GatherInfoItemModel(QString name, QString translatedName, QString value, QString translatedValue,
                                         QString additionalInfo, QString translatedAdditionalInfo, bool isWarning,
                                         QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_translatedName(std::move(translatedName)), m_value(std::move(value)),
      m_translatedValue(std::move(translatedValue)), m_additionalInfo(std::move(additionalInfo)),
      m_translatedAdditionalInfo(std::move(translatedAdditionalInfo)), m_isWarning(isWarning)
{
}
