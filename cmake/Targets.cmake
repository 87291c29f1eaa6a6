# One folder, one target. A folder's target is named for its path below src/: src/suite/data is suite_data.

# Adds every subfolder that has a CMakeLists.txt.
function(zelvor_add_folders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# Sets a variable to the targets of all the folders of a layer: zelvor_targets_in(areas sales).
function(zelvor_targets_in variable layer)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/${layer}/*/CMakeLists.txt)
  list(TRANSFORM lists REPLACE "^${layer}/(.*)/CMakeLists.txt$" "${layer}_\\1")
  set(${variable} ${lists} PARENT_SCOPE)
endfunction()

# The sources of the current folder as a library whose headers are included as "<folder>/...".
function(zelvor_folder_library name folder)
  set(headers ${PROJECT_BINARY_DIR}/include/${name})
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY ${headers}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${headers}/${folder} SYMBOLIC)

  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_library(${name} SHARED ${sources})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME zelvor_${name})
  target_include_directories(${name} PUBLIC ${headers})
endfunction()

# zelvor_library([USES target...] [PRIVATE target...])
#
# Builds the sources of the current folder. The library sees its own headers and those of what it uses, and no
# others: src/ is on nobody's include path, so an include that crosses a layer does not compile.
function(zelvor_library)
  cmake_parse_arguments(ARG "" "" "USES;PRIVATE" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${folder})
  zelvor_folder_library(${name} ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
endfunction()

# zelvor_tests(USES target... [TIMEOUT seconds] [THREADS filter])
#
# Builds the sources of the current folder into one test program: tests/suite/data is build/tests/suite_data_test.
# THREADS is the GoogleTest filter of its tests that set threads or connections against each other: they are labelled
# "threads", and the target thread_tests builds their programs.
function(zelvor_tests)
  cmake_parse_arguments(ARG "" "TIMEOUT;THREADS" "USES" ${ARGN})
  # A limit for a test that hangs, not for a slow one: on a loaded machine a test takes several times as long.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name ${folder})

  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${name}_test ${sources})
  set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # The support libraries call the GoogleTest that is linked here.
  target_link_options(${name}_test PRIVATE LINKER:--export-dynamic)
  target_link_libraries(${name}_test PRIVATE ${ARG_USES} GTest::gmock GTest::gtest_main)
  set(discovery ${name}_test TEST_PREFIX ${name}. NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(ARG_THREADS)
    add_dependencies(thread_tests ${name}_test)
    gtest_discover_tests(${discovery} TEST_FILTER ${ARG_THREADS} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS threads)
    gtest_discover_tests(${discovery} TEST_FILTER -${ARG_THREADS} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${discovery} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# zelvor_test_support(USES target...)
#
# A library for tests: tests/support/user is test_user, and its headers are included as "support/user/...".
function(zelvor_test_support)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  zelvor_folder_library(test_${folder} support/${folder})
  target_link_libraries(test_${folder} PUBLIC ${ARG_USES})
  # GoogleTest is a static library with global state: the one copy is the test program's.
  target_link_options(test_${folder} PRIVATE LINKER:-z,undefs)
endfunction()
