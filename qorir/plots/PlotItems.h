#pragma once

// The item list the three plot models share: an owning list of one item
// class (each item names its document and ROI), with the walks the models
// make when a document closes or a ROI goes.
//
// Interface thread only; included by the models' sources.

#include "qorir/player/DocumentModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QJSEngine>
#include <QList>
#include <QObject>

namespace qor::ir {

class RoiModel;

template <class Item>
class TPlotItems
{
public:
  // What a removal did.
  struct SRemoved
  {
    bool any = false;
    // No plot is left.
    bool empty = false;
  };

  TPlotItems() { QJSEngine::setObjectOwnership(&m_list, QJSEngine::CppOwnership); }
  // The items are children of their model: they go with it, not later.
  ~TPlotItems() { m_list.detachAll(); }
  TPlotItems(const TPlotItems&) = delete;
  TPlotItems& operator=(const TPlotItems&) = delete;

  ObjectListModel* list() { return &m_list; }
  int size() const { return m_list.size(); }
  bool contains(Item* item) const { return m_list.contains(item); }
  void append(Item* item) { m_list.push_back(item); }
  // Deletes the item later.
  void remove(Item* item) { m_list.remove(item); }
  void move(int fromIndex, int toIndex) { m_list.move(fromIndex, toIndex); }

  QList<Item*> items() const
  {
    QList<Item*> items;
    for (QObject* item : m_list.items())
      items.append(qobject_cast<Item*>(item));
    return items;
  }

  bool showsDocument(const DocumentModel* document) const
  {
    for (Item* item : items()) {
      if (item->document() == document)
        return true;
    }
    return false;
  }

  // The model stops following a document none of its plots shows.
  void disconnectUnused(QObject* model, DocumentModel* document) const
  {
    if (document != nullptr && !showsDocument(document))
      QObject::disconnect(document, nullptr, model, nullptr);
  }

  // Every plot of the closed document goes (through takeOut); the model
  // stops following the document.
  template <class TakeOut>
  SRemoved removeDocument(QObject* model, DocumentModel* document, TakeOut takeOut)
  {
    SRemoved removed;
    for (Item* item : items()) {
      if (item->document() == document) {
        takeOut(item);
        removed.any = true;
      }
    }
    if (removed.any)
      QObject::disconnect(document, nullptr, model, nullptr);
    removed.empty = removed.any && m_list.size() == 0;
    return removed;
  }

  // Every plot of the ROI that went (through takeOut); the model stops
  // following its document when no plot shows it any more.
  template <class TakeOut>
  SRemoved removeRoi(QObject* model, RoiModel* roi, TakeOut takeOut)
  {
    SRemoved removed;
    DocumentModel* document = nullptr;
    for (Item* item : items()) {
      if (item->roi() == roi) {
        document = item->document();
        takeOut(item);
        removed.any = true;
      }
    }
    if (removed.any)
      disconnectUnused(model, document);
    removed.empty = removed.any && m_list.size() == 0;
    return removed;
  }

private:
  ObjectListModel m_list{true};
};

} // namespace qor::ir
