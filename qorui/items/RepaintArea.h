#pragma once

// An item that draws nothing and, on repaint(), has the scene graph repaint
// its whole rectangle (as far as it shows) in one piece. Under the software
// renderer every node that moves or changes adds its own old and new
// rectangles to the frame's damage, which the renderer merges node by node
// and paints piece by piece: a table whose rows all move at once (a row
// inserted or removed above them) gives hundreds of pieces and costs far
// more than painting its part in view once. Placed over such a table and
// told when its rows move, it turns that damage into one rectangle that
// holds all the others. Other renderers repaint the window whole anyway: it
// costs them a transparent rectangle.

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace qor::ui {

class RepaintArea : public QQuickItem
{
  Q_OBJECT
  QML_ELEMENT

public:
  explicit RepaintArea(QQuickItem* parent = nullptr);

  // The next frame repaints the item's rectangle.
  Q_INVOKABLE void repaint();

protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
  bool m_repaint = false;
};

} // namespace qor::ui
