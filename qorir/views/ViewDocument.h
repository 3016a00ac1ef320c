#pragma once

// A document as the scene-graph views read it: by the names of its
// properties and signals ("paletteIndex", "palettes", "unit", the child
// models "imageEnhancement", "segmentation" and "rois" with theirs), so
// that any object offering them serves, the document model and the
// stand-ins of the view tests alike. Everything here runs on the interface
// thread.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include "core/palette/Palette.h"
#endif

namespace qor::ir {

// The object-valued property of an object, or null.
QObject* ObjectProperty(const QObject* object, const char* name);
double DoubleProperty(const QObject* object, const char* name, double fallback = 0);
int IntProperty(const QObject* object, const char* name, int fallback = 0);
bool BoolProperty(const QObject* object, const char* name, bool fallback = false);

// A list property's values, whatever list type holds them (typed lists of
// numbers, variant lists, script arrays); empty for anything else.
std::vector<double> NumberList(const QVariant& value);

// The palette the document shows: entry paletteIndex of its "palettes" list
// (else of the process-wide palette list); null for -1 or an index the list
// does not hold.
std::shared_ptr<const reduce::CPalette> DocumentPalette(const QObject* document);

// Sets a property; false when the object has none of that name or it
// refused the value.
bool WriteProperty(QObject* object, const char* name, const QVariant& value);

// Connections by signal name, undone together.
class CNamedConnections
{
public:
  CNamedConnections() = default;
  ~CNamedConnections() { DisconnectAll(); }
  CNamedConnections(const CNamedConnections&) = delete;
  CNamedConnections& operator=(const CNamedConnections&) = delete;

  // Connects the first signal of that name (any arguments) to the
  // receiver's slot or invokable of that name (no arguments); false when
  // either is missing.
  bool Connect(QObject* sender, const char* signal, QObject* receiver, const char* method);
  void DisconnectAll();

private:
  std::vector<QMetaObject::Connection> m_connections;
};

} // namespace qor::ir
