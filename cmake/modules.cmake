# One static library per module folder, built from the sources of the folder and its
# sub-folders, and one test executable from every tests/ folder in it. Sources are
# globbed so that adding a file needs no edit here.
# `EXCLUDE file...` leaves out files of the folder that belong to an executable.
function(voru_module name)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(excluded ${module_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The fuzz build sets VORU_TESTS to OFF: it builds the libraries only.
# `SLOW test...` names tests that take many minutes in the sanitized build: each runs as a
# ctest test of its own, started before the others, so that on a machine of two cores the
# rest of the run goes on beside it rather than waiting for it at the end.
function(voru_module_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "" "SLOW")
  if(DEFINED VORU_TESTS AND NOT VORU_TESTS)
    return()
  endif()
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER test_sources INCLUDE REGEX "/tests/")
  # A tests/programs/ folder holds small programs that tests run; the module adds them.
  list(FILTER test_sources EXCLUDE REGEX "/tests/programs/")
  # Tests in a tests/window/ folder drive a real window under an X server of their own:
  # they go to an executable of their own, run by ctest one test at a time under the
  # label `window`, so that their time shows apart and they run side by side.
  set(window_sources ${test_sources})
  list(FILTER window_sources INCLUDE REGEX "/tests/window/")
  list(FILTER test_sources EXCLUDE REGEX "/tests/window/")
  if(window_sources)
    add_executable(${name}_window_tests ${window_sources})
    target_link_libraries(${name}_window_tests PRIVATE ${name} GTest::gtest_main)
    target_compile_definitions(${name}_window_tests PRIVATE
      VORU_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    gtest_add_tests(TARGET ${name}_window_tests SOURCES ${window_sources} TEST_LIST window_tests)
    set_tests_properties(${window_tests} PROPERTIES LABELS window)
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    VORU_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  # The executable runs as a few shards of GoogleTest's own sharding rather than one
  # process per test: starting a sanitized executable costs more than most tests do.
  set(shards 8)
  set(shard_environment "GTEST_TOTAL_SHARDS=${shards}")
  if(module_SLOW)
    foreach(slow_test ${module_SLOW})
      add_test(NAME ${slow_test} COMMAND ${name}_tests --gtest_filter=${slow_test})
      set_tests_properties(${slow_test} PROPERTIES COST 10000)
    endforeach()
    list(JOIN module_SLOW ":" slow_filter)
    list(APPEND shard_environment "GTEST_FILTER=-${slow_filter}")
  endif()
  math(EXPR last_shard "${shards} - 1")
  foreach(shard RANGE ${last_shard})
    add_test(NAME ${name}_tests.shard${shard} COMMAND ${name}_tests)
    set_tests_properties(${name}_tests.shard${shard} PROPERTIES
      ENVIRONMENT "${shard_environment};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
