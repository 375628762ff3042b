# One function per kind of target, so that each folder's CMakeLists lists only its sources and links.

# pelmar_platform_module(NAME SOURCES ... [QT Core Widgets ...] [LIBS ...])
# Adds one layer of the platform library as an object library. Only the Qt modules named here are
# visible to its sources, so a layer cannot reach a module it was not meant to use.
function(pelmar_platform_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;QT;LIBS" ${ARGN})
  add_library(platform_${name} OBJECT ${ARG_SOURCES})
  target_include_directories(platform_${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  set(deps)
  foreach(mod ${ARG_QT})
    list(APPEND deps Qt6::${mod})
  endforeach()
  list(APPEND deps ${ARG_LIBS})
  target_link_libraries(platform_${name} PUBLIC ${deps})
  set_property(GLOBAL APPEND PROPERTY PELMAR_PLATFORM_MODULES platform_${name})
  set_property(GLOBAL APPEND PROPERTY PELMAR_PLATFORM_DEPS ${deps})
endfunction()

# pelmar_app_sources(SOURCES ...): adds sources of a subsystem folder to the program library.
function(pelmar_app_sources)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  target_sources(pelmarapp PRIVATE ${ARG_SOURCES})
  if(ARG_LIBS)
    target_link_libraries(pelmarapp PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# pelmar_component(NAME [OWN_VERSION_RECORD] SOURCES ... [LIBS ...]): a component shared library in
# the program folder. It carries the project version unless it declares a version record of its own.
function(pelmar_component name)
  cmake_parse_arguments(ARG "OWN_VERSION_RECORD" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC pelmarplatform ${ARG_LIBS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so")
  if(NOT ARG_OWN_VERSION_RECORD)
    pelmar_version_record(${name})
  endif()
endfunction()

# pelmar_version_record(TARGET): gives a program file or component the project version as the
# version record the update checker reads.
function(pelmar_version_record target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/updater/VersionRecordEmbed.cpp)
endfunction()

# The label of a test is the first folder of its path: platform, startup, engine, components, ...
function(pelmar_test_label out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" first ${rel})
  set(${out} ${first} PARENT_SCOPE)
endfunction()

# pelmar_add_test(NAME SOURCES ... [LIBS ...]): a GoogleTest suite run headless under British settings.
# Each test case runs in its own process, so singletons and settings start fresh.
function(pelmar_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  pelmar_test_label(label)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                           BUILD_RPATH "${PELMAR_PROGRAM_DIR}")
  target_link_libraries(${name} PRIVATE pelmartestsupport ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT 300)
  # The headless, British environment is set by the suite's own main (tests/support/TestMain.cpp),
  # so that discovery and a suite started by hand see it too.
endfunction()

# pelmar_add_benchmark(NAME SOURCES ... [LIBS ...]): a Google Benchmark program, never run by CTest.
function(pelmar_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks
                                           BUILD_RPATH "${PELMAR_PROGRAM_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pelmarbenchmarkmain pelmartestsupport benchmark::benchmark)
endfunction()
