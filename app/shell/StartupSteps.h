#pragma once

// The steps of start-up that main runs before the first root object exists,
// kept apart from main so that the tests run them one by one.

#include <QString>

class QQmlApplicationEngine;
class QSettings;
class QTranslator;

// The crash-dump options of the raw command line ("-dm"/"--dump-minimal",
// "-dg"/"--dump-globals", "-dh"/"--dump-heap", letter case ignored; the last
// one wins). Returns the dump type and sets `given` when one was found.
int scanDumpOptions(int argc, char** argv, bool& given);
// The stored "crashDumpType" as a dump type: 0 minimal, 2 full memory, any
// other value globals.
int crashDumpTypeFromSetting(int stored);

// The application's local data folder (created when missing) receives the
// log file; its descriptor is handed to the crash handler. False when the
// file cannot be opened: the log then keeps its lines in memory.
bool openLogFile();

// Clears the settings store and removes the local data folder, but only a
// folder that is plainly the application's own (it ends in the organisation
// and application names, and is neither the home folder nor the root).
// False when the folder was refused.
bool resetApplicationData();
bool isOwnDataFolder(const QString& path);

// Copies the camera-stack settings that exist into their environment
// variables (a missing key leaves its variable as inherited). A value longer
// than kMaxEnvironmentValue bytes is not set.
void applyCameraEnvironment(const QSettings& settings);
inline constexpr int kMaxEnvironmentValue = 32 * 1024;

// The language of the translation: the system locale's code, or the stored
// override when "overrideLanguage" is set and the stored code is one of the
// languages the settings offer.
QString translationLanguageCode(const QSettings& settings);
bool isLanguageCode(const QString& code);
// Loads ":/i18n/Corvix_<code>" (cut back at each "_" as QTranslator does).
bool loadTranslation(QTranslator& translator, const QString& code);

// The application palette's tool-tip and dark colours.
void applyApplicationPalette();

// The view engine before the first window: the import path of the view
// modules, the application folder as plug-in path, the image providers and
// the registration of the libraries' and the application's view types.
void prepareViewEngine(QQmlApplicationEngine& engine);
