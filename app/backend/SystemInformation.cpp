/*
 * Collects build, system and administrator facts as rows and turns them into plain text.
 * gatherSystemInformation() appends the rows in a fixed order, each with an English and a
 * translated form; gatheredInformationText() reads the English names and values back, and
 * saveGatheredInformationText() writes that text to a file. The administrator tests come in as
 * function pointers, so a caller can supply its own answers.
 */
#include "app/backend/SystemInformation.h"

#include "app/backend/GatherInfoItemModel.h"
#include "app/shell/BuildInfo.h"
#include "core/io/FileSystem.h"
#include "qorui/lists/ObjectListModel.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSysInfo>
#include <QUrl>

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP marks below; with another one translate() finds
// no entry and returns the English text.
constexpr char kContext[] = "QObject";

bool IsGroupNamed(gid_t group, const char* name)
{
  // A group with many members needs a larger buffer than the first.
  for (std::size_t size = 16384; size <= (std::size_t{1} << 24); size *= 4) {
    std::vector<char> buffer(size);
    struct group entry = {};
    struct group* found = nullptr;
    const int result = getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found);
    // ERANGE alone leads to another try, with four times the room, from 16 KiB up to 16 MiB. An
    // unknown group id gives result 0 with found null, hence both tests. gr_name points into
    // buffer, so it is compared while buffer still exists.
    if (result != ERANGE)
      return result == 0 && found && qstrcmp(found->gr_name, name) == 0;
  }
  return false;
}

void AppendRow(ObjectListModel& list, const char* name, const QString& value, const QString& translatedValue)
{
  // The English name doubles as the key of its translation.
  list.append(new GatherInfoItemModel(QLatin1String(name), QCoreApplication::translate(kContext, name), value,
                                      translatedValue, QString(), QString(), false));
}

void AppendRow(ObjectListModel& list, const char* name, const QString& value)
{
  AppendRow(list, name, value, value);
}

// A yes-or-no row, or a warning in the log when the test failed.
void AppendAdminRow(ObjectListModel& list, const char* name, AdminTest test, const char* testName)
{
  const SAdminAnswer answer = test();
  if (answer.error != 0) {
    qWarning("%s() failed with error %u", testName, static_cast<unsigned>(answer.error));
    return;
  }
  const char* word = answer.yes ? QT_TRANSLATE_NOOP("QObject", "Yes") : QT_TRANSLATE_NOOP("QObject", "No");
  AppendRow(list, name, QLatin1String(word), QCoreApplication::translate(kContext, word));
}

} // namespace

SAdminAnswer isElevatedAdministrator()
{
  return {geteuid() == 0, 0};
}

SAdminAnswer isMemberOfAdministratorsGroup()
{
  // A size of 0 asks for the number of groups and writes nothing.
  const int count = getgroups(0, nullptr);
  if (count < 0)
    return {false, errno};
  std::vector<gid_t> groups(static_cast<std::size_t>(count) + 1);
  // Should the process have gained groups since the count, this fails with EINVAL and the caller
  // gets that as the error.
  const int filled = getgroups(count, groups.data());
  if (filled < 0)
    return {false, errno};
  groups.resize(static_cast<std::size_t>(filled));
  // getgroups() may leave out the effective group, so it is added; a group listed twice does not
  // change the search.
  groups.push_back(getegid());
  for (gid_t group : groups) {
    if (IsGroupNamed(group, "sudo") || IsGroupNamed(group, "wheel"))
      return {true, 0};
  }
  return {false, 0};
}

void gatherSystemInformation(ObjectListModel& list, AdminTest elevated, AdminTest member)
{
  const QDate buildDate(buildinfo::kBuildDateYear, buildinfo::kBuildDateMonth, buildinfo::kBuildDateDay);
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Zylo Orbanel Version"), QLatin1String(buildinfo::kVersionText));
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Export Classification"),
            QLatin1String(buildinfo::kExportClassification));
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Build Number"), QString::number(buildinfo::kBuildNumber));
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Build ID"), QString::number(buildinfo::kBuildIdentifier));
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Build Revision"), QString::number(buildinfo::kRevision));
  // The plain value keeps one format whatever the locale; the translated one follows the system's
  // long date format.
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Build Date"), buildDate.toString(Qt::RFC2822Date),
            QLocale::system().toString(buildDate, QLocale::LongFormat));
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "OS Version"), QSysInfo::prettyProductName());
  AppendRow(list, QT_TRANSLATE_NOOP("QObject", "Architecture"), QSysInfo::buildCpuArchitecture());
  AppendAdminRow(list, QT_TRANSLATE_NOOP("QObject", "Elevated Process"), elevated, "IsElevatedAdministrator");
  AppendAdminRow(list, QT_TRANSLATE_NOOP("QObject", "User is Admin"), member, "IsMemberOfAdministratorsGroup");
}

QString gatheredInformationText(const ObjectListModel& list)
{
  // The arg() with several arguments fills its places in one pass, so a "%1" inside a value stays
  // as it is.
  QString text;
  for (QObject* item : list.items()) {
    const auto* row = qobject_cast<const GatherInfoItemModel*>(item);
    if (!row)
      continue;
    if (!row->translatedAdditionalInfo().isEmpty())
      text += QStringLiteral("%1: %2 (%3)\n").arg(row->name(), row->value(), row->additionalInfo());
    else
      text += QStringLiteral("%1: %2\n").arg(row->name(), row->value());
  }
  return text;
}

bool saveGatheredInformationText(const ObjectListModel& list, const QString& fileUrl)
{
  const QString path = qor::ui::LocalFileOfUrl(fileUrl);
  if (path.isEmpty())
    return false;
  // Held in a variable because the string_view below points into its bytes.
  const QByteArray text = gatheredInformationText(list).toUtf8();
  return qor::ReplaceFileAtomically(toWideString(path), std::string_view(text.constData(), std::size_t(text.size())));
}
