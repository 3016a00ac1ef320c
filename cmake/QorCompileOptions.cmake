# Compile options shared by every target of the project.
#
# qor_project_options is an interface target every library, test, benchmark
# and fuzz target links; it carries the warnings, the Qt keyword switch and
# the floating-point rules the kernels depend on.

add_library(qor_project_options INTERFACE)

target_compile_definitions(qor_project_options INTERFACE
  # oneTBB's headers use names that Qt's keyword macros (emit, signals, slots) break.
  QT_NO_KEYWORDS)

target_compile_options(qor_project_options INTERFACE
  -Wall -Wextra -Wformat=2 -Wformat-security
  # Results must match the element loop bit for bit: no fused multiply-add contraction.
  -ffp-contract=off)

# GCC and clang note at every call of a packed-vector helper that passing
# 32-byte vectors changes the ABI; nothing here crosses that boundary, and the
# notes drown the warnings that matter.
target_compile_options(qor_project_options INTERFACE -Wno-psabi)

if(QOR_SANITIZE)
  target_compile_options(qor_project_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(qor_project_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
endif()

# Every test program carries the whole engine and its debug lines; compressed
# debug sections keep a full build's executables a fraction of their size
# (debuggers and the sanitizers' symbolizers read them as they are).
target_link_options(qor_project_options INTERFACE -Wl,--compress-debug-sections=zlib -Wl,-z,pack-relative-relocs)

find_program(QOR_CCACHE ccache)
if(QOR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${QOR_CCACHE}" CACHE STRING "" FORCE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${QOR_CCACHE}" CACHE STRING "" FORCE)
endif()

# qor_add_test_executable(<name> SOURCES...) - one GoogleTest executable per
# library, discovered by ctest. Tests run without a display. Each case gets
# a time limit, so that a test caught in a loop fails instead of holding the
# whole run (QOR_TEST_TIMEOUT seconds; under the sanitizers a case that
# takes a second in the release build may take ten).
set(QOR_TEST_TIMEOUT 300 CACHE STRING "Time limit of one test case in seconds")
function(qor_add_test_executable name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE qor_project_options GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${QOR_TEST_TIMEOUT})
endfunction()

if(QOR_BUILD_FUZZERS)
  # Coverage instrumentation for the library code the fuzz targets reach.
  target_compile_options(qor_project_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-omit-frame-pointer)
  # Instrumented objects need the sanitizer runtimes in every executable.
  target_link_options(qor_project_options INTERFACE -fsanitize=address,undefined)
endif()
