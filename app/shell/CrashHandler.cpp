/*
 * Writes a text report when a fatal signal arrives and then lets the process die of that signal.
 * Installation fills a global state, loads what backtrace needs and sets the alternate stack
 * before it registers the handler, which must not allocate and so works from prepared data and
 * fixed buffers. On a signal, one clock reading supplies both the file name and the log time, the
 * report goes straight to a descriptor, and the log gets its line only if WriteReport succeeds.
 */
#include "app/shell/CrashHandler.h"

#include "app/shell/BuildInfo.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kHandledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kPathCapacity = 4096;

// Text built in a fixed buffer: no allocation in the handler. What does not
// fit is cut off.
class CFixedText
{
public:
  void Add(const char* text)
  {
    // One byte stays free for the terminator, so at most 4095 characters fit and Text() is a
    // terminated string after every Add.
    while (*text && m_length + 1 < sizeof(m_buffer))
      m_buffer[m_length++] = *text++;
    m_buffer[m_length] = 0;
  }
  void Add(const char* text, std::size_t length)
  {
    for (std::size_t i = 0; i < length && m_length + 1 < sizeof(m_buffer); ++i)
      m_buffer[m_length++] = text[i];
    m_buffer[m_length] = 0;
  }
  // Decimal, at least `width` digits.
  void AddNumber(unsigned long long value, int width = 1)
  {
    // A 64-bit value has at most 20 digits. They come out lowest first, are padded with zeros and
    // then added in reverse: 7 with width 2 is stored as "7", "0" and added as "07".
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count < width && count < 24)
      digits[count++] = '0';
    while (count > 0)
      Add(&digits[--count], 1);
  }
  void AddSigned(long long value)
  {
    if (value < 0) {
      Add("-");
      // Negating as unsigned also works for the smallest long long, whose magnitude does not fit
      // the signed type.
      AddNumber(0ULL - static_cast<unsigned long long>(value));
    } else {
      AddNumber(static_cast<unsigned long long>(value));
    }
  }
  void AddHex(uintptr_t value)
  {
    static const char kDigits[] = "0123456789abcdef";
    char digits[2 * sizeof(uintptr_t)];
    int count = 0;
    do {
      digits[count++] = kDigits[value & 0xF];
      value >>= 4;
    } while (value != 0);
    Add("0x");
    while (count > 0)
      Add(&digits[--count], 1);
  }
  const char* Text() const { return m_buffer; }
  std::size_t Length() const { return m_length; }

private:
  char m_buffer[kPathCapacity] = {};
  std::size_t m_length = 0;
};

struct SCivilTime
{
  long long year;
  unsigned month, day, hour, minute, second;
};

// Seconds since 1970 to the calendar (proleptic Gregorian), without the C
// library's time-zone machinery, which is not safe in a signal handler.
SCivilTime ToCivil(long long seconds)
{
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  // Division truncates toward zero, so a time before 1970 must move to the day below: -1 gives day
  // 0 and rest -1, corrected to day -1 and rest 86399, which is 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Shifts the day count to start at 1 March of year 0, which puts the leap day at the end of each
  // counted year. Day 0 becomes 719468: era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and
  // monthIndex 10, hence 1 January, and the year is 369 + 1600 + 1 = 1970.
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  SCivilTime civil;
  civil.day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  civil.month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  // January and February belong to the counted year that began the March before, so they take one
  // more.
  civil.year = static_cast<long long>(yearOfEra) + era * 400 + (civil.month <= 2 ? 1 : 0);
  civil.hour = static_cast<unsigned>(rest / 3600);
  civil.minute = static_cast<unsigned>(rest / 60 % 60);
  civil.second = static_cast<unsigned>(rest % 60);
  return civil;
}

// Everything the handler reads, prepared at installation.
struct SCrashState
{
  char folder[kPathCapacity] = {};
  long long utcOffsetSeconds = 0;
  std::atomic<int> dumpType{kCrashDumpGlobals};
  std::atomic<int> logDescriptor{-1};
  std::atomic<bool> entered{false};
};

SCrashState g_state;
// Lets a report be written even when the normal stack has overflowed; it must hold the handler's
// several 4 KiB buffers.
alignas(16) char g_alternateStack[256 * 1024];

