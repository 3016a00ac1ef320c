#pragma once

// The identity of this build: what the settings store, the local data folder,
// the log and the crash reports are named by.

namespace buildinfo {

inline constexpr char kOrganizationName[] = "Zylo Systems";
inline constexpr char kOrganizationDomain[] = "zylo-systems.example";
inline constexpr char kApplicationName[] = "Orbanel Player";
inline constexpr char kVersionText[] = "2025.10.0";
inline constexpr char kApplicationVersion[] = "2025.10.0+10";
inline constexpr unsigned kBuildIdentifier = 32;
inline constexpr unsigned kRevision = 29829;

// The installed version as the update check compares it.
inline constexpr int kVersionYear = 2025;
inline constexpr int kVersionMonth = 10;
inline constexpr int kVersionMajor = 2025;
inline constexpr int kVersionMinor = 10;
inline constexpr int kVersionPatch = 0;
inline constexpr int kBuildNumber = 10;
// The day the build was made, and its export classification.
inline constexpr int kBuildDateYear = 2025;
inline constexpr int kBuildDateMonth = 10;
inline constexpr int kBuildDateDay = 7;
inline constexpr char kExportClassification[] = "EAR99";
// The build's pre-release label ("BETA" for a beta build); a release has none.
inline constexpr char kPrereleaseLabel[] = "";

// The folder below the temporary folder that receives crash reports.
inline constexpr char kCrashFolderName[] = "OrbanelPlayer";
// The log file in the application's local data folder.
inline constexpr char kLogFileName[] = "Corvix.log";

} // namespace buildinfo
