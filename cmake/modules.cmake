# One static library per module folder, built from the folder's sources, and one
# test executable from its tests/ folder. Sources are globbed so that adding a file
# needs no edit here.
function(voru_module name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(voru_module_tests name)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    VORU_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST)
endfunction()
