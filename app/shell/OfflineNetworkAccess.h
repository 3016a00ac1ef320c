#pragma once

// The view engine loads nothing from the network: every request of every
// network access manager the engine makes fails at once, whatever its
// scheme. Local files, resources and image providers do not go through a
// network access manager and load as before. This keeps a rich text pasted
// into an editor (an image with an http source, say) from reaching out.

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>

class OfflineNetworkAccessManager : public QNetworkAccessManager
{
public:
  using QNetworkAccessManager::QNetworkAccessManager;

protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

class OfflineNetworkAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
  QNetworkAccessManager* create(QObject* parent) override;

  // One factory for the process; engines do not own their factory, so it
  // outlives them all.
  static OfflineNetworkAccessFactory* instance();
};
