if(DK_WEB)
  include(cmake/WebDependencies.cmake)
else()
  # Third-party libraries, all from Debian packages (scripts/install-deps.sh).
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(DK_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
  pkg_check_modules(DK_OPENAL REQUIRED IMPORTED_TARGET openal)
  pkg_check_modules(DK_FONTS REQUIRED IMPORTED_TARGET fontconfig libunibreak)
  # zlib: screenshots are deflated at a fast level, which SDL_image cannot be asked for.
  pkg_check_modules(DK_ZLIB REQUIRED IMPORTED_TARGET zlib)
  find_package(nlohmann_json 3.10 REQUIRED)
  find_package(Threads REQUIRED)

  add_library(dk_thirdparty INTERFACE)
  target_link_libraries(dk_thirdparty INTERFACE
    PkgConfig::DK_SDL PkgConfig::DK_OPENAL PkgConfig::DK_FONTS PkgConfig::DK_ZLIB
    nlohmann_json::nlohmann_json Threads::Threads)
  add_library(dk::thirdparty ALIAS dk_thirdparty)
endif()

# nanosvg as SDL_image 2.6.3 carries it, so pictures rasterised in bands
# (src/engine/render/SvgRaster.cpp) match SDL_image's reader pixel for pixel.
add_library(dk_nanosvg INTERFACE)
target_include_directories(dk_nanosvg SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/third_party/nanosvg)
add_library(dk::nanosvg ALIAS dk_nanosvg)

add_library(dk_warnings INTERFACE)
target_compile_options(dk_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wimplicit-fallthrough)
if(DK_WEB)
  # EM_ASM's arguments are named $0, $1…: the browser glue is written that way.
  target_compile_options(dk_warnings INTERFACE -Wno-dollar-in-identifier-extension)
endif()
if(DK_WERROR)
  target_compile_options(dk_warnings INTERFACE -Werror)
endif()
if(DK_SANITIZE)
  # Any finding fails the test that caused it.
  target_compile_options(dk_warnings INTERFACE -fsanitize=${DK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(dk_warnings INTERFACE -fsanitize=${DK_SANITIZE})
endif()
if(DK_FUZZ)
  # Coverage for libFuzzer in every layer; only the fuzz programs link its main.
  # clang 14 cannot assemble its call-type check (-fsanitize=function) in coroutines.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DK_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(dk_warnings INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(dk_warnings INTERFACE -fsanitize=address,undefined)
endif()
add_library(dk::warnings ALIAS dk_warnings)
