# Tests of the form and control layer, driven as a user drives the widgets.
find_package(Qt6 REQUIRED COMPONENTS Test)
pelmar_add_test(platform_ui_forms_tests
  SOURCES ControlEventsTest.cpp FormLifecycleTest.cpp ControlArrayTest.cpp ListAndGridTest.cpp ScrollBarTest.cpp
          EventGuardTest.cpp
  LIBS Qt6::Test)

# Not a test: saves pictures of every control for a person to look at (FormsGallery <folder>).
add_executable(FormsGallery FormsGallery.cpp)
set_target_properties(FormsGallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                                              BUILD_RPATH "${PELMAR_PROGRAM_DIR}")
target_link_libraries(FormsGallery PRIVATE pelmarplatform)
