# Copies the committed assets into the build and adds what the build generates
# (fonts from a Debian font package, the rendered note samples).
file(GLOB_RECURSE KEYVORA_STATIC_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(KEYVORA_STATIC_ASSET_OUTPUTS "")
foreach(asset ${KEYVORA_STATIC_ASSETS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${asset})
  set(out ${KEYVORA_ASSETS_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${asset} ${out}
    DEPENDS ${asset} VERBATIM)
  list(APPEND KEYVORA_STATIC_ASSET_OUTPUTS ${out})
endforeach()

set(KEYVORA_GENERATED_ASSET_OUTPUTS "")
include(${CMAKE_SOURCE_DIR}/cmake/Fonts.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/cmake/Samples.cmake OPTIONAL)

add_custom_target(keyvora_assets ALL DEPENDS ${KEYVORA_STATIC_ASSET_OUTPUTS} ${KEYVORA_GENERATED_ASSET_OUTPUTS})
