# dk_module(NAME DIR DEPS... [EXCLUDE files...])
# One library per layer folder; sources are picked up by glob so that adding a
# file needs no edit here. A folder without sources yet becomes an interface target.
# The assets folder the program falls back on: the source tree's, or in the
# browser the copy packed into the site's data file.
if(DK_WEB)
  set(DK_ASSET_DIR /assets)
else()
  set(DK_ASSET_DIR ${CMAKE_SOURCE_DIR}/assets)
endif()

function(dk_module name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_UNPARSED_ARGUMENTS} PRIVATE dk::warnings)
    target_compile_definitions(${name} PUBLIC
      DK_SOURCE_ASSET_DIR="${DK_ASSET_DIR}"
      DK_VERSION="${PROJECT_VERSION}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_UNPARSED_ARGUMENTS})
  endif()
endfunction()
