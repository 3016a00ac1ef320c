/*
 * Lets views read and watch a document through property, signal and method names, without knowing
 * its class. The readers share Read, which gives an invalid QVariant for a null object, and turn a
 * missing value into a fallback, null or an empty list. DocumentPalette builds on them to find the
 * current palette. CNamedConnections makes connections by name and remembers them, so that they
 * can be dropped together.
 */
#include "qorir/views/ViewDocument.h"

#include "qorir/display/PaletteListModel.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QSequentialIterable>

#include <cstdint>

namespace qor::ir {

namespace {

QVariant Read(const QObject* object, const char* name)
{
  return object != nullptr ? object->property(name) : QVariant();
}

// Needs the exact list type, since the data is cast without conversion. On a mismatch out stays
// untouched, so NumberList can try one type after another.
template <typename T>
bool AppendTyped(const QVariant& value, std::vector<double>& out)
{
  if (value.metaType() != QMetaType::fromType<QList<T>>())
    return false;
  const QList<T>& list = *static_cast<const QList<T>*>(value.constData());
  out.reserve(size_t(list.size()));
  for (const T& v : list)
    out.push_back(double(v));
  return true;
}

// Compares names only, not parameters. Inherited methods have the lower indexes, so among
// overloads the first declared in the base-most class wins.
int MethodIndex(const QMetaObject* meta, const char* name, QMetaMethod::MethodType type)
{
  const QByteArray wanted(name);
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == type && method.name() == wanted)
      return i;
  }
  return -1;
}

} // namespace

QObject* ObjectProperty(const QObject* object, const char* name)
{
  const QVariant value = Read(object, name);
  // The flag test turns a property that holds no QObject pointer into null.
  return value.metaType().flags().testFlag(QMetaType::PointerToQObject) ? value.value<QObject*>() : nullptr;
}

double DoubleProperty(const QObject* object, const char* name, double fallback)
{
  bool ok = false;
  const double value = Read(object, name).toDouble(&ok);
  return ok ? value : fallback;
}

int IntProperty(const QObject* object, const char* name, int fallback)
{
  bool ok = false;
  const int value = Read(object, name).toInt(&ok);
  return ok ? value : fallback;
}

bool BoolProperty(const QObject* object, const char* name, bool fallback)
{
  const QVariant value = Read(object, name);
  // Only a missing value gives the fallback; a present one goes through toBool, whatever its type.
  return value.isValid() ? value.toBool() : fallback;
}

std::vector<double> NumberList(const QVariant& value)
{
  std::vector<double> out;
  if (AppendTyped<float>(value, out) || AppendTyped<double>(value, out) || AppendTyped<uint32_t>(value, out) ||
      AppendTyped<uint8_t>(value, out) || AppendTyped<int>(value, out))
    return out;
  QVariant list = value;
  // A JavaScript array arrives wrapped in a QJSValue and must be unwrapped before it can be viewed
  // as a sequence.
  if (list.metaType() == QMetaType::fromType<QJSValue>())
    list = list.value<QJSValue>().toVariant();
  if (!list.canView<QSequentialIterable>())
    return out;
  const QSequentialIterable items = list.view<QSequentialIterable>();
  out.reserve(size_t(std::max<qsizetype>(items.size(), 0)));
  for (const QVariant& item : items) {
    bool ok = false;
    const double v = item.toDouble(&ok);
    // An element that is not a number becomes 0 instead of being dropped, so later elements keep
    // their positions for callers that read by index.
    out.push_back(ok ? v : 0.0);
  }
  return out;
}

std::shared_ptr<const reduce::CPalette> DocumentPalette(const QObject* document)
{
  if (document == nullptr)
    return nullptr;
  // A document without a usable index yields -1 and so no palette.
  const int index = IntProperty(document, "paletteIndex", -1);
  if (index < 0)
    return nullptr;
  const auto* list = qobject_cast<const PaletteListModel*>(ObjectProperty(document, "palettes"));
  // Without a palette list of its own, the document's index applies to the shared list.
  if (list == nullptr)
    list = PaletteListModel::instance();
  return list != nullptr ? list->paletteAt(index) : nullptr;
}

bool WriteProperty(QObject* object, const char* name, const QVariant& value)
{
  // setProperty would add a dynamic property of a name the object lacks.
  return object != nullptr && object->metaObject()->indexOfProperty(name) >= 0 && object->setProperty(name, value);
}

// Returns false, and stores nothing, when an object is null, a name is not found or Qt refuses the
// pair. Slots are preferred; other invokable methods come second.
bool CNamedConnections::Connect(QObject* sender, const char* signal, QObject* receiver, const char* method)
{
  if (sender == nullptr || receiver == nullptr)
    return false;
  const int signalIndex = MethodIndex(sender->metaObject(), signal, QMetaMethod::Signal);
  int methodIndex = MethodIndex(receiver->metaObject(), method, QMetaMethod::Slot);
  if (methodIndex < 0)
    methodIndex = MethodIndex(receiver->metaObject(), method, QMetaMethod::Method);
  if (signalIndex < 0 || methodIndex < 0)
    return false;
  QMetaObject::Connection connection = QObject::connect(sender, sender->metaObject()->method(signalIndex), receiver,
                                                        receiver->metaObject()->method(methodIndex));
  if (!connection)
    return false;
  m_connections.push_back(connection);
  return true;
}

// Disconnecting a connection whose sender is already gone does nothing, so this may run after the
// watched objects were destroyed.
void CNamedConnections::DisconnectAll()
{
  for (const QMetaObject::Connection& connection : m_connections)
    QObject::disconnect(connection);
  m_connections.clear();
}

} // namespace qor::ir
