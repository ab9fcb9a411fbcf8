# Helpers of the Qt libraries and their tests; included when VANTREL_GUI is on.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Test)
# Qt's test library compiles each test's build and source folders into every file that uses it,
# for QFINDTESTDATA, which the tests do not use (they find their files at run time). Left out, so
# that compiled tests are the same in every checkout and the compiler cache serves a fresh clone.
get_target_property(qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")

# Qt headers nearly every widget file includes (directly or through the project's headers),
# precompiled once per Qt library and widget test program: parsing them is most of the compile
# time of such a file.
set(VANTREL_QT_HEADERS <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout>
    <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPushButton> <QString>
    <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)

# The widget tests' headers, precompiled once for every widget test program.
set(VANTREL_GUI_TEST_HEADERS ${VANTREL_COMMON_HEADERS} ${VANTREL_QT_HEADERS} <QTest> <gtest/gtest.h> <gmock/gmock.h>)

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
  vantrel_test_code(${name})
  # Precompiled once, with the widget tests' main() (tests/CMakeLists.txt).
  target_precompile_headers(${name} REUSE_FROM vantrel_gui_test_support)
  gtest_discover_tests(${name}
    PROPERTIES LABELS gui ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${VANTREL_TEST_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# vantrel_screenshot(NAME SOURCES scene.cpp [shared.cpp...] DEPS lib...)
# A scene of the screenshot program (vantrel_screenshots), registered as the CTest entry
# screenshot.<NAME>: it runs the program on a virtual X server of its own on the xcb platform,
# which shows the scene, runs the scene's checks of what it shows (CheckScreenshotScene) and
# writes <build>/artifacts/screenshots/<NAME>.png. The first source
# defines ShowScreenshotScene() (tests/gui_support/screenshot.h); it is compiled into the object
# library screenshot_<NAME> (with '-' as '_'), where the function is renamed for the scene, so that
# one program, linked once, holds every scene. Further sources are shared between scenes and
# compiled once into the program.
function(vantrel_screenshot name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target screenshot_${name})
  string(MAKE_C_IDENTIFIER ${target} target)
  list(POP_FRONT ARG_SOURCES scene)
  add_library(${target} OBJECT ${scene})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE ShowScreenshotScene=Show_${target})
  vantrel_test_code(${target})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VANTREL_SCREENSHOT_SCENES "${name}")
  set_property(GLOBAL APPEND PROPERTY VANTREL_SCREENSHOT_SHARED_SOURCES ${ARG_SOURCES})
  get_property(program_planned GLOBAL PROPERTY VANTREL_SCREENSHOT_PROGRAM_PLANNED)
  if(NOT program_planned)
    set_property(GLOBAL PROPERTY VANTREL_SCREENSHOT_PROGRAM_PLANNED TRUE)
    cmake_language(DEFER CALL vantrel_screenshot_program)
  endif()
  find_program(XVFB Xvfb)
  if(NOT XVFB)
    message(STATUS "Xvfb not found: screenshot.${name} is not registered")
    return()
  endif()
  add_test(NAME screenshot.${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/gui_support/on_virtual_screen.sh
            $<TARGET_FILE:vantrel_screenshots> ${name} ${VANTREL_SCREENSHOT_DIR}/${name}.png)
  set_tests_properties(screenshot.${name} PROPERTIES
    LABELS "gui;screenshot" ENVIRONMENT QT_QPA_PLATFORM=xcb TIMEOUT 120)
endfunction()

# Makes vantrel_screenshots from the scenes declared in the folder, once the folder is read: the
# scenes' objects, the shared sources, main() (vantrel_screenshot_main) and a generated table
# from scene name to scene.
function(vantrel_screenshot_program)
  get_property(scenes GLOBAL PROPERTY VANTREL_SCREENSHOT_SCENES)
  get_property(shared GLOBAL PROPERTY VANTREL_SCREENSHOT_SHARED_SOURCES)
  list(REMOVE_DUPLICATES shared)
  set(declarations "")
  set(rows "")
  set(objects "")
  foreach(name IN LISTS scenes)
    set(target screenshot_${name})
    string(MAKE_C_IDENTIFIER ${target} target)
    string(APPEND declarations "void Show_${target}();\n")
    string(APPEND rows "        {\"${name}\", &Show_${target}},\n")
    list(APPEND objects ${target})
  endforeach()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/screenshot_scenes.cpp)
  file(CONFIGURE OUTPUT ${table} @ONLY CONTENT [=[
// The scenes of the screenshot program, made by vantrel_screenshot() in cmake/VantrelGui.cmake.
#include "gui_support/screenshot.h"

@declarations@
ScreenshotScene FindScreenshotScene(std::string_view name) {
    static const struct {
        std::string_view name;
        ScreenshotScene show;
    } kScenes[] = {
@rows@    };
    for (const auto& scene : kScenes) {
        if (scene.name == name) return scene.show;
    }
    return nullptr;
}
]=])
  add_executable(vantrel_screenshots ${table} ${shared})
  set_target_properties(vantrel_screenshots PROPERTIES AUTOMOC ON)
  target_include_directories(vantrel_screenshots PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  vantrel_test_code(vantrel_screenshots)
  target_link_libraries(vantrel_screenshots PRIVATE ${objects} vantrel_screenshot_main)
endfunction()
