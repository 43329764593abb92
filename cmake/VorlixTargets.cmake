# The standard headers the sources include most.
set(VORLIX_STANDARD_HEADERS
  <algorithm> <atomic> <chrono> <cstdint> <cstdlib> <cstring> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <thread> <utility> <vector>)

# The sanitizer trees compile the game's libraries with the standard headers precompiled, one
# header a library: clang there spends 0.84 s less on a source (16 sources: 21.2 s against 34.6),
# about five minutes of processor time over the game. The game's own tree does not: each of its
# sources includes its own header first, so building the game compiles each such header alone,
# as an editor sees it, and CI's check of the headers (scripts/check-compiles-alone --built)
# compiles only the headers without a source of their own: 12.2 minutes of processor time a
# run with the header, against the 0.58 s a source (3.8 minutes over the game) GCC saved by it.
function(vorlix_precompiled_standard_headers name)
  if(VORLIX_SANITIZE OR VORLIX_TSAN)
    target_precompile_headers(${name} PRIVATE ${VORLIX_STANDARD_HEADERS})
  endif()
endfunction()

# Each source folder is one library whose sources are every .cpp file in it, so that adding a
# class never means editing a list in another file.
function(vorlix_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    vorlix_precompiled_standard_headers(${name})
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_include_directories(${name} ${_scope} "${CMAKE_SOURCE_DIR}/${dir}")
  if(ARGN)
    target_link_libraries(${name} ${_scope} ${ARGN})
  endif()
endfunction()

# What nearly every test source parses first, precompiled once per test program instead of once
# per source: GoogleTest and the standard headers the tests include most (3.8 s of processor time
# to parse). A source compiled with it took 6-8 % less processor time (loading the 100 MB header
# costs most of what it saves); making it costs as much as about eleven sources save, so only a
# program of at least twelve sources has one (DECISIONS.md, "Build and tests"). A source still
# includes what it uses, and compiles alone without it (scripts/check-compiles-alone).
set(VORLIX_TEST_PRECOMPILED_AT_SOURCES 12)
set(VORLIX_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> ${VORLIX_STANDARD_HEADERS})

# One GoogleTest program per test folder; every .cpp in it is a test source.
function(vorlix_test name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  vorlix_test_program(${name} "${_sources}" ${ARGN})
  # A folder may keep some of its cases for a discovery of its own (VORLIX_TEST_EXCLUDE, a
  # gtest filter pattern), to give them a fixture.
  # A folder whose cases mostly wait on the game's real time (VORLIX_TEST_WAITS: the window tests,
  # a fifth of their run on a processor) has each case run alone and take one of ctest's slots,
  # so they run beside the others instead of holding a processor idle.
  if(VORLIX_TEST_WAITS)
    set(_filter "*")
    if(VORLIX_TEST_EXCLUDE)
      set(_filter "-${VORLIX_TEST_EXCLUDE}")
    endif()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 TEST_FILTER "${_filter}"
      PROPERTIES ENVIRONMENT "VORLIX_TEST=1" PROCESSORS 1)
  else()
    vorlix_test_suites(${name} "${VORLIX_TEST_EXCLUDE}")
  endif()
endfunction()

# A GoogleTest program of the given sources, linked against the given libraries.
function(vorlix_test_program name sources)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE vorlix_test_main vorlix_test_environment GTest::gmock ${ARGN})
  # A test's own code is optimised less than the game it drives: -O1 compiles a test source in
  # about 60 % of the processor time -O2 takes (TwoPlayerWindowTest.cpp: 9.1 s against 15.5 s),
  # and what a test measures runs in the game's libraries, built as the game ships. A build with
  # no optimisation asked for (the sanitizer tree) keeps its own level.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  list(LENGTH sources _count)
  if(_count GREATER_EQUAL VORLIX_TEST_PRECOMPILED_AT_SOURCES)
    target_precompile_headers(${name} PRIVATE ${VORLIX_TEST_PRECOMPILED_HEADERS})
  endif()
  target_compile_definitions(${name} PRIVATE
    VORLIX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    VORLIX_BUNDLE_DIR="${VORLIX_BUNDLE_DIR}"
    VORLIX_TEST_CONTAINER="${CMAKE_BINARY_DIR}/test-container")
