#pragma once

// Counting a window's own renders (its frameSwapped), for the benchmarks
// that time a step to the frame that shows it.

#include "BenchSettle.h"

#include <QObject>
#include <QQuickWindow>

class CRenders
{
public:
  explicit CRenders(QQuickWindow* view)
  {
    m_connection = QObject::connect(view, &QQuickWindow::frameSwapped, view, [this] { ++m_count; },
                                    Qt::DirectConnection);
  }
  ~CRenders() { QObject::disconnect(m_connection); }
  CRenders(const CRenders&) = delete;
  CRenders& operator=(const CRenders&) = delete;

  int count() const { return m_count; }
  // Runs the loop until the window rendered after `after` renders; false
  // when it did not within 60 s.
  bool WaitPast(int after) const
  {
    return RunUntil([this, after] { return m_count > after; });
  }
  // Runs the loop until the window rendered once more.
  bool WaitForNext() const { return WaitPast(m_count); }

private:
  QMetaObject::Connection m_connection;
  int m_count = 0;
};
