# Run after a test program is linked (cmake -P): asks the program for its cases and writes one
# ctest test per suite, which runs the suite's cases in one process and takes two of ctest's
# slots (see vorlix_test_suites).
#   PROGRAM     the test program
#   PREFIX      put before each suite's name (the program's name and a dot)
#   EXCLUDE     a gtest filter pattern of cases kept out (discovered elsewhere), or empty
#   DIRECTORY   the tests' working folder
#   OUTPUT      the ctest script to write
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_filter=*-${EXCLUDE}"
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
set(skipped_status 77)
set(script "")
set(suite "")
set(cases 0)
string(REPLACE "\n" ";" lines "${listing}")
list(APPEND lines "END.")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR cases "${cases} + 1")
    endif()
  elseif(line MATCHES "^([^ ]+)\\.")
    set(next "${CMAKE_MATCH_1}")
    if(cases GREATER 0 AND NOT suite MATCHES "(^|/)DISABLED_")
      string(APPEND script
        "add_test([==[${PREFIX}${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*-${EXCLUDE}]==] "
        "--vorlix_listed_cases=${cases} --vorlix_skipped_status=${skipped_status})\n"
        "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${DIRECTORY}]==] "
        "ENVIRONMENT VORLIX_TEST=1 PROCESSORS 2 SKIP_RETURN_CODE ${skipped_status})\n")
    endif()
    set(suite "${next}")
    set(cases 0)
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
