# Shared build rules: warnings, sanitizers, and one-line declarations of the project's libraries,
# test executables and benchmarks.

add_compile_options(-Wall -Wextra)
# Nothing of ours is interposed: calls inside a shared library stay direct and may be inlined.
add_compile_options(-fno-semantic-interposition)

# Line tables only in the default build: backtraces and profiles keep their files and lines, and
# the build takes a third less time and a fraction of the disk that full debug information takes
# (configure with -DCMAKE_BUILD_TYPE=Debug to step through variables). The code is the same.
if(CMAKE_CXX_FLAGS_RELWITHDEBINFO STREQUAL "-O2 -g -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
endif()

# With g++ every library and program is linked by gold (binutils' second linker, installed with
# g++) where it links: it links a test program in a fifth of the time the default linker takes,
# and a build links nearly two hundred libraries and programs.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold Q4_LINKER_GOLD)
  if(Q4_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# The project's libraries are shared by default, so that the hundred test programs load one copy of
# each instead of linking their own; -DQ4_SHARED_LIBS=OFF builds them static.
option(Q4_SHARED_LIBS "Build the project's libraries as shared libraries" ON)
if(Q4_SHARED_LIBS)
  set(Q4_LIBRARY_TYPE SHARED)
else()
  set(Q4_LIBRARY_TYPE STATIC)
endif()

add_compile_definitions(QUORVAN4_VERSION="${PROJECT_VERSION}.0")

# Precompiled headers: the standard library's most used headers are parsed once for the whole
# build, and once more with GoogleTest for the test programs, instead of in each of the twelve
# hundred sources (a fifth of a library source's compile time, a tenth of a test's). One header
# serves many targets only when they are compiled alike, so every object is position-independent
# (as Qt asks of the programs that use it anyway), and -Winvalid-pch turns a header that cannot be
# used into a warning instead of a silent slow build. The fuzz build (clang) does without.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT Q4_FUZZ)
  set(q4_pch_default ON)
else()
  set(q4_pch_default OFF)
endif()
option(Q4_PRECOMPILED_HEADERS "Precompile the standard and GoogleTest headers" ${q4_pch_default})
if(Q4_PRECOMPILED_HEADERS)
  add_compile_options(-fPIC -Winvalid-pch)
endif()

set(Q4_PCH_STANDARD_HEADERS
    <algorithm> <any> <array> <atomic> <cctype> <cerrno> <chrono> <climits> <cmath> <cstddef>
    <cstdint> <cstdio> <cstdlib> <cstring> <exception> <functional> <initializer_list> <limits>
    <map> <memory> <mutex> <optional> <set> <stdexcept> <string> <string_view> <typeindex>
    <unordered_map> <utility> <variant> <vector>)
set(Q4_PCH_TEST_HEADERS
    ${Q4_PCH_STANDARD_HEADERS} <filesystem> <fstream> <random> <sstream> <thread>
    <gtest/gtest.h>)

# q4_precompiled_headers(): makes the two targets whose precompiled headers the others reuse.
function(q4_precompiled_headers)
  if(NOT Q4_PRECOMPILED_HEADERS)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/precompiled/Precompiled.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled only to make the precompiled headers.\n")
  add_library(q4_pch_standard OBJECT ${source})
  target_precompile_headers(q4_pch_standard PRIVATE ${Q4_PCH_STANDARD_HEADERS})
  if(Q4_BUILD_TESTS)
    find_package(GTest REQUIRED)
    add_library(q4_pch_test OBJECT ${source})
    target_link_libraries(q4_pch_test PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(q4_pch_test PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
    target_precompile_headers(q4_pch_test PRIVATE ${Q4_PCH_TEST_HEADERS})
  endif()
endfunction()

# q4_reuse_precompiled_headers(TARGET standard|test)
function(q4_reuse_precompiled_headers target kind)
  if(Q4_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM q4_pch_${kind})
  endif()
endfunction()

# q4_quiet_precompiled_string_guesses(TARGET)
# GCC 12 forgets, for code from a precompiled header, that it is the standard library's: its
# array-bounds and string-overflow and -overread guesses about std::string's inlined copies, which
# it keeps to itself in a plain build, then show wherever a unity source inlines enough string
# building (the tests' path-building lines, the flashing's advice texts). Where the headers are
# precompiled these three warnings are therefore off; a build without them
# (-DQ4_PRECOMPILED_HEADERS=OFF) and the clang build keep them.
function(q4_quiet_precompiled_string_guesses target)
  if(Q4_PRECOMPILED_HEADERS)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                             -Wno-stringop-overread)
  endif()
endfunction()

if(Q4_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis reads the instrumented code as using values before they are set
    # (inside the standard library's own templates); the plain build keeps the warning.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
elseif(Q4_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT Q4_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Q4_SANITIZE must be empty, 'address' or 'thread'")
endif()
if(NOT Q4_SANITIZE STREQUAL "" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Instrumented, the standard library's inlined string and fill code gives GCC's bounds guesses
  # sizes no program reaches (a memset of 2^64 - 6 bytes); the sanitizers check the real accesses
  # as the suites run, and the plain build keeps these warnings.
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

if(Q4_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Q4_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# q4_library(NAME [DEPS lib...] [APART source...])
# A library of every .cpp in the calling directory (shared or static, see Q4_SHARED_LIBS). Headers are included from the
# repository root ("platform/rtl/SysUtils.h"), so every library exports the root.
# Its sources are compiled eight to a unity source: most of a source's compile time goes into
# parsing the headers it includes (the platform's and Qt's above all), which a unit of eight
# parses once. Names private to a source (an anonymous namespace) must therefore differ between
# the sources of one library; a source that cannot share a unit (one that includes the kernel's
# own terminal headers, which clash with the C library's) is named under APART.
function(q4_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;APART" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} ${Q4_LIBRARY_TYPE} ${sources} ${headers})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(source IN LISTS ARG_APART)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    q4_quiet_precompiled_string_guesses(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    q4_reuse_precompiled_headers(${name} standard)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# q4_thread_sanitizer_suppressions(TARGET)
# In a thread-sanitizer build, one suppression list for every program the tests run, test programs
# and the oracles' helper programs alike (the uninstrumented Qt, GLib and PNG libraries).
function(q4_thread_sanitizer_suppressions target)
  if(Q4_SANITIZE STREQUAL "thread")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tsan/TsanSuppressions.cpp)
  endif()
endfunction()

# q4_test(NAME DEPS lib... [NO_UNITY] [APART source...])
# One GoogleTest executable of every .cpp in the calling directory, registered with CTest.
function(q4_test name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS;APART" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  q4_reuse_precompiled_headers(${name} test)
  q4_quiet_precompiled_string_guesses(${name})
  # A test folder's sources are compiled eight to a unit, so that the headers they share are parsed
  # once per unit; a folder whose sources cannot share a unit says so with NO_UNITY, and a source
  # that cannot share one with the others of its folder is named after APART.
  # GCC's warning about a type based on a file-local one is meant for headers; in a unit every
  # source reads as an included file, so a test fixture in an anonymous namespace would trip it.
  if(NOT ARG_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    foreach(source IN LISTS ARG_APART)
      set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${source}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  q4_thread_sanitizer_suppressions(${name})
  # The test programs' own code is compiled at -Og: nothing measures its speed (the benchmarks
  # do that), and it compiles in about a fifth less time than at -O1.
  # The libraries they test are built as the program is.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
  target_compile_definitions(${name} PRIVATE Q4_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             Q4_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Listing a sanitized test program's tests on a busy machine can take far longer than
  # the default five seconds; a slow listing is no failure.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# q4_bench(NAME SOURCES file... DEPS lib...)
# A benchmark is built only when asked for, on its own or with the others (target `benchmarks`,
# which `make bench` builds and runs): the plain build and the test suite leave them out.
function(q4_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  q4_reuse_precompiled_headers(${name} standard)
endfunction()

# q4_fuzz(NAME SOURCES file... DEPS lib... [MAX_LEN bytes] [CORPUS dir]) — a libFuzzer target with
# -DQ4_FUZZ=ON (clang). MAX_LEN raises the fuzzer's input limit (unless -max_len is given); a CORPUS
# directory seeds the fuzzer. A target with a CORPUS replays it once as a CTest test in every
# build: in the fuzz build through libFuzzer, in the others built with a small main program that
# feeds it each file (tests/fuzz/support/ReplayMain.cpp), so that a seed a change breaks fails the
# ordinary test suite too. A target without a corpus is built by the fuzz build alone.
function(q4_fuzz name)
  cmake_parse_arguments(ARG "" "MAX_LEN;CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT Q4_FUZZ AND NOT ARG_CORPUS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  if(Q4_FUZZ)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/support/LeakSuppressions.cpp)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(ARG_MAX_LEN)
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/support/MaxInputLength.cpp)
      target_compile_definitions(${name} PRIVATE Q4_FUZZ_MAX_LEN=${ARG_MAX_LEN})
    endif()
    if(ARG_CORPUS)
      add_test(NAME ${name}.corpus COMMAND ${name} -runs=0 ${corpus})
    endif()
  else()
    # The driver and the leak suppressions, compiled once for every target.
    if(NOT TARGET q4_fuzz_replay)
      add_library(q4_fuzz_replay OBJECT
                  ${PROJECT_SOURCE_DIR}/tests/fuzz/support/ReplayMain.cpp
                  ${PROJECT_SOURCE_DIR}/tests/fuzz/support/LeakSuppressions.cpp)
    endif()
    target_link_libraries(${name} PRIVATE q4_fuzz_replay)
    # Test code, as the test programs' own: compiled at -Og (see q4_test).
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
    q4_thread_sanitizer_suppressions(${name})
    add_test(NAME ${name}.corpus COMMAND ${name} ${corpus})
  endif()
  if(ARG_CORPUS)
    set_tests_properties(${name}.corpus PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# q4_add_subdirs(): adds every immediate subdirectory that has a CMakeLists.txt, so that a new
# library, test folder, tool or benchmark joins the build by existing.
function(q4_add_subdirs)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
