# The interaction service: message and input boxes, choosers, opening files and addresses, the
# printer check, and the standard error box.
list(APPEND PELMAR_UI_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/Prompt.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DialogAnswerer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Interaction.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ErrorBox.cpp)
