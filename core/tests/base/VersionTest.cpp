/*
 * Checks that the library version string holds exactly two dots, like 1.2.3.
 */
#include "core/base/Version.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Version, IsDottedTriple)
{
  const char* v = qor::GetLibraryVersion();
  int dots = 0;
  for (const char* p = v; *p; ++p)
    dots += *p == '.';
  EXPECT_EQ(dots, 2) << v;
}
