#include "app/shell/OfflineNetworkAccess.h"

#include <QNetworkRequest>
#include <QUrl>

QNetworkReply* OfflineNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                          QIODevice* outgoingData)
{
  // A scheme no backend serves: the manager answers with its own failed
  // reply (ProtocolUnknownError), delivered asynchronously as every reply is,
  // and opens no connection, file or cache entry.
  QNetworkRequest refused(request);
  refused.setUrl(QUrl(QStringLiteral("refused:")));
  return QNetworkAccessManager::createRequest(op, refused, outgoingData);
}

QNetworkAccessManager* OfflineNetworkAccessFactory::create(QObject* parent)
{
  return new OfflineNetworkAccessManager(parent);
}

OfflineNetworkAccessFactory* OfflineNetworkAccessFactory::instance()
{
  static OfflineNetworkAccessFactory factory;
  return &factory;
}
