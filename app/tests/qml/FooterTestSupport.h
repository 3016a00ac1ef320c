#pragma once

// What the footer's tests need beside TestSupport: recordings written into
// a folder of their own (the quick collection's), and a picture provider
// "countingpreview" that counts the requests for each id and fails the
// first ones on request, so a thumbnail's retries and badges are exact.

#include <QObject>
#include <QQuickImageProvider>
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
};
