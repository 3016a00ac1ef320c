// Numbers are written and read with a '.' whatever the process locale: the
// application object sets the locale from the environment at start-up, and a
// user's locale often has a decimal comma.

#include "core/base/KeyValueList.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Sets a locale with a decimal comma for the whole process while it lives and
// restores the "C" locale afterwards. Uses an installed one when there is
// one; else compiles one from the system's locale sources into a temporary
// folder (which glibc then finds through LOCPATH).
class CCommaLocale
{
public:
  CCommaLocale()
  {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
      if (Activate(name))
        return;
    }
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
      return;
    std::string pattern = (base / "qor-locale-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    m_folder = pattern;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + pattern + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
      return;
    setenv("LOCPATH", pattern.c_str(), 1);
    Activate("de_DE.UTF-8");
  }

  ~CCommaLocale()
  {
    std::setlocale(LC_ALL, "C");
    if (m_folder) {
      unsetenv("LOCPATH");
      std::error_code ignored;
      std::filesystem::remove_all(*m_folder, ignored);
    }
  }

  CCommaLocale(const CCommaLocale&) = delete;
  CCommaLocale& operator=(const CCommaLocale&) = delete;

  bool IsActive() const { return m_active; }

private:
  bool Activate(const char* name)
  {
    if (std::setlocale(LC_ALL, name) == nullptr)
      return false;
    m_active = std::string(std::localeconv()->decimal_point) == ",";
    if (!m_active)
      std::setlocale(LC_ALL, "C");
    return m_active;
  }

  bool m_active = false;
  std::optional<std::string> m_folder;
};

TEST(Locale, NumbersKeepTheirPointUnderACommaLocale)
{
  const CCommaLocale locale;
  if (!locale.IsActive())
    GTEST_SKIP() << "no locale with a decimal comma is installed and none could be made";

  // The C library itself now writes a comma: what follows is not by chance.
  char plain[16];
  std::snprintf(plain, sizeof(plain), "%.2f", 3.5);
  ASSERT_EQ(std::string(plain), "3,50");

  EXPECT_EQ(qor::Format("%.2f|%g|%e", 3.5, 0.25, 1500.0), "3.50|0.25|1.500000e+03");
  EXPECT_EQ(qor::DoubleToString(-2.5), "-2.5");
  EXPECT_EQ(qor::FloatToString(0.125f), "0.125");

  EXPECT_EQ(qor::ParseDouble("2.5"), 2.5);
  EXPECT_EQ(qor::ParseFloat("-0.75"), -0.75f);
  qor::CKeyValueList list;
  list["gain"] = 1.25;
  EXPECT_EQ(list.Get("gain"), "1.25");
  double gain = 0;
  ASSERT_TRUE(list.TryGetDouble("gain", gain));
  EXPECT_EQ(gain, 1.25);
}

} // namespace
