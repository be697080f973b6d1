# What `cmake --install` puts where: the program in bin/, its assets in share/keyvora/, and the
# desktop entry, icons, software-centre page, manual page and licences where a desktop looks.
include(GNUInstallDirs)

set(KEYVORA_WEBSITE "https://keyvora.org" CACHE STRING "The app's home page, where each release's screenshots are published")
set(KEYVORA_LICENSE "LicenseRef-proprietary" CACHE STRING "The app's licence, as an SPDX expression")
set(KEYVORA_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/keyvora)

# The program finds its assets relative to its own folder, so an unpacked package runs wherever
# it lies.
file(RELATIVE_PATH KEYVORA_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/keyvora)
target_compile_definitions(keyvora_sdl PRIVATE KEYVORA_INSTALLED_ASSETS="${KEYVORA_INSTALLED_ASSETS}")

install(TARGETS keyvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compilers' version notes (.comment) tell a user nothing and differ between toolchains.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/keyvora\" COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY ${KEYVORA_ASSETS_DIR}/ DESTINATION ${KEYVORA_INSTALL_ASSETS_DIR} PATTERN .rendered EXCLUDE)

set(KEYVORA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(KEYVORA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(KEYVORA_DESKTOP_ENTRY ${KEYVORA_PACKAGING_OUT}/${KEYVORA_PACKAGE_ID}.desktop)
configure_file(${KEYVORA_PACKAGING_DIR}/org.keyvora.app.desktop.in ${KEYVORA_DESKTOP_ENTRY} @ONLY)
install(FILES ${KEYVORA_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon in the hicolor theme's sizes, rendered from the app's SVG (rsvg-convert, librsvg2-bin).
find_program(KEYVORA_RSVG_CONVERT rsvg-convert REQUIRED)
set(KEYVORA_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icons/app-icon.svg)
set(KEYVORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(KEYVORA_ICON_PNGS "")
foreach(size ${KEYVORA_ICON_SIZES})
  set(dir ${KEYVORA_PACKAGING_OUT}/icons/${size}x${size})
  set(png ${dir}/${KEYVORA_PACKAGE_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${KEYVORA_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${KEYVORA_ICON_SVG}
    DEPENDS ${KEYVORA_ICON_SVG} VERBATIM)
  list(APPEND KEYVORA_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KEYVORA_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${KEYVORA_PACKAGE_ID}.svg)

# Compressed as Debian wants its manual pages and changelogs: the most, and without a time stamp.
set(KEYVORA_GZIPPED "")
foreach(file keyvora.1 changelog)
  set(out ${KEYVORA_PACKAGING_OUT}/${file}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${KEYVORA_PACKAGING_DIR}/${file} ${out}
    DEPENDS ${KEYVORA_PACKAGING_DIR}/${file} VERBATIM)
  list(APPEND KEYVORA_GZIPPED ${out})
endforeach()
install(FILES ${KEYVORA_PACKAGING_OUT}/keyvora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KEYVORA_PACKAGING_OUT}/changelog.gz ${KEYVORA_PACKAGING_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/keyvora)
install(FILES ${KEYVORA_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME keyvora)

# The software-centre page; each screenshot script in packaging/screenshots/ (its first line
# "# caption: ...") is one screenshot, in file-name order, the first the default.
file(GLOB KEYVORA_SCREENSHOT_SCRIPTS CONFIGURE_DEPENDS ${KEYVORA_PACKAGING_DIR}/screenshots/*.script)
set(KEYVORA_SCREENSHOTS_URL ${KEYVORA_WEBSITE}/screenshots/${PROJECT_VERSION})
set(KEYVORA_SCREENSHOTS_XML "")
foreach(script ${KEYVORA_SCREENSHOT_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  file(STRINGS ${script} caption LIMIT_COUNT 1 REGEX "^# caption: ")
  if(NOT caption)
    message(FATAL_ERROR "${script} must start with a line '# caption: ...'")
  endif()
  # file(STRINGS) escapes the semicolons of its list; the caption goes into XML.
  string(REGEX REPLACE "^# caption: " "" caption "${caption}")
  string(REPLACE "\\;" ";" caption "${caption}")
  string(REPLACE "&" "&amp;" caption "${caption}")
  string(REPLACE "<" "&lt;" caption "${caption}")
  string(REPLACE ">" "&gt;" caption "${caption}")
  set(type "")
  if(KEYVORA_SCREENSHOTS_XML STREQUAL "")
    set(type " type=\"default\"")
  endif()
  string(APPEND KEYVORA_SCREENSHOTS_XML
    "    <screenshot${type}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"450\" height=\"900\">${KEYVORA_SCREENSHOTS_URL}/${name}.png</image>\n"
    "    </screenshot>\n")
endforeach()
set(KEYVORA_METAINFO ${KEYVORA_PACKAGING_OUT}/${KEYVORA_PACKAGE_ID}.metainfo.xml)
configure_file(${KEYVORA_PACKAGING_DIR}/org.keyvora.app.metainfo.xml.in ${KEYVORA_METAINFO} @ONLY)
install(FILES ${KEYVORA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_target(keyvora_desktop_files ALL DEPENDS ${KEYVORA_ICON_PNGS} ${KEYVORA_GZIPPED})
