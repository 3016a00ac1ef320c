#pragma once

// A disk that takes no more bytes, for the superuser as for anyone: for its
// lifetime the process's file-size limit is lowered, so the system takes a
// write to a regular file only up to that size and refuses the rest (the
// signal it would raise is ignored meanwhile). Writers' failure paths are
// tested with it where a read-only folder would not stop root. The limit
// holds for every thread of the process: keep its scope to the one write
// under test.

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

namespace qor::test {

class CFileSizeLimit
{
public:
  explicit CFileSizeLimit(rlim_t bytes)
  {
    if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
      return;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = m_old;
    limited.rlim_cur = m_old.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, m_old.rlim_max);
    m_holds = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    m_saved = true;
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;
  ~CFileSizeLimit()
  {
    if (!m_saved)
      return;
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }

  // Whether the lower limit is in force.
  bool Holds() const { return m_holds; }

private:
  struct rlimit m_old = {};
  void (*m_handler)(int) = SIG_DFL;
  bool m_saved = false;
  bool m_holds = false;
};

} // namespace qor::test
