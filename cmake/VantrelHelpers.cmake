# Standard headers nearly every file includes, precompiled once per target.
set(VANTREL_COMMON_HEADERS <algorithm> <cstdint> <cstring> <filesystem> <functional> <memory> <optional>
    <stdexcept> <string> <vector>)

# vantrel_rescan_moc_inputs(TARGET files)
# The moc step of an AUTOMOC target reruns only when a file it read before changes; a file added
# since (found by a glob) is not seen. When the list of files differs from the last configure's,
# the step's stamp is removed so that the next build scans everything again.
function(vantrel_rescan_moc_inputs target files)
  string(SHA1 inputs "${files}")
  if(NOT inputs STREQUAL "${VANTREL_MOC_INPUTS_${target}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    set(VANTREL_MOC_INPUTS_${target} "${inputs}" CACHE INTERNAL "The files the moc step of ${target} scans")
  endif()
endfunction()

# vantrel_library(NAME [QT] DIRS dir... DEPS lib...)
# One static library from every .cpp below the given folders (found at configure time), with
# src/ as the include root. A folder that has no sources yet gives an interface library.
# QT runs Qt's meta-object compiler over the library's headers (AUTOMOC).
function(vantrel_library name)
  cmake_parse_arguments(ARG "QT" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(ARG_QT)
      target_precompile_headers(${name} PRIVATE ${VANTREL_COMMON_HEADERS} ${VANTREL_QT_HEADERS})
      set(headers)
      foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND headers ${found})
      endforeach()
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      vantrel_rescan_moc_inputs(${name} "${headers}")
    else()
      target_precompile_headers(${name} PRIVATE ${VANTREL_COMMON_HEADERS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The longest a single test may run before CTest ends it (scripts/test passes the same value).
set(VANTREL_TEST_TIMEOUT 300 CACHE STRING "Seconds a single test may run")

# vantrel_test_code(TARGET)
# Test code is compiled at -O1 in the optimised tree: it compiles much faster than at -O3, and
# the work it tests runs in the libraries, which keep the tree's optimisation. Every target that
# shares a precompiled header must be compiled alike, so all test code goes through here.
# GCC 12 at -O1 warns of out-of-bounds copies inside std::string's operators where there are none
# (the array-bounds, restrict and string-operation checks): those are off for test code.
function(vantrel_test_code target)
  set(false_warnings -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>
    "$<$<AND:$<CONFIG:Release>,$<CXX_COMPILER_ID:GNU>>:${false_warnings}>")
endfunction()

# The test framework's headers, precompiled once for every test program.
set(VANTREL_TEST_HEADERS ${VANTREL_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# vantrel_tests(NAME DIR dir LABEL label DEPS lib...)
# One GoogleTest executable from the *_test.cpp files of a test folder, linked with the test
# oracles (tests/support/oracles) and registered with CTest; every test is ended after
# VANTREL_TEST_TIMEOUT seconds.
function(vantrel_tests name)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vantrel_test_oracles GTest::gmock GTest::gtest_main)
  vantrel_test_code(${name})
  # The test framework's headers dominate the compile time of every test file: they are
  # precompiled once, with the oracles (tests/CMakeLists.txt).
  target_precompile_headers(${name} REUSE_FROM vantrel_test_oracles)
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${VANTREL_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
