#pragma once

// The standard units of measurement-function results and plots: one fixed
// row per code 0 to 58 (58, "Error", is no unit), with the unit's key,
// display name, symbols and default number format ("%d" integer, "%0.2f"
// fixed point with two decimals, "%0.2:1e" scientific with two decimals).
//
// Least form until the document library exists: the table and the unit name
// lists that the precision settings need.

#include <QObject>
#include <QStringList>

#include <cstdint>

struct StandardUnitInfo
{
  int64_t code;
  const char* key;
  const char* displayName;
  const char* asciiSymbol;
  const char* symbol; // UTF-8
  const char* numberFormat;
};

inline constexpr int kStandardUnitCount = 59;
inline constexpr int kStandardUnitError = 58;

// The row of the code; the "Error" row for a code outside 0 to 58.
StandardUnitInfo standardUnitInfo(int64_t code);

class Utils : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QStringList standardUnitNames READ standardUnitNames CONSTANT)
  Q_PROPERTY(QStringList standardUnitTranslatedNames READ standardUnitTranslatedNames CONSTANT)

public:
  explicit Utils(QObject* parent = nullptr);

  // The process-wide instance, made on first use.
  static Utils& instance();

  // One entry per code 0 to 57: the display name, followed by " [ ", the
  // symbol and " ]" when the unit has a symbol. The translated list
  // translates the name in the context "Utils", never the symbol.
  QStringList standardUnitNames() const { return m_names; }
  QStringList standardUnitTranslatedNames() const { return m_translatedNames; }

private:
  QStringList m_names;
  QStringList m_translatedNames;
};
