# Copies the app's UI font (Inter, from the Debian package fonts-inter) and the fallback font for the
# characters Inter lacks (DejaVu Sans, from fonts-dejavu-core) into the build's assets, so the app
# never depends on where the system keeps its fonts.
set(KEYVORA_FONT_DIR /usr/share/fonts/opentype/inter CACHE PATH "Folder holding the Inter font files (fonts-inter)")
set(KEYVORA_FALLBACK_FONT_DIR /usr/share/fonts/truetype/dejavu
    CACHE PATH "Folder holding the DejaVu Sans font files (fonts-dejavu-core)")

# Copies the files of one font, with its licence when the package ships one.
function(keyvora_copy_font dir package license_name)
  set(outputs "")
  foreach(font ${ARGN})
    set(src ${dir}/${font})
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "Font ${src} not found: install the Debian package ${package} (tools/setup.sh)")
    endif()
    set(out ${KEYVORA_ASSETS_DIR}/fonts/${font})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  set(license_src /usr/share/doc/${package}/copyright)
  if(EXISTS ${license_src})
    set(license_out ${KEYVORA_ASSETS_DIR}/fonts/${license_name})
    add_custom_command(OUTPUT ${license_out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${license_src} ${license_out}
      DEPENDS ${license_src} VERBATIM)
    list(APPEND outputs ${license_out})
  endif()
  set(KEYVORA_GENERATED_ASSET_OUTPUTS ${KEYVORA_GENERATED_ASSET_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()

keyvora_copy_font(${KEYVORA_FONT_DIR} fonts-inter Inter-LICENSE.txt Inter-Regular.otf Inter-SemiBold.otf)
keyvora_copy_font(${KEYVORA_FALLBACK_FONT_DIR} fonts-dejavu-core DejaVu-LICENSE.txt DejaVuSans.ttf DejaVuSans-Bold.ttf)
