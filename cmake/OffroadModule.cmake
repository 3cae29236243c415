# offroad_module(NAME DEPS...) builds every .cpp in the calling folder into a
# static library named NAME; headers are included as "platform/core/x.h" etc.
function(offroad_module name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Header-only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# offroad_tests(NAME DEPS... [GL_FIXTURES FIXTURE...]) builds every .cpp in the
# calling folder into one GoogleTest executable and registers its tests with
# CTest. Tests of the GL_FIXTURES need a GL context and get the label "gl", so
# a run that has none (the Arm build under an emulator) can leave them out.
function(offroad_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" GL_FIXTURES)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  if(NOT arg_GL_FIXTURES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    return()
  endif()
  # Parameterised suites are named Prefix/Fixture.
  set(patterns)
  foreach(fixture IN LISTS arg_GL_FIXTURES)
    list(APPEND patterns "${fixture}.*" "*/${fixture}.*")
  endforeach()
  list(JOIN patterns ":" gl_tests)
  gtest_discover_tests(${name} TEST_FILTER ${gl_tests} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300 LABELS gl)
  gtest_discover_tests(${name} TEST_FILTER -${gl_tests} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()
