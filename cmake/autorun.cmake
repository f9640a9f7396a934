# autorun_library(NAME DIR [DEPS ...]): a static library of every .cpp in
# DIR/src (or DIR itself), with DIR/include (or DIR) as its public headers.
function(autorun_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    message(FATAL_ERROR "${name}: no .cpp in ${CMAKE_CURRENT_SOURCE_DIR}/src or ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${name} STATIC ${sources})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# autorun_left_out(OPTION WHAT): says at configure time that WHAT is not
# built, as OPTION is OFF (the caller then returns). An option turned off is
# the one way a part of the tree is left out.
function(autorun_left_out option what)
  message(STATUS "${what}: left out, as ${option} is OFF")
endfunction()

# autorun_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered
# with CTest.
# autorun_require(FOUND WHAT PACKAGE [OPTION]): a configure error naming the
# Debian package that provides WHAT, never a quietly smaller build.
function(autorun_require found what package)
  if(NOT ${found})
    set(hint "")
    if(ARGC GREATER 3)
      set(hint " (or configure with -D${ARGV3}=OFF)")
    endif()
    message(FATAL_ERROR "${what} not found: install the Debian package ${package}${hint}")
  endif()
endfunction()

if(AUTORUN_TESTS)
  find_package(GTest QUIET)
  autorun_require(GTest_FOUND GoogleTest libgtest-dev AUTORUN_TESTS)
endif()
function(autorun_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    AUTORUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" AUTORUN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  # Cases are named by their suites' name generators, never by the bytes
  # of their parameters, so that a name stays the same from build to build.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# autorun_require_tools(OPTION TOOL:PACKAGE ...): each program found on PATH
# (AUTORUN_TOOL_<TOOL>), or a configure error naming its Debian package and
# the option that leaves out what needs it.
function(autorun_require_tools option)
  foreach(tool_package ${ARGN})
    string(REPLACE ":" ";" pair ${tool_package})
    list(GET pair 0 tool)
    list(GET pair 1 package)
    find_program(AUTORUN_TOOL_${tool} ${tool})
    autorun_require(AUTORUN_TOOL_${tool} ${tool} ${package} ${option})
  endforeach()
endfunction()
