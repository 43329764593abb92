# Each source folder is one library whose sources are every .cpp file in it, so that adding a
# class never means editing a list in another file.
function(vorlix_library name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(_sources)
    add_library(${name} STATIC ${_sources})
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

# One GoogleTest program per test folder; every .cpp in it is a test source.
function(vorlix_test name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources} "${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp")
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock ${ARGN})
  target_compile_definitions(${name} PRIVATE
    VORLIX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    VORLIX_BUNDLE_DIR="${VORLIX_BUNDLE_DIR}"
    VORLIX_TEST_CONTAINER="${CMAKE_BINARY_DIR}/test-container")
  # A folder may keep some of its cases for a discovery of its own (VORLIX_TEST_EXCLUDE, a
  # gtest filter pattern), to give them a fixture.
  set(_filter "*")
  if(VORLIX_TEST_EXCLUDE)
    set(_filter "-${VORLIX_TEST_EXCLUDE}")
  endif()
  # A case keeps a processor busy for its whole run, so it takes two of ctest's slots; scripts/test
  # and CI give ctest two slots per processor. A folder whose cases mostly wait on the game's real
  # time (VORLIX_TEST_WAITS: the window tests, a fifth of their run on a processor) takes one, so
  # they run beside the others instead of holding a processor idle.
  set(_slots 2)
  if(VORLIX_TEST_WAITS)
    set(_slots 1)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 TEST_FILTER "${_filter}"
    PROPERTIES ENVIRONMENT "VORLIX_TEST=1" PROCESSORS ${_slots})
endfunction()
