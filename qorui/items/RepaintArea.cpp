#include "qorui/items/RepaintArea.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace qor::ui {

RepaintArea::RepaintArea(QQuickItem* parent) : QQuickItem(parent)
{
  setFlag(ItemHasContents, true);
}

void RepaintArea::repaint()
{
  m_repaint = true;
  update();
}

QSGNode* RepaintArea::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/)
{
  if (width() <= 0 || height() <= 0) {
    delete node;
    return nullptr;
  }
  auto* rectangle = static_cast<QSGRectangleNode*>(node);
  if (!rectangle) {
    rectangle = window()->createRectangleNode();
    rectangle->setColor(Qt::transparent);
  }
  // A transparent rectangle paints nothing; its changed material makes the
  // renderer count its whole rectangle as damaged.
  rectangle->setRect(boundingRect());
  if (m_repaint) {
    m_repaint = false;
    rectangle->markDirty(QSGNode::DirtyMaterial);
  }
  return rectangle;
}

} // namespace qor::ui
