# Helpers shared by the subsystem CMakeLists files.

# vellamor_add_test(NAME SOURCES... LIBS libs...)
# One GoogleTest executable per test folder; each TEST is registered with CTest.
function(vellamor_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock
                                        vellamor_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    VELLAMOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELLAMOR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vellamor_add_bench(NAME SOURCES... LIBS libs...)
# Benchmarks land in build/bench/ and are run by `make bench`.
function(vellamor_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark vellamor_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  target_compile_definitions(${name} PRIVATE VELLAMOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# Sanitizer builds, each in a build folder of its own (see the Makefile):
# VELLAMOR_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (`make asan`); VELLAMOR_FUZZ adds libFuzzer's
# coverage to that and links the fuzz targets with libFuzzer (clang only,
# `make fuzz`). Any report stops the program, so that a test fails.
option(VELLAMOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELLAMOR_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)
if(VELLAMOR_SANITIZE OR VELLAMOR_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELLAMOR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
