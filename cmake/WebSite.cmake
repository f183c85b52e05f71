# The browser build's site: the program as .js/.wasm, the assets and the cut-down
# font packed into one .data file, and our own page around them (emcc's page
# generator is not used).
set(DK_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The CJK font the site's font is cut from")
set(site ${CMAKE_BINARY_DIR}/site)
set(font_dir ${CMAKE_BINARY_DIR}/fonts)

# Regenerated whenever an asset or a source file (the texts) changes.
file(GLOB_RECURSE text_files CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.tmj ${CMAKE_SOURCE_DIR}/assets/*.tsj
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${font_dir}/ui.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${DK_WEB_FONT} ${font_dir}/ui.ttf
          ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src
  DEPENDS ${text_files} ${CMAKE_SOURCE_DIR}/scripts/web-font.py ${DK_WEB_FONT}
  COMMENT "Cutting the font down to the game's characters")
add_custom_target(dk_web_font DEPENDS ${font_dir}/ui.ttf)

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(page_files index.html page.js favicon.svg)
set(page_outputs)
foreach(f IN LISTS page_files)
  add_custom_command(OUTPUT ${site}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${site}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  list(APPEND page_outputs ${site}/${f})
endforeach()
add_custom_target(dk_web_page ALL DEPENDS ${page_outputs})

add_dependencies(duskkitchen dk_web_font)
set_target_properties(duskkitchen PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${site}
  SUFFIX .js
  LINK_DEPENDS "${font_dir}/ui.ttf;${CMAKE_SOURCE_DIR}/web/storage.js;${asset_files}")
target_link_options(duskkitchen PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_dk_run,_dk_dump,_dk_where -sEXPORTED_RUNTIME_METHODS=ccall
  --pre-js ${CMAKE_SOURCE_DIR}/web/storage.js
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets --preload-file ${font_dir}@/fonts)
