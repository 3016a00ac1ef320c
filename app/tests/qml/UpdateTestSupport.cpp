/*
 * Lets a QML test play the update server and the version list behind the backend's update model.
 * startServer() comes first: it stores the server's address in the settings, and serve() does
 * nothing without a server. listVersions() only arms a connection; the entries reach the model
 * when a refresh ends well, and their paths are resolved against the server running at that
 * moment. The remaining helpers set timeouts and labels, or bring files and function results into
 * a form a script can compare.
 */
#include "UpdateTestSupport.h"

#include "app/backend/Backend.h"
#include "app/update/AppUpdateModel.h"
#include "app/update/AppVersionInfoModel.h"

#include <QDate>
#include <QFile>
#include <QJSValue>
#include <QMetaObject>
#include <QPointer>
#include <QSettings>
#include <QUrl>

namespace {

// Letters that depend on the position alone, so generatedBytes() can rebuild what serve() sent.
// Each run of 26 holds every letter once and starts one letter later than the run before: byte 0
// is 'a', byte 1 'h', byte 26 'b'. The pattern repeats after 676 bytes, so a lost or shifted piece
// shows unless it is a multiple of that.
QByteArray Generated(int size)
{
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i)
    bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return bytes;
}

// A text such as "/setup.bin" becomes an address on the running server; any other text is parsed
// as it stands, and a missing value gives an empty URL.
QUrl AddressOf(const QVariant& value, const LoopbackHttpServer* server)
{
  const QString text = value.toString();
  if (text.startsWith(QLatin1Char('/')) && server)
    return server->url(text.toUtf8());
  return QUrl(text);
}

} // namespace

UpdateTestSupport::UpdateTestSupport() = default;

UpdateTestSupport::~UpdateTestSupport()
{
  // The connected lambda reads m_server, which is destroyed before the QObject base would drop the
  // connection.
  disconnect(m_listing);
}

QString UpdateTestSupport::startServer()
{
  // A second call keeps the running server and the replies it was given, and just writes the
  // address again.
  if (!m_server)
    m_server = std::make_unique<LoopbackHttpServer>();
  QSettings().setValue(QLatin1String(AppUpdateModel::kServerAddressKey), m_server->address());
  return m_server->address();
}

void UpdateTestSupport::stopServer()
{
  // The stored address stays in the settings, so a later refresh can still aim at the stopped
  // server.
  m_server.reset();
}

void UpdateTestSupport::serve(const QString& path, const QVariantMap& response)
{
  if (!m_server)
    return;
  LoopbackHttpServer::SResponse reply;
  reply.status = response.value(QStringLiteral("status"), 200).toInt();
  const int size = response.value(QStringLiteral("size"), 0).toInt();
  // A positive size wins over body: {size: 30, body: "x"} sends 30 generated bytes.
  reply.body = size > 0 ? Generated(size) : response.value(QStringLiteral("body")).toString().toUtf8();
  reply.contentLength = response.value(QStringLiteral("contentLength"), true).toBool();
  reply.stallAfter = response.value(QStringLiteral("stallAfter"), -1).toLongLong();
  reply.trickle = response.value(QStringLiteral("trickle"), 0).toInt();
  m_server->serve(path.toUtf8(), std::move(reply));
}

QString UpdateTestSupport::generatedBytes(int size) const
{
  return QString::fromLatin1(Generated(size));
}

int UpdateTestSupport::requestCount() const
{
  return m_server ? static_cast<int>(m_server->requests().size()) : 0;
}

