# Debian's hardening of every program the build makes: the flags dpkg-buildflags gives with all
# its hardening features (stack protector, fortified libc calls, read-only relocations bound at
# start: -z relro -z now), so the game built here is the game the package ships, and the flags
# follow Debian's toolchain as it changes. Only the hardening is taken: the optimisation and
# debugging flags stay the build type's, and the source paths are not rewritten. Left out of the
# sanitizer and fuzzer builds, whose instrumentation does the checking there; and the fortified
# calls only where the build type optimises, as they need it.
option(VORLIX_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(VORLIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(VORLIX_HARDENING AND NOT (VORLIX_SANITIZE OR VORLIX_TSAN OR VORLIX_FUZZ))
  if(NOT VORLIX_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "The hardening flags come from dpkg-buildflags (package dpkg-dev); "
                        "install it or configure with -DVORLIX_HARDENING=OFF")
  endif()
  function(vorlix_debian_flags out kind)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env
        "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
        "DEB_${kind}_MAINT_STRIP=-g -O2" "${VORLIX_DPKG_BUILDFLAGS}" --get ${kind}
      OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(_flags UNIX_COMMAND "${_flags}")
    set(${out} ${_flags} PARENT_SCOPE)
  endfunction()
  vorlix_debian_flags(_cppflags CPPFLAGS)
  vorlix_debian_flags(_cflags CFLAGS)
  vorlix_debian_flags(_cxxflags CXXFLAGS)
  vorlix_debian_flags(_ldflags LDFLAGS)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${_cppflags}>" "$<$<COMPILE_LANGUAGE:C>:${_cflags}>"
                      "$<$<COMPILE_LANGUAGE:CXX>:${_cxxflags}>")
  add_link_options(${_ldflags})
endif()
