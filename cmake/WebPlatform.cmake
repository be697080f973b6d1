# The libraries of the browser build, built for WebAssembly by tools/web/libraries.sh under
# KEYVORA_WEB_PREFIX. They are linked by their full paths: emscripten would turn -lSDL2_ttf into
# its own port, which it downloads.
set(KEYVORA_WEB_PREFIX /opt/keyvora-web CACHE PATH "Where tools/web/libraries.sh installed the web libraries")

add_library(keyvora_sdl_libraries INTERFACE)
target_include_directories(keyvora_sdl_libraries SYSTEM INTERFACE ${KEYVORA_WEB_PREFIX}/include/SDL2)
foreach(lib SDL2_ttf SDL2_image freetype SDL2)
  set(file ${KEYVORA_WEB_PREFIX}/lib/lib${lib}.a)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: run tools/web/build.sh, which builds the web libraries")
  endif()
  target_link_libraries(keyvora_sdl_libraries INTERFACE ${file})
endforeach()

# The Ogg Vorbis decoder inside the wasm: stb_vorbis from the chroot's libstb-dev, whose header
# holds the implementation too. Only that header is taken into the build, since the chroot's
# /usr/include is not for WebAssembly.
if(NOT EXISTS /usr/include/stb/stb_vorbis.h)
  message(FATAL_ERROR "/usr/include/stb/stb_vorbis.h is missing: run tools/web/build.sh, which installs libstb-dev")
endif()
file(COPY /usr/include/stb/stb_vorbis.h DESTINATION ${CMAKE_BINARY_DIR}/stb/include/stb)
file(WRITE ${CMAKE_BINARY_DIR}/stb/stb_vorbis.c "#include <stb/stb_vorbis.h>\n")
add_library(keyvora_stb_vorbis STATIC ${CMAKE_BINARY_DIR}/stb/stb_vorbis.c)
target_include_directories(keyvora_stb_vorbis SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/stb/include)
target_compile_definitions(keyvora_stb_vorbis PRIVATE STB_VORBIS_NO_STDIO STB_VORBIS_NO_PUSHDATA_API)
target_compile_options(keyvora_stb_vorbis PRIVATE -w)
target_link_libraries(keyvora_sdl_libraries INTERFACE keyvora_stb_vorbis)

# The FLAC decoder for the lowest notes: dr_flac, from the SDL2_mixer sources that
# tools/web/libraries.sh builds (its folder under $SRC, /src in the chroot).
file(GLOB KEYVORA_DR_FLAC /src/SDL2_mixer-*/src/codecs/dr_libs/dr_flac.h)
if(NOT KEYVORA_DR_FLAC)
  message(FATAL_ERROR "dr_flac.h is missing from /src/SDL2_mixer-*: run tools/web/build.sh, which fetches it")
endif()
list(GET KEYVORA_DR_FLAC 0 KEYVORA_DR_FLAC)
file(COPY ${KEYVORA_DR_FLAC} DESTINATION ${CMAKE_BINARY_DIR}/stb/include/dr_libs)
file(WRITE ${CMAKE_BINARY_DIR}/stb/dr_flac.c "#define DR_FLAC_IMPLEMENTATION\n#include <dr_libs/dr_flac.h>\n")
add_library(keyvora_dr_flac STATIC ${CMAKE_BINARY_DIR}/stb/dr_flac.c)
target_include_directories(keyvora_dr_flac SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/stb/include)
target_compile_definitions(keyvora_dr_flac PRIVATE DR_FLAC_NO_STDIO DR_FLAC_NO_OGG)
target_compile_options(keyvora_dr_flac PRIVATE -w)
target_link_libraries(keyvora_sdl_libraries INTERFACE keyvora_dr_flac)

# Header-only here; the chroot's Debian packages provide the headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${KEYVORA_WEB_PREFIX}/include)
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${KEYVORA_WEB_PREFIX}/include)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# C++ exceptions are caught (the preference parser relies on it); emscripten turns catching off by
# default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The module is most of the first screen, which a slow link waits for: it is optimized for size.
add_compile_options(-Os)
add_link_options(-Os)