void UpdateTestSupport::AppendEntries(Backend* backend, const QVariantList& entries, const LoopbackHttpServer* server)
{
  AppUpdateModel* model = backend ? backend->appUpdateModel() : nullptr;
  if (!model)
    return;
  for (const QVariant& value : entries) {
    const QVariantMap map = value.toMap();
    auto* entry = new AppVersionInfoModel;
    const QVariantList numbers = map.value(QStringLiteral("version")).toList();
    AppVersionNumberModel* version = entry->versionNumberModel();
    // The order is year, month, major, minor, patch, build. A list of any other length is ignored
    // as a whole and the entry keeps its initial version.
    if (numbers.size() == 6) {
      version->setYearNum(numbers[0].toInt());
      version->setMonthNum(numbers[1].toInt());
      version->setMajorNum(numbers[2].toInt());
      version->setMinorNum(numbers[3].toInt());
      version->setPatchNum(numbers[4].toInt());
      version->setBuildNum(numbers[5].toInt());
    }
    entry->setPublishDate(QDate::fromString(map.value(QStringLiteral("date")).toString(), Qt::ISODate));
    for (const QVariant& feature : map.value(QStringLiteral("features")).toList())
      entry->addFeature(feature.toString());
    for (const QVariant& fix : map.value(QStringLiteral("fixes")).toList())
      entry->addBugFix(fix.toString());
    // The standing is taken as the test gives it, not worked out from the version numbers.
    entry->setStanding(map.value(QStringLiteral("installed")).toBool(), map.value(QStringLiteral("latest")).toBool(),
                       map.value(QStringLiteral("older")).toBool());
    entry->setFileUrls(AddressOf(map.value(QStringLiteral("file")), server),
                       AddressOf(map.value(QStringLiteral("player")), server),
                       AddressOf(map.value(QStringLiteral("installer")), server));
    // Appended last, so that whoever watches the list meets an entry already filled in.
    model->versionInfoListModel()->append(entry);
  }
}

void UpdateTestSupport::listVersions(Backend* backend, const QVariantList& entries)
{
  // Drops the listing of an earlier call, even when there is no model now; with both connected,
  // one refresh would append both sets.
  disconnect(m_listing);
  AppUpdateModel* model = backend ? backend->appUpdateModel() : nullptr;
  if (!model)
    return;
  // Where a listing reader would fill the list: when a load that reached the
  // server ends, before the model selects its first entry.
  QPointer<Backend> owner(backend);
  // The signal comes at the start of a refresh too, hence the test that it is over, and a failed
  // one adds nothing. The connection stays, so each later successful refresh appends the entries
  // again.
  m_listing = connect(model, &AppUpdateModel::isRefreshingVersionsChanged, this, [this, owner, model, entries] {
    if (owner && !model->isRefreshingVersions() && !model->cannotRefreshVersionListing())
      AppendEntries(owner, entries, m_server.get());
  });
}

void UpdateTestSupport::setPrereleaseLabel(Backend* backend, const QString& label)
{
  if (backend)
    backend->setPrereleaseLabelForTesting(label);
}

void UpdateTestSupport::setTransferTimeout(Backend* backend, int milliseconds)
{
  if (backend && backend->appUpdateModel())
    backend->appUpdateModel()->setTransferTimeout(milliseconds);
}

QString UpdateTestSupport::fileBytes(const QString& fileUrl) const
{
  const QUrl url(fileUrl);
  QFile file(url.isLocalFile() ? url.toLocalFile() : fileUrl);
  // Latin-1 maps each byte to one character, so the text compares directly with generatedBytes().
  // An empty file gives an empty text, unlike one that cannot be opened.
  return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<missing>");
}

// Calls a function that takes and returns a QVariant, as untyped QML functions do, and flattens
// the result. A null object or a function that does not match gives the text "<not called>".
QVariant UpdateTestSupport::callForValue(QObject* object, const QString& function, const QString& argument) const
{
  QVariant result;
  if (!object || !QMetaObject::invokeMethod(object, function.toLatin1().constData(), Q_RETURN_ARG(QVariant, result),
                                            Q_ARG(QVariant, QVariant(argument))))
    return QStringLiteral("<not called>");
  // Unwrapped before the type tests below: a script's array arrives inside a QJSValue and becomes
  // a list only here, so that [1, "b"] ends as the texts "1" and "b".
  if (result.canConvert<QJSValue>() && result.metaType() == QMetaType::fromType<QJSValue>())
    result = result.value<QJSValue>().toVariant();
  if (result.metaType() == QMetaType::fromType<QStringList>())
    return result;
  if (result.metaType() == QMetaType::fromType<QVariantList>()) {
    QStringList texts;
    for (const QVariant& item : result.toList())
      texts.append(item.toString());
    return texts;
  }
  if (result.metaType() == QMetaType::fromType<QUrl>())
    return result.toUrl().toString();
  return result;
}
