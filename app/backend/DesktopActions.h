#pragma once

// What the root object asks of the desktop: the user's manual in the
// interface language, opened in the system's viewer, and the calibration
// tool installed beside the program, started on its own.

#include <QString>
#include <QUrl>

#include <functional>

namespace desktop {

// Asks the desktop to open the URL; the answer is not looked at. Tests
// replace the opener (an empty one restores the desktop's).
using Opener = std::function<bool(const QUrl&)>;
void setOpener(Opener opener);
bool openUrl(const QUrl& url);

// The language code of the manual for a locale name ("de_DE"): the first two
// letters in capitals, for Chinese the whole name in capitals with a hyphen
// in place of the underscore ("ZH-TW").
QString manualLanguageCode(const QString& localeName);
// Opens the manual of the locale from the "Documentation" folder of the
// application folder, else the English one. Returns the message for the
// user: empty when the manual of the locale opened.
QString openUsersManual(const QString& applicationFolder, const QString& localeName);

// Opens the folder in the desktop's file manager when the URL text names an
// existing local folder; anything else (another scheme, a file, a program,
// nothing) is not handed to the desktop. Whether it was handed on.
bool openLocalFolder(const QString& folderUrl);

// Starts the calibration tool of the application folder as a detached
// process without arguments; false when it is not there or did not start.
bool startCalibrationTool(const QString& applicationFolder);

} // namespace desktop
