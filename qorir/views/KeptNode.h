#pragma once

// Scene-graph nodes an item keeps from paint to paint and attaches to its
// node tree only while they show. While attached, the tree owns a node (the
// scene graph deletes it with the tree); while detached, the item does, and
// hands it to a render job to delete (NodeDisposal), never deleting it on
// the interface thread. Only the render thread attaches and detaches, in the
// item's updatePaintNode, while the interface thread waits.

#include <QQuickWindow>
#include <QRunnable>
#include <QSGNode>

#include <utility>
#include <vector>

namespace qor::ir {

template <typename T>
class TKeptNode
{
public:
  T* node() const { return m_node; }
  bool attached() const { return m_node != nullptr && !m_owned; }

  // Attaches the node to the parent, made by `make` at first need; a node
  // attached already stays where it is.
  template <typename F>
  T* Attach(QSGNode* parent, F&& make)
  {
    if (m_node == nullptr) {
      m_node = make();
      m_owned = true;
    }
    if (m_owned) {
      parent->appendChildNode(m_node);
      m_owned = false;
    }
    return m_node;
  }
  // Takes the node out of its parent and keeps it.
  void Detach()
  {
    if (m_node != nullptr && !m_owned) {
      if (QSGNode* parent = m_node->parent())
        parent->removeChildNode(m_node);
      m_owned = true;
    }
  }
  // The tree the node was attached to has been deleted, and the node with
  // it; a detached node is still the item's.
  void ForgetAttached(std::vector<QSGNode*>& owned)
  {
    if (m_node != nullptr && m_owned)
      owned.push_back(m_node);
    m_node = nullptr;
    m_owned = false;
  }
  // Gives up the node: a detached one goes into `owned` for deletion, an
  // attached one is left to its tree.
  void Release(std::vector<QSGNode*>& owned) { ForgetAttached(owned); }
  // Detaches (when attached) and gives up the node into `owned`.
  void Drop(std::vector<QSGNode*>& owned)
  {
    Detach();
    Release(owned);
  }

private:
  T* m_node = nullptr;
  bool m_owned = false;
};

// A render job that deletes detached nodes; also when it is discarded
// without having run (its window went first), so that nothing leaks.
class CNodeDisposal : public QRunnable
{
public:
  explicit CNodeDisposal(std::vector<QSGNode*> nodes) : m_nodes(std::move(nodes)) {}
  ~CNodeDisposal() override { DeleteAll(); }
  void run() override { DeleteAll(); }

private:
  void DeleteAll()
  {
    for (QSGNode* node : m_nodes)
      delete node;
    m_nodes.clear();
  }

  std::vector<QSGNode*> m_nodes;
};

// Hands the detached nodes to one render job of the window, which runs
// before its next synchronisation; deletes them at once without a window.
inline void DisposeNodes(QQuickWindow* window, std::vector<QSGNode*> nodes)
{
  if (nodes.empty())
    return;
  if (window == nullptr) {
    for (QSGNode* node : nodes)
      delete node;
    return;
  }
  window->scheduleRenderJob(new CNodeDisposal(std::move(nodes)), QQuickWindow::BeforeSynchronizingStage);
}

} // namespace qor::ir
