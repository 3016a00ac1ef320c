#pragma once

// The process's crash reports.
//
// The handler of the fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT)
// runs on an alternate stack and calls only async-signal-safe functions: it
// writes a text report (signal, fault address, backtrace, memory map) into
// <temporary folder>/OrbanelPlayer/<version>.id<build>.r<revision>-
// <local yyyymmddThhmmss>-<process>-<thread>.dmp, appends the line
// "Crash dump written to: <path>." to the log's descriptor (the log's mutex
// may be held by the crashing thread, so it is not taken), and then lets the
// signal take its default action (termination, with a core dump where the
// system makes one).

#include <string>

// The crash-dump types the settings and the command line choose among.
inline constexpr int kCrashDumpMinimal = 0;        // the text report only, no core dump
inline constexpr int kCrashDumpGlobals = 0x121;    // the report, and the system's default core dump
inline constexpr int kCrashDumpFullMemory = 0x122; // the report, and a core dump of every mapping

// Installs the handler, with the calling thread's alternate stack. Everything
// the handler needs is prepared here: the report folder below tempFolder,
// the build identity and the offset of local time from UTC.
void installCrashHandler(const std::string& tempFolder);

// Makes the calling thread fault at once (SIGSEGV), so that the crash-dump
// path runs as after a real fault: the handler, when installed, writes its
// report and the process ends. Never returns.
[[noreturn]] void provokeCrash();

void setCrashDumpType(int type);
int crashDumpType();
// Makes the system's core dumps follow the dump type: none for the minimal
// type, every mapping for full memory.
void applyCrashDumpTypeToCoreDumps();

// The log file's descriptor that receives the handler's line; -1 for none.
void setCrashLogDescriptor(int descriptor);