bool WriteAll(int descriptor, const char* data, std::size_t length)
{
  while (length > 0) {
    // write may take only part of the data, so the loop goes on with the rest; a result of zero
    // counts as failure, or it could loop forever.
    const ssize_t written = write(descriptor, data, length);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (written == 0)
      return false;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteText(int descriptor, const CFixedText& text)
{
  return WriteAll(descriptor, text.Text(), text.Length());
}

const char* SignalName(int signal)
{
  switch (signal) {
  case SIGSEGV:
    return "SIGSEGV";
  case SIGBUS:
    return "SIGBUS";
  case SIGILL:
    return "SIGILL";
  case SIGFPE:
    return "SIGFPE";
  case SIGABRT:
    return "SIGABRT";
  default:
    return "signal";
  }
}

// The time is shifted by the stored offset and then split as if it were UTC. Time 0 with an offset
// of 3600, process 50 and thread 51 gives the file name
// "2025.10.0+10.id32.r29829-19700101T010000-50-51.dmp".
void AddReportPath(CFixedText& path, long long utcSeconds, long processId, long threadId)
{
  const SCivilTime local = ToCivil(utcSeconds + g_state.utcOffsetSeconds);
  path.Add(g_state.folder);
  path.Add("/");
  path.Add(buildinfo::kApplicationVersion);
  path.Add(".id");
  path.AddNumber(buildinfo::kBuildIdentifier);
  path.Add(".r");
  path.AddNumber(buildinfo::kRevision);
  path.Add("-");
  path.AddNumber(static_cast<unsigned long long>(local.year), 4);
  path.AddNumber(local.month, 2);
  path.AddNumber(local.day, 2);
  path.Add("T");
  path.AddNumber(local.hour, 2);
  path.AddNumber(local.minute, 2);
  path.AddNumber(local.second, 2);
  path.Add("-");
  path.AddSigned(processId);
  path.Add("-");
  path.AddSigned(threadId);
  path.Add(".dmp");
}

bool CopyFile(const char* source, int target)
{
  const int descriptor = open(source, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR)
      continue;
    // Zero is the end of the file and the only result that counts as a full copy. The size is not
    // needed beforehand, which suits a file under /proc.
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!WriteAll(target, buffer, static_cast<std::size_t>(got))) {
      ok = false;
      break;
    }
  }
  close(descriptor);
  return ok;
}

// Writes the head first, so that it is already in the file if walking the stack fails. Returns
// false when the head, the map heading or the map cannot be written; backtrace_symbols_fd returns
// nothing to check.
bool WriteReport(int descriptor, int signal, const siginfo_t* info, const CFixedText& timeText, long processId,
                 long threadId)
{
  CFixedText head;
  head.Add(buildinfo::kApplicationName);
  head.Add(" ");
  head.Add(buildinfo::kApplicationVersion);
  head.Add(", build ");
  head.AddNumber(buildinfo::kBuildIdentifier);
  head.Add(", revision ");
  head.AddNumber(buildinfo::kRevision);
  head.Add("\nSignal ");
  head.AddNumber(static_cast<unsigned>(signal));
  head.Add(" (");
  head.Add(SignalName(signal));
  head.Add("), code ");
  head.AddSigned(info ? info->si_code : 0);
  head.Add(", address ");
  head.AddHex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
  head.Add("\nProcess ");
  head.AddSigned(processId);
  head.Add(", thread ");
  head.AddSigned(threadId);
  head.Add("\nTime (UTC) ");
  head.Add(timeText.Text());
  head.Add("\nCrash dump type ");
  head.AddHex(static_cast<uintptr_t>(g_state.dumpType.load(std::memory_order_relaxed)));
  head.Add("\n\nBacktrace:\n");
  if (!WriteText(descriptor, head))
    return false;

  void* frames[128];
  const int count = backtrace(frames, 128);
  backtrace_symbols_fd(frames, count, descriptor);

  static const char kMapHeading[] = "\nMemory map:\n";
  if (!WriteAll(descriptor, kMapHeading, sizeof(kMapHeading) - 1))
    return false;
  return CopyFile("/proc/self/maps", descriptor);
}

// The log's line prefix "[mm-dd-yyyy hh:mm:ss.mmmuuu]: " in UTC, as the log writes it.
void AddLogTime(CFixedText& text, const timespec& now)
{
  const SCivilTime utc = ToCivil(now.tv_sec);
  const long micro = now.tv_nsec / 1000;
  text.AddNumber(utc.month, 2);
  text.Add("-");
  text.AddNumber(utc.day, 2);
  text.Add("-");
  text.AddNumber(static_cast<unsigned long long>(utc.year), 4);
  text.Add(" ");
  text.AddNumber(utc.hour, 2);
  text.Add(":");
  text.AddNumber(utc.minute, 2);
  text.Add(":");
  text.AddNumber(utc.second, 2);
  text.Add(".");
  text.AddNumber(static_cast<unsigned long long>(micro / 1000), 3);
  text.AddNumber(static_cast<unsigned long long>(micro % 1000), 3);
}

