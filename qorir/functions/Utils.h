#pragma once

// The standard unit table as the views see it: the unit name lists of the
// unit choosers (codes 0 to 57; Error is not offered, so a chooser's index is
// the unit code), the display symbol of a unit, a translation helper and the
// edition flag.
//
// There is one instance for the whole process, `instance()`, made on first
// use. The views' singleton `Utils` is registered through a factory that
// returns this instance with native ownership, so that the view engine never
// deletes it; that registration lives with the views' module registration.

#include "qorir/functions/StandardUnits.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace qor::ir {

class Utils : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QStringList standardUnitNames READ standardUnitNames CONSTANT)
  Q_PROPERTY(QStringList standardUnitTranslatedNames READ standardUnitTranslatedNames CONSTANT)
  Q_PROPERTY(bool isPlayer READ isPlayer CONSTANT)

public:
  // The process-wide instance (thread-safe first use; lives until exit).
  static Utils* instance();

  // Entry i belongs to code i: the display name, then " [ ", the display
  // symbol and " ]" when the unit has a display symbol. The translated list
  // translates the name in the context "Utils"; the symbol is never
  // translated. Built once: a later change of language does not rebuild them.
  QStringList standardUnitNames() const { return m_names; }
  QStringList standardUnitTranslatedNames() const { return m_translatedNames; }
  // This build is the player edition.
  bool isPlayer() const { return true; }

  // The display symbol (UTF-8 column) of the unit; "" when it has none or the
  // code is outside the table.
  Q_INVOKABLE QString standardUnitToSymbol(qor::ir::Enums::StandardUnit unit) const;
  // The translation of the text in the context "QObject"; the text itself
  // when no installed translator knows it.
  Q_INVOKABLE QString translateFromContext(const QString& text) const;

private:
  Utils();

  QStringList m_displayNames;
  QStringList m_names;
  QStringList m_translatedNames;
};

} // namespace qor::ir
