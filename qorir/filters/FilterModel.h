#pragma once

// The view-facing object of one image filter: its name, on/off flag,
// description, settings panel and settings, and the way every change
// reaches the filter.
//
// A model is detached (no parent: made for the add-filter dialog around a
// filter no chain uses, changes applied to the filter at once on this
// thread) or attached (the parent is the document's FilterChainModel, the
// filter is shared with the chain on the document's worker, and every
// change is posted to the worker, which applies it on its own thread). A
// model's own values change at once; an attached filter is never touched on
// this thread.
//
// The setting setters take only what the filter takes: a value the filter
// would refuse leaves model and filter as they are, so a panel never shows a
// setting that is not in effect.

#ifndef Q_MOC_RUN
#include "core/filter/Delegate.h"
#include "core/filter/ImageFilter.h"
#endif

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cmath>
#include <memory>
#include <type_traits>

namespace qor::ir {

class FilterChainModel;
class IFilterRequests;

class FilterModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(bool isDetached READ isDetached NOTIFY isDetachedChanged)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
  Q_PROPERTY(bool canMoveUp READ canMoveUp NOTIFY canMoveUpChanged)
  Q_PROPERTY(bool canMoveDown READ canMoveDown NOTIFY canMoveDownChanged)
  Q_PROPERTY(bool canConfigure READ canConfigure CONSTANT)
  Q_PROPERTY(bool configVisible READ configVisible WRITE setConfigVisible NOTIFY configVisibleChanged)
  Q_PROPERTY(QString description READ description CONSTANT)
  Q_PROPERTY(QString configQml READ configQml CONSTANT)

public:
  // The chain model passes no parent and attaches the model afterwards.
  FilterModel(QObject* parent, ImageFilterPtr filter);

  QString name() const { return m_name; }
  bool isDetached() const { return parent() == nullptr; }
  bool active() const { return m_active; }
  void setActive(bool active);
  bool canMoveUp() const { return !isDetached() && m_canMoveUp; }
  bool canMoveDown() const { return !isDetached() && m_canMoveDown; }
  bool configVisible() const { return m_configVisible; }
  void setConfigVisible(bool visible);

  virtual bool canConfigure() const { return false; }
  virtual QString description() const { return QStringLiteral("No description provided."); }
  // The settings panel's address, or empty.
  virtual QString configQml() const { return QString(); }

  const ImageFilterPtr& filter() const { return m_filter; }

  // Set by the chain model after every change of its list; each signal only
  // for a flag that changes.
  void setMoveFlags(bool canMoveUp, bool canMoveDown);

  Q_INVOKABLE void moveUp();
  Q_INVOKABLE void moveDown();
  Q_INVOKABLE void remove();
  // The filter starts its history or reference afresh.
  Q_INVOKABLE void reset();

Q_SIGNALS:
  void activeChanged();
  void canMoveUpChanged();
  void canMoveDownChanged();
  void isDetachedChanged();
  void configVisibleChanged();

protected:
  // The address of a panel of the library's view module.
  static QString panelAddress(const char* fileName);

  // The chain model that holds this model, or null while detached.
  FilterChainModel* chain() const;

  // Runs op on the filter as a Filter: at once while detached, else posted
  // to the worker that runs the document's chain, holding the filter and
  // what op captured.
  template <class Filter, class Op>
  void applyToFilter(Op op)
  {
    std::shared_ptr<Filter> filter = std::static_pointer_cast<Filter>(m_filter);
    if (IFilterRequests* requests = attachedRequests())
      postToFilter(requests, delegate::FromCallable([filter, op] { op(*filter); }));
    else
      op(*filter);
  }

  // A setting setter's common part: nothing for a value the filter refuses
  // or one equal to the stored one (floats are equal only when neither is
  // NaN); otherwise the value is stored, announced and applied.
  template <class Filter, class T, class Announce, class Apply>
  void changeSetting(T& stored, T value, bool accepted, Announce announce, Apply apply)
  {
    if (!accepted || SameSetting(stored, value))
      return;
    stored = value;
    announce();
    applyToFilter<Filter>([apply, value](Filter& filter) { apply(filter, value); });
  }

private:
  template <class T>
  static bool SameSetting(T a, T b)
  {
    if constexpr (std::is_floating_point_v<T>)
      return a == b && !std::isnan(a) && !std::isnan(b);
    else
      return a == b;
  }

  // The chain's requests while attached, else null.
  IFilterRequests* attachedRequests() const;
  static void postToFilter(IFilterRequests* requests, delegate apply);

  QString m_name;
  bool m_active;
  bool m_canMoveUp = false;
  bool m_canMoveDown = false;
  bool m_configVisible = false;
  ImageFilterPtr m_filter;
};

// A filter without settings.
class NonconfigurableFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using FilterModel::FilterModel;

  QString description() const override
  {
    return QStringLiteral("No description provided for non-configurable filter.");
  }
};

// A filter whose one control is the "Reset" button.
class ResetableFilterModel : public FilterModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")

public:
  using FilterModel::FilterModel;

  bool canConfigure() const override { return true; }
  QString description() const override { return QString(); }
  QString configQml() const override { return panelAddress("Resetable.qml"); }
};

} // namespace qor::ir
