# Run after a test program is linked (cmake -P): asks the program for its cases and writes one
# ctest test per suite, which runs the suite's cases in one process and takes two of ctest's
# slots (see vorlix_test_suites).
#   PROGRAM            the test program
#   PREFIX             put before each suite's name (the program's name and a dot)
#   EXCLUDE            a gtest filter pattern of cases kept out (discovered elsewhere), or empty
#   ONLY               the suites listed, or empty for every suite: Suite, Prefix/Suite or
#                      Suite.Case, joined by colons
#   LEAKS_UNCHECKED    those of ONLY that run with the leak check off, joined by colons
#   EVERY_SOURCE_RUNS  true: fail when a source of the program that holds cases has none listed
#   DIRECTORY          the tests' working folder
#   OUTPUT             the ctest script to write
# A name of ONLY the program does not have fails too: a suite is never listed and left unbuilt.
# A script run by cmake -P starts with CMake's oldest rules, under which if() has no IN_LIST.
cmake_policy(VERSION 3.25)

# The sources the program's cases matching a filter are in.
function(vorlix_sources_of filter out)
  set(json "${OUTPUT}.sources.json")
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${filter}" "--gtest_output=json:${json}"
    WORKING_DIRECTORY "${DIRECTORY}" TIMEOUT 60 RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} did not list its tests' sources (${status}):\n${errors}")
  endif()
  file(READ "${json}" listing)
  file(REMOVE "${json}")
  string(REGEX MATCHALL "\"file\": \"[^\"]*\"" files "${listing}")
  list(TRANSFORM files REPLACE "^\"file\": \"(.*)\"$" "\\1")
  list(REMOVE_DUPLICATES files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# The gtest patterns of the names asked for, and for each suite those that name it.
set(wanted "*")
string(REPLACE ":" ";" asked "${ONLY}")
if(asked)
  set(wanted "")
  foreach(name IN LISTS asked)
    if(name MATCHES "^([^.]+)\\.")
      set(pattern "${name}")
    else()
      set(pattern "${name}.*")
    endif()
    string(REGEX REPLACE "\\..*$" "" suite "${name}")
    list(APPEND wanted "${pattern}")
    list(APPEND "patterns_${suite}" "${pattern}")
  endforeach()
  list(JOIN wanted ":" wanted)
endif()
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=${wanted}-${EXCLUDE}"
  WORKING_DIRECTORY "${DIRECTORY}" TIMEOUT 60 RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} did not list its tests (${status}):\n${listing}${errors}")
endif()

# The listing: a suite's name alone on a line ("Suite." or "Prefix/Suite.", perhaps followed by
# "# TypeParam = ..."), then its cases, each indented by two spaces. Disabled suites and cases
# are left out, as a plain run of the program leaves them.
# Each test tells the program how many cases it lists, and the status it answers when a case
# skipped (tests/TestMain.cpp): fewer cases run fails the test, a skip shows as ctest's
# "Skipped" for the whole suite unless a case failed. 77 is the status the GNU build tools read
# as a skipped test.
string(REPLACE ":" ";" unchecked "${LEAKS_UNCHECKED}")
list(TRANSFORM unchecked REPLACE "\\..*$" "")
set(skipped_status 77)
set(script "")
set(suite "")
set(cases 0)
set(found "")
string(REPLACE "\n" ";" lines "${listing}")
list(APPEND lines "END.")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    set(case "${CMAKE_MATCH_1}")
    if(NOT case MATCHES "^DISABLED_")
      math(EXPR cases "${cases} + 1")
      list(APPEND found "${suite}.${case}")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.")
    set(next "${CMAKE_MATCH_1}")
    if(cases GREATER 0 AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND found "${suite}")
      set(filter "${suite}.*")
      if(asked)
        list(JOIN "patterns_${suite}" ":" filter)
      endif()
      # The leak check is off for these by the sanitizer's own option, added last so it wins
      # over the one the caller's environment gives.
      set(environment "")
      if(suite IN_LIST unchecked)
        set(environment "ENVIRONMENT_MODIFICATION ASAN_OPTIONS=string_append::detect_leaks=0 ")
      endif()
      string(APPEND script
        "add_test([==[${PREFIX}${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}-${EXCLUDE}]==] "
        "--vorlix_listed_cases=${cases} --vorlix_skipped_status=${skipped_status})\n"
        "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${DIRECTORY}]==] "
        "ENVIRONMENT VORLIX_TEST=1 ${environment}PROCESSORS 2 SKIP_RETURN_CODE ${skipped_status})\n")
    endif()
    set(suite "${next}")
    set(cases 0)
  endif()
endforeach()

foreach(name IN LISTS asked)
  if(NOT name IN_LIST found)
    message(FATAL_ERROR "${PREFIX}${name} is listed to run, but ${PROGRAM} has no such suite or case: "
                        "is its source among the program's, and is the name whole?")
  endif()
endforeach()
if(EVERY_SOURCE_RUNS)
  vorlix_sources_of("*" built)
  vorlix_sources_of("${wanted}-${EXCLUDE}" run)
  list(REMOVE_ITEM built ${run})
  if(built)
    list(JOIN built "\n  " built)
    message(FATAL_ERROR "${PROGRAM} is built of sources none of whose cases are listed to run:\n  ${built}\n"
                        "list a suite of each, or leave the source out of the program")
  endif()
endif()
file(WRITE "${OUTPUT}" "${script}")