void WriteLogLine(const CFixedText& timeText, const CFixedText& path)
{
  const int descriptor = g_state.logDescriptor.load(std::memory_order_acquire);
  if (descriptor < 0)
    return;
  CFixedText line;
  line.Add("[");
  line.Add(timeText.Text());
  line.Add("]: Crash dump written to: ");
  line.Add(path.Text());
  line.Add(".\r\n");
  // The log writes through the descriptor's own offset; appending from the
  // end keeps every line it wrote.
  lseek(descriptor, 0, SEEK_END);
  if (WriteText(descriptor, line))
    fsync(descriptor);
}

void HandleFatalSignal(int signal, siginfo_t* info, void* /*context*/)
{
  // One report per process: a second crashing thread waits for the first to
  // end the process.
  if (g_state.entered.exchange(true)) {
    for (;;)
      pause();
  }
  const int savedErrno = errno;

  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  const long processId = static_cast<long>(getpid());
  const long threadId = static_cast<long>(syscall(SYS_gettid));

  CFixedText timeText;
  AddLogTime(timeText, now);
  CFixedText path;
  AddReportPath(path, now.tv_sec, processId, threadId);

  mkdir(g_state.folder, 0700); // usually there already
  const int descriptor = open(path.Text(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor >= 0) {
    const bool written = WriteReport(descriptor, signal, info, timeText, processId, threadId);
    close(descriptor);
    if (written)
      WriteLogLine(timeText, path);
  }

  // The default action follows once the handler returns: the re-raised
  // signal is pending while this one is handled, and a fault re-executes.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  // Must come before raise: the pending signal would otherwise enter this handler again and wait
  // forever in the pause loop.
  sigaction(signal, &fallback, nullptr);
  raise(signal);
  errno = savedErrno;
}

void CopyText(char* target, std::size_t capacity, const std::string& text)
{
  const std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(target, text.data(), length);
  target[length] = 0;
}

} // namespace

void installCrashHandler(const std::string& tempFolder)
{
  std::string folder = tempFolder;
  // Turns "/tmp//" into "/tmp", while the size test keeps a lone "/" from becoming empty. The
  // handler's mkdir creates only the last folder, so tempFolder itself must exist.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  CopyText(g_state.folder, sizeof(g_state.folder), folder + "/" + buildinfo::kCrashFolderName);

  const time_t now = time(nullptr);
  tm local = {};
  // Taken once here because localtime_r must not run in the handler. If the conversion fails the
  // offset stays 0 and file names use UTC.
  if (localtime_r(&now, &local))
    g_state.utcOffsetSeconds = local.tm_gmtoff;

  // The first backtrace loads what backtrace needs, which must not happen
  // inside the handler.
  void* warmUp[4];
  backtrace(warmUp, 4);

  stack_t stack = {};
  stack.ss_sp = g_alternateStack;
  stack.ss_size = sizeof(g_alternateStack);
  sigaltstack(&stack, nullptr);

  struct sigaction action = {};
  action.sa_sigaction = HandleFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // Blocks the other fatal signals too while the handler runs: a second one on the same thread
  // would otherwise enter the handler again and wait in pause for itself.
  for (int signal : kHandledSignals)
    sigaddset(&action.sa_mask, signal);
  for (int signal : kHandledSignals)
    sigaction(signal, &action, nullptr);
}

// Changes only the stored number, which the report prints; core dumps follow it once
// applyCrashDumpTypeToCoreDumps is called.
void setCrashDumpType(int type)
{
  g_state.dumpType.store(type, std::memory_order_relaxed);
}

int crashDumpType()
{
  return g_state.dumpType.load(std::memory_order_relaxed);
}

void applyCrashDumpTypeToCoreDumps()
{
  const int type = crashDumpType();
  if (type == kCrashDumpMinimal) {
    rlimit limit = {};
    if (getrlimit(RLIMIT_CORE, &limit) == 0) {
      // Only the soft limit drops to 0 and the hard limit is written back unchanged. The other
      // types do not raise it again.
      limit.rlim_cur = 0;
      setrlimit(RLIMIT_CORE, &limit);
    }
  } else if (type == kCrashDumpFullMemory) {
    // Anonymous and file-backed, private and shared mappings, ELF headers.
    const int descriptor = open("/proc/self/coredump_filter", O_WRONLY | O_CLOEXEC);
    if (descriptor >= 0) {
      WriteAll(descriptor, "0x3f", 4);
      close(descriptor);
    }
  }
}

void setCrashLogDescriptor(int descriptor)
{
  // The release store pairs with the acquire load in WriteLogLine. The descriptor is never closed
  // here; its owner should store -1 before closing it, since the number may be reused for another
  // file.
  g_state.logDescriptor.store(descriptor, std::memory_order_release);
}

void provokeCrash()
{
  // A raised signal, not a write through a bad pointer: the compiler may
  // drop undefined behaviour, never a call.
  std::raise(SIGSEGV);
  // Only reached while SIGSEGV is ignored or blocked.
  std::abort();
}
