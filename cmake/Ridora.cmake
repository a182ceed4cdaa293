# Build helpers shared by every folder.
#
# A module is one static library made of every .cpp under its folder, so adding
# a file never needs a CMakeLists edit. Libraries that register components or
# behaviours by static registration are linked whole into programs (see
# ridora_link_modules) so their registrations are not dropped by the linker.

set(RIDORA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict inside <string> for plain concatenations once they
# are inlined (a false positive of that release); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND RIDORA_WARNINGS -Wno-restrict)
endif()

function(ridora_apply_flags target)
  target_compile_options(${target} PRIVATE ${RIDORA_WARNINGS})
  if(RIDORA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# ridora_module(NAME <lib> DIR <folder> [DEPS <libs...>] [PRIVATE_DEPS <libs...>])
function(ridora_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${M_DIR}/*.cpp")
  if(NOT sources)
    # An empty module still exists so that dependants link.
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${M_NAME}_empty.cpp")
    file(WRITE "${stub}" "// no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${M_NAME} STATIC ${sources})
  target_include_directories(${M_NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  target_compile_definitions(${M_NAME} PUBLIC
    RIDORA_VERSION="${PROJECT_VERSION}"
    RIDORA_SOURCE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  ridora_apply_flags(${M_NAME})
  set_property(GLOBAL APPEND PROPERTY RIDORA_MODULES ${M_NAME})
endfunction()

# Links libraries whole (keeps static registrations) into a program or test.
function(ridora_link_modules target)
  set(libs ${ARGN})
  list(REMOVE_DUPLICATES libs)
  set(files "")
  foreach(lib ${libs})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${files} "-Wl,--no-whole-archive" ${libs})
endfunction()

# ridora_test(NAME <exe> LABEL <label> DIR <folder> LIBS <libs...>)
# One test program from every .cpp in DIR; each GoogleTest case becomes a CTest test.
# The test main sets the tests' environment (a discovered test's ENVIRONMENT keeps only
# its first variable: the list is split on its way through the discovery script).
function(ridora_test)
  cmake_parse_arguments(T "" "NAME;LABEL;DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${T_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  ridora_apply_flags(${T_NAME})
  ridora_link_modules(${T_NAME} ${T_LIBS})
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gmock ridora_testing_main)
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS "${T_LABEL}"
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES  # parameters print as raw bytes; the name generators give each case its name
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endfunction()
