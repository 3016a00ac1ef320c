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

// The folder below the temporary folder that receives crash reports.
inline constexpr char kCrashFolderName[] = "OrbanelPlayer";
// The log file in the application's local data folder.
inline constexpr char kLogFileName[] = "Corvix.log";

} // namespace buildinfo
