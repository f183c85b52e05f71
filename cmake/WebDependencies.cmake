# The browser build's libraries: static emscripten builds of Debian's source
# packages (scripts/web-deps.sh), one install folder each in DK_WEB_PREFIXES;
# OpenAL is emscripten's own, nlohmann-json the system's header-only package.
set(DK_WEB_PREFIXES "" CACHE STRING "Install folders of the browser build's libraries (scripts/web-deps.sh)")
if(NOT DK_WEB_PREFIXES)
  message(FATAL_ERROR "DK_WEB needs DK_WEB_PREFIXES: build with scripts/build-web.sh")
endif()

add_library(dk_thirdparty INTERFACE)
# Link order: users before what they use.
foreach(lib SDL2_ttf SDL2_image png16 freetype unibreak z SDL2)
  find_library(DK_WEB_LIB_${lib} NAMES ${lib} lib${lib}.a PATHS ${DK_WEB_PREFIXES} PATH_SUFFIXES lib
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_link_libraries(dk_thirdparty INTERFACE ${DK_WEB_LIB_${lib}})
endforeach()
foreach(prefix IN LISTS DK_WEB_PREFIXES)
  target_include_directories(dk_thirdparty SYSTEM INTERFACE ${prefix}/include)
  foreach(sub SDL2 freetype2)
    if(IS_DIRECTORY ${prefix}/include/${sub})
      target_include_directories(dk_thirdparty SYSTEM INTERFACE ${prefix}/include/${sub})
    endif()
  endforeach()
endforeach()
# Only nlohmann's folder of the system's headers: the rest is the host's C library.
find_path(DK_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK ${DK_NLOHMANN_DIR}/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
target_include_directories(dk_thirdparty SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/web-include)
target_compile_options(dk_thirdparty INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_compile_definitions(dk_thirdparty INTERFACE DK_FONT_FOLDER="/fonts")
target_link_options(dk_thirdparty INTERFACE -fexceptions -lopenal -lidbfs.js)
add_library(dk::thirdparty ALIAS dk_thirdparty)
