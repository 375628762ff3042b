pelmar_add_test(platform_ui_interaction_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ScriptedAnswererTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ErrorBoxTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/DialogAnswererTest.cpp)
