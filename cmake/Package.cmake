# The Debian package (`cpack -G DEB` in a build configured for /usr), and the screenshots its
# software-centre page shows, taken by the app itself.

# The version stands in three places; a release that forgets one stops here.
foreach(file packaging/org.keyvora.app.metainfo.xml.in packaging/changelog)
  file(READ ${CMAKE_SOURCE_DIR}/${file} text)
  if(NOT text MATCHES "(release version=\"|keyvora \\()${PROJECT_VERSION}[\")]")
    message(FATAL_ERROR "${file} does not name the project's version ${PROJECT_VERSION}")
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keyvora)
set(CPACK_PACKAGE_VENDOR "The Keyvora developers")
set(CPACK_PACKAGE_CONTACT "Keyvora maintainers <maintainers@keyvora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "absolute pitch trainer: name the notes you hear")
# The package's long description (after the summary), in lines of at most 80 characters.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Keyvora trains absolute (perfect) pitch. It plays single notes recorded from"
  "sixteen instruments, from harp and piano to sitar and bagpipes, and you name"
  "each one on a twelve-key, one-octave keyboard."
  "."
  "Right keys turn green and a wrong key red, and the replay button plays the"
  "question again on another instrument. Each exercise mode opens with a short"
  "tutorial, and the menu offers tips on practising. Statistics and progress"
  "stay on the computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KEYVORA_WEBSITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# build/packaging/screenshots/NAME.png from packaging/screenshots/NAME.script, at the seed the
# reference screenshots use; published at ${KEYVORA_SCREENSHOTS_URL} for the metainfo.
set(KEYVORA_SCREENSHOTS "")
foreach(script ${KEYVORA_SCREENSHOT_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(png ${KEYVORA_PACKAGING_OUT}/screenshots/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KEYVORA_PACKAGING_OUT}/screenshots
    COMMAND ${CMAKE_COMMAND} -E env --unset=KEYVORA_DATA_DIR
            $<TARGET_FILE:keyvora> --screenshot ${png} --script ${script} --seed 1
    DEPENDS keyvora keyvora_assets ${script} VERBATIM)
  list(APPEND KEYVORA_SCREENSHOTS ${png})
endforeach()
add_custom_target(keyvora_screenshots DEPENDS ${KEYVORA_SCREENSHOTS})
