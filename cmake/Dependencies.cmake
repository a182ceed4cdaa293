# Every library here is a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CURL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(Freetype REQUIRED)
find_package(meshoptimizer REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)
find_package(Threads REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(part Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${part}_LIB ${part} REQUIRED)
endforeach()
add_library(ridora_recast INTERFACE)
target_include_directories(ridora_recast INTERFACE "${RECAST_INCLUDE_DIR}")
target_link_libraries(ridora_recast INTERFACE
  ${RECAST_DetourCrowd_LIB} ${RECAST_DetourTileCache_LIB} ${RECAST_Detour_LIB}
  ${RECAST_Recast_LIB})

if(RIDORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(RIDORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The fuzz targets (fuzz/) are built with clang and libFuzzer (Debian: clang,
# libclang-rt-14-dev) in a tree of their own; fuzz/CMakeLists.txt looks for clang++.
