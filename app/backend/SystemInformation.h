#pragma once

// Facts about the installed build and the machine, gathered for support
// requests: version and build identification, export classification,
// operating system, processor architecture and the user's administrator
// rights. Each fact is a GatherInfoItemModel row of an owning object list.

#include <QString>

class ObjectListModel;

// The answer of an administrator test, or the error code (errno) when the
// system could not tell.
struct SAdminAnswer
{
  bool yes = false;
  int error = 0;
};
using AdminTest = SAdminAnswer (*)();

// Whether the process runs with administrator rights now: its effective user is root.
SAdminAnswer isElevatedAdministrator();
// Whether the user may become administrator: a member of the group "sudo" or "wheel".
SAdminAnswer isMemberOfAdministratorsGroup();

// Appends the rows to the list. A test that fails leaves its row out and
// logs a warning with the error code.
void gatherSystemInformation(ObjectListModel& list, AdminTest elevated = &isElevatedAdministrator,
                             AdminTest member = &isMemberOfAdministratorsGroup);

// One line per row in English, "name: value\n", with " (remark)" before the
// line end when the row has one.
QString gatheredInformationText(const ObjectListModel& list);
// Writes the text as UTF-8 to the local file of the URL, replacing it only
// when the whole text was written; false otherwise.
bool saveGatheredInformationText(const ObjectListModel& list, const QString& fileUrl);
