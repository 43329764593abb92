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
set(script "")
set(suite "")
set(enabled 0)
string(REPLACE "\n" ";" lines "${listing}")
list(APPEND lines "END.")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      set(enabled 1)
    endif()
  elseif(line MATCHES "^([^ ]+)\\.")
    set(next "${CMAKE_MATCH_1}")
    if(enabled AND NOT suite MATCHES "(^|/)DISABLED_")
      string(APPEND script
        "add_test([==[${PREFIX}${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*-${EXCLUDE}]==])\n"
        "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${DIRECTORY}]==] "
        "ENVIRONMENT VORLIX_TEST=1 PROCESSORS 2)\n")
    endif()
    set(suite "${next}")
    set(enabled 0)
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
