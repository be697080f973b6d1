# Copies the app's UI font (Inter, from the Debian package fonts-inter) into the build's assets,
# so the app never depends on where the system keeps its fonts.
set(KEYVORA_FONT_DIR /usr/share/fonts/opentype/inter CACHE PATH "Folder holding the Inter font files (fonts-inter)")
set(KEYVORA_FONT_FILES Inter-Regular.otf Inter-SemiBold.otf)

foreach(font ${KEYVORA_FONT_FILES})
  set(src ${KEYVORA_FONT_DIR}/${font})
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "Font ${src} not found: install the Debian package fonts-inter (tools/setup.sh)")
  endif()
  set(out ${KEYVORA_ASSETS_DIR}/fonts/${font})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src} VERBATIM)
  list(APPEND KEYVORA_GENERATED_ASSET_OUTPUTS ${out})
endforeach()

# The font's licence travels with it.
set(license_src /usr/share/doc/fonts-inter/copyright)
if(EXISTS ${license_src})
  set(license_out ${KEYVORA_ASSETS_DIR}/fonts/Inter-LICENSE.txt)
  add_custom_command(OUTPUT ${license_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${license_src} ${license_out}
    DEPENDS ${license_src} VERBATIM)
  list(APPEND KEYVORA_GENERATED_ASSET_OUTPUTS ${license_out})
endif()
