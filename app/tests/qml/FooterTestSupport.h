#pragma once

// What the footer's tests need beside TestSupport: recordings written into
// a folder of their own (the quick collection's), and a picture provider
// "countingpreview" that counts the requests for each id and fails the
// first ones on request, so a thumbnail's retries and badges are exact.

#include <QObject>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

class CountingPreviewProvider : public QQuickImageProvider
{
public:
  CountingPreviewProvider();
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

class FooterTestSupport : public QObject
{
  Q_OBJECT

public:
  // A recording of `frames` frames of 32 x 24 named `name`.obx in the
  // folder of the URL; its URL, empty when it could not be written.
  Q_INVOKABLE QString writeRecordingIn(const QString& folderUrl, const QString& name, int frames) const;
  // The next `failures` requests for `id` give no picture.
  Q_INVOKABLE void setPreviewFailures(const QString& id, int failures);
  Q_INVOKABLE int previewRequests(const QString& id) const;
  Q_INVOKABLE void resetPreviews();

  // Calls a view's script function of no arguments through the meta object.
  Q_INVOKABLE bool callWithNone(QObject* object, const QString& function) const;
  // The cell of a thumbnail bar that shows the entry, null when none does.
  Q_INVOKABLE QQuickItem* cellOf(QQuickItem* bar, const QString& entry) const;
  // The visible cells of a thumbnail bar.
  Q_INVOKABLE int cellCount(QQuickItem* bar) const;
  // The visible control of the window (popups included) whose text reads so.
  Q_INVOKABLE QQuickItem* buttonWithText(QQuickWindow* window, const QString& text) const;
};
