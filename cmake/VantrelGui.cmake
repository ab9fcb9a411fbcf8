# Helpers of the Qt libraries and their tests; included when VANTREL_GUI is on.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Test)

# Widgets in tests are driven without a display; screenshots go under the build tree.
set(VANTREL_SCREENSHOT_DIR ${PROJECT_BINARY_DIR}/artifacts/screenshots)

# vantrel_gui_tests(NAME DIR dir DEPS lib...)
# One GoogleTest executable from the .cpp files of a test folder whose tests drive widgets with
# Qt Test, labelled `gui` and run on the offscreen platform. Its main() (tests/gui_support)
# makes the QApplication the widgets need.
function(vantrel_gui_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  vantrel_rescan_moc_inputs(${name} "${sources}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vantrel_gui_test_support)
  target_precompile_headers(${name} PRIVATE ${VANTREL_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  target_compile_definitions(${name} PRIVATE
    VANTREL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    VANTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES LABELS gui ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${VANTREL_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vantrel_screenshot(NAME SOURCES file... DEPS lib...)
# A program that shows a window and saves a picture of the whole X screen, registered as the
# CTest entry screenshot.<NAME>: it runs under a virtual X server (xvfb-run) on the xcb
# platform and writes <build>/artifacts/screenshots/<NAME>.png. The sources define
# ShowScreenshotScene() (tests/gui_support/screenshot.h).
function(vantrel_screenshot name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target screenshot_${name})
  string(MAKE_C_IDENTIFIER ${target} target)
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} vantrel_screenshot_main)
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    message(STATUS "xvfb-run not found: screenshot.${name} is not registered")
    return()
  endif()
  add_test(NAME screenshot.${name}
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
            $<TARGET_FILE:${target}> ${VANTREL_SCREENSHOT_DIR}/${name}.png)
  set_tests_properties(screenshot.${name} PROPERTIES
    LABELS "gui;screenshot" ENVIRONMENT QT_QPA_PLATFORM=xcb TIMEOUT 120)
endfunction()