endfunction()

# A test program of the sanitizer tree (VORLIX_SANITIZE), which runs again under the sanitizers
# only the tests that read untrusted bytes: the program is made of the sources named and ctest
# runs the suites named, so one list decides both (tests/CMakeLists.txt holds it), and the build
# fails when they disagree: a suite named that the program does not have, or a source built of
# which no case runs (cmake/VorlixListSuites.cmake). The target sanitized_tests builds them all.
#   SOURCES          the sources, in tests/<folder>/ of a program named <folder>_tests; * is every
#                    source of the folder
#   SUITES           the suites run (Suite, Prefix/Suite of a parameterised one, or Suite.Case for
#                    one case alone); none named is every suite of the sources
#   EXCEPT           what * took in and is left out: a source (*.cpp) is not built, a suite not run
#   LEAKS_UNCHECKED  suites run as SUITES' are, with the leak check off
function(vorlix_sanitized_test name)
  cmake_parse_arguments(PARSE_ARGV 1 _arg "" "" "SOURCES;SUITES;EXCEPT;LEAKS_UNCHECKED")
  string(REGEX REPLACE "_tests$" "" _folder "${name}")
  set(_dir "${CMAKE_SOURCE_DIR}/tests/${_folder}")
  set(_sources "")
  foreach(_source IN LISTS _arg_SOURCES)
    if(_source STREQUAL "*")
      file(GLOB _all CONFIGURE_DEPENDS "${_dir}/*.cpp")
      list(APPEND _sources ${_all})
    elseif(EXISTS "${_dir}/${_source}")
      list(APPEND _sources "${_dir}/${_source}")
    else()
      message(FATAL_ERROR "${name} is to be built of ${_source}, which is not in tests/${_folder}/")
    endif()
  endforeach()
  set(_excluded "")
  foreach(_left_out IN LISTS _arg_EXCEPT)
    if(_left_out MATCHES "\\.cpp$")
      list(REMOVE_ITEM _sources "${_dir}/${_left_out}")
    else()
      list(APPEND _excluded "${_left_out}.*")
    endif()
  endforeach()
  vorlix_test_program(${name} "${_sources}" vorlix_app)
  list(APPEND _arg_SUITES ${_arg_LEAKS_UNCHECKED})
  list(JOIN _arg_SUITES ":" _only)
  list(JOIN _arg_LEAKS_UNCHECKED ":" _unchecked)
  list(JOIN _excluded ":" _exclude)
  vorlix_test_suites(${name} "${_exclude}" ONLY "${_only}" LEAKS_UNCHECKED "${_unchecked}" EVERY_SOURCE_RUNS)
  add_dependencies(sanitized_tests ${name})
endfunction()

# One ctest test per suite of a test program, named <program>.<suite>, run as one process that
# takes two of ctest's slots (scripts/test and CI give ctest two per processor). A test process
# spends a tenth of a second starting (the loader and the libraries' set-up) and more on what
# the game reads once (pictures, fonts, word lists): the unit tests took 364 s of processor time
# one case a process, 175 s one suite a process. The cases of a suite share the process, in
# the order the program runs them; a suite with a skipped case and none failed shows as skipped
# (tests/TestMain.cpp).
function(vorlix_test_suites name exclude)
  cmake_parse_arguments(PARSE_ARGV 2 _arg "EVERY_SOURCE_RUNS" "ONLY;LEAKS_UNCHECKED" "")
  set(_listed "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D "PROGRAM=$<TARGET_FILE:${name}>" -D "PREFIX=${name}." -D "EXCLUDE=${exclude}"
      -D "ONLY=${_arg_ONLY}" -D "LEAKS_UNCHECKED=${_arg_LEAKS_UNCHECKED}" -D "EVERY_SOURCE_RUNS=${_arg_EVERY_SOURCE_RUNS}"
      -D "DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "OUTPUT=${_listed}"
      -P "${CMAKE_SOURCE_DIR}/cmake/VorlixListSuites.cmake"
    VERBATIM)
  # ctest reads the list when it runs; a program not built yet shows as one test that fails.
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${_include}"
    "if(EXISTS [==[${_listed}]==])\n"
    "  include([==[${_listed}]==])\n"
    "else()\n"
    "  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()
