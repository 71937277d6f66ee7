# lc_add_test(NAME SOURCES ... LIBS ...)
# One GoogleTest executable per test file group, run headless by ctest.
# Tests that need widgets link lc_testsupport, whose main() creates the
# QApplication on Qt's offscreen platform.
function(lc_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp"
    TIMEOUT 600)
endfunction()
