# Tests of the form and control layer, driven as a user drives the widgets.
find_package(Qt6 REQUIRED COMPONENTS Test)
pelmar_add_test(platform_ui_forms_tests
  SOURCES ControlEventsTest.cpp FormLifecycleTest.cpp
  LIBS Qt6::Test)
