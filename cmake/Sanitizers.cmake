# Checked builds: the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, and, with
# clang, the fuzz targets, whose coverage reaches every library they call.
option(PELMAR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PELMAR_FUZZ "Build the libFuzzer targets (needs clang and PELMAR_SANITIZE)" OFF)

if(PELMAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(PELMAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT PELMAR_SANITIZE)
    message(FATAL_ERROR "The fuzz targets need clang and PELMAR_SANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
