# The browser build's site in <build>/site: the page, the app's script and module, the first-screen
# assets preloaded with it (keyvora.data), the note samples as one pack per instrument that the app
# streams in behind the first screen.
set(KEYVORA_WEB_ASSETS "" CACHE PATH "The assets folder of a desktop build: its fonts and rendered samples")
if(NOT EXISTS ${KEYVORA_WEB_ASSETS}/Localization.json)
  message(FATAL_ERROR "KEYVORA_WEB_ASSETS (${KEYVORA_WEB_ASSETS}) is no desktop build's assets folder: run tools/web/build.sh")
endif()
set(KEYVORA_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(first ${CMAKE_BINARY_DIR}/first-screen-assets)
set(page ${CMAKE_SOURCE_DIR}/tools/web)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(keyvora_web_assets
  COMMAND Python3::Interpreter ${page}/stage_assets.py --assets ${KEYVORA_WEB_ASSETS} --first ${first} --site ${KEYVORA_SITE_DIR}
  COMMENT "Splitting the assets into the first screen's and the streamed samples" VERBATIM)
add_dependencies(keyvora keyvora_web_assets)

set_target_properties(keyvora PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${KEYVORA_SITE_DIR})
target_link_options(keyvora PRIVATE
  --preload-file ${first}@/assets
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sSTACK_SIZE=1MB
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=FS
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
if(EXISTS ${page}/shell.html)
  target_link_options(keyvora PRIVATE --shell-file ${page}/shell.html)
  set_property(TARGET keyvora APPEND PROPERTY LINK_DEPENDS ${page}/shell.html)
endif()

# The page is the site's index. tools/web/build.sh adds its manifest, service worker and icons.
add_custom_command(TARGET keyvora POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rename ${KEYVORA_SITE_DIR}/keyvora.html ${KEYVORA_SITE_DIR}/index.html
  VERBATIM)
