# Which unit each source compiles in. A unit is named after the source's folder and a bucket
# drawn from a hash of the file's name, so it holds sources of one folder only, and adding,
# removing or renaming a file changes that file's unit alone: every other source keeps the unit
# and the neighbours it had (and its object, so the build after a new file recompiles one unit).
# Filling units by place in a target's list instead moved every later source into another unit,
# where two private names that had never met could clash, or silently become overloads.
#
# The buckets of a folder, below, were set to about eight sources each. They are fixed on
# purpose: a count taken from the folder's size would move every source of the folder whenever
# the size crossed a multiple of eight. A folder missing from the table is one unit. When a
# folder has grown well past eight sources a bucket, raise its number here: that moves that
# folder's sources only, and scripts/check-private-names has already kept them from clashing.
set(_vorlix_unit_buckets
  app/board 4  app/common 5  app/dialogs 3  app/economy 2  app/menu 3  app/model 5  app/social 3
  app/sound 2  app/twoplayer 3
  platform/appkit 2  platform/foundation 6  platform/gamekit 3  platform/uikit 5
  tests/board 4  tests/dialogs 2  tests/foundation 3  tests/gamecenter 2  tests/menu 2  tests/model 2
  tests/shell 2  tests/sound 2  tests/twoplayer 2  tests/uikit 2
  tools/artkit 2)

# The unit name of one source: "<folder>-<bucket>", the folder relative to the source tree (or
# to the build tree, prefixed "generated/", for a generated source).
function(vorlix_unit_of source out)
  file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${source}")
  if(_rel MATCHES "^\\.\\./")
    file(RELATIVE_PATH _rel "${CMAKE_BINARY_DIR}" "${source}")
    set(_rel "generated/${_rel}")
  endif()
  get_filename_component(_folder "${_rel}" DIRECTORY)
  get_filename_component(_name "${_rel}" NAME)
  set(_buckets 1)
  list(FIND _vorlix_unit_buckets "${_folder}" _at)
  if(_at GREATER_EQUAL 0)
    math(EXPR _at "${_at} + 1")
    list(GET _vorlix_unit_buckets ${_at} _buckets)
  endif()
  # The first seven hexadecimal digits of the name's MD5 fit a positive 32-bit number.
  string(MD5 _hash "${_name}")
  string(SUBSTRING "${_hash}" 0 7 _hash)
  math(EXPR _bucket "0x${_hash} % ${_buckets}")
  string(REPLACE "/" "_" _folder "${_folder}")
  set(${out} "${_folder}-${_bucket}" PARENT_SCOPE)
endfunction()

# Gives every compiled source of every target below `dir` its unit. Runs once, after the last
# target is declared. A source set to compile alone (SKIP_UNITY_BUILD_INCLUSION) gets no unit,
# which in this mode means it compiles alone; so does every source of a target whose
# UNITY_BUILD is off.
function(vorlix_assign_units dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target ${_targets})
    get_target_property(_type ${_target} TYPE)
    if(NOT _type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    set_target_properties(${_target} PROPERTIES UNITY_BUILD_MODE GROUP)
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_source_dir ${_target} SOURCE_DIR)
    foreach(_source ${_sources})
      if(_source MATCHES "^\\$<" OR NOT _source MATCHES "\\.(cpp|cc|cxx|c)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${_source}")
        set(_source "${_source_dir}/${_source}")
      endif()
      get_source_file_property(_alone "${_source}" TARGET_DIRECTORY ${_target} SKIP_UNITY_BUILD_INCLUSION)
      if(_alone)
        continue()
      endif()
      vorlix_unit_of("${_source}" _unit)
      set_source_files_properties("${_source}" TARGET_DIRECTORY ${_target} PROPERTIES UNITY_GROUP "${_unit}")
    endforeach()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_subdir ${_subdirs})
    vorlix_assign_units("${_subdir}")
  endforeach()
endfunction()
