# Installing the game into the standard places (cmake --install, and the Debian package scripts/package
# makes from it): the program, data/, the .desktop file, the icons in the hicolor theme, the AppStream
# metadata with its screenshots, and the man page.
include(GNUInstallDirs)

set(VOLANTIS_APP_ID org.volantis.Volantis)
# Who makes the game, as the repository's commits name them: the metadata's developer and the package's
# maintainer and copyright holder.
set(VOLANTIS_MAINTAINER "Seed ce207773 maintainers <maintainers@users.noreply.c-seed-ce207773.example>" CACHE STRING
  "The developers' name and address, for the AppStream metadata and the Debian package")
string(REGEX REPLACE " *<.*$" "" VOLANTIS_DEVELOPER "${VOLANTIS_MAINTAINER}")
# The game has no web page and its screenshots are published nowhere yet, so by default the metadata names
# neither (both are optional there); whoever publishes them sets these. The screenshots ship with the game.
set(VOLANTIS_HOMEPAGE "" CACHE STRING "The game's web page, named in the AppStream metadata and the package")
set(VOLANTIS_SCREENSHOT_URL "" CACHE STRING
  "Where docs/screenshots is published; when set, the AppStream metadata lists the screenshots there")

# The icons are drawn by the game's own code at build time.
add_executable(volantis_write_icon tools/WriteIcon.cpp)
target_compile_options(volantis_write_icon PRIVATE ${VOLANTIS_WARNINGS})
target_link_libraries(volantis_write_icon PRIVATE volantis_content PkgConfig::STB)
set(VOLANTIS_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_files "")
foreach(size IN LISTS VOLANTIS_ICON_SIZES)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${VOLANTIS_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND volantis_write_icon ${size} "${png}"
    DEPENDS volantis_write_icon
    COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND icon_files "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# The man page, compressed as Debian wants it.
configure_file(docs/volantis.6 "${CMAKE_BINARY_DIR}/man/volantis.6" @ONLY)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/man/volantis.6.gz"
  COMMAND gzip -9nkf "${CMAKE_BINARY_DIR}/man/volantis.6"
  DEPENDS "${CMAKE_BINARY_DIR}/man/volantis.6" VERBATIM)
add_custom_target(volantis_desktop_files ALL DEPENDS ${icon_files} "${CMAKE_BINARY_DIR}/man/volantis.6.gz")

# The metainfo lists every picture in docs/screenshots, the menu first.
file(GLOB screenshot_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/docs/screenshots/*.png")
list(SORT screenshot_files)
set(VOLANTIS_SCREENSHOTS "")
set(first "menu.png")
foreach(png IN LISTS screenshot_files)
  get_filename_component(name "${png}" NAME)
  get_filename_component(stem "${png}" NAME_WE)
  string(REPLACE "_" " " caption "${stem}")
  string(SUBSTRING "${caption}" 0 1 head)
  string(TOUPPER "${head}" head)
  string(SUBSTRING "${caption}" 1 -1 tail)
  set(entry "    <screenshot")
  if(name STREQUAL first)
    string(APPEND entry " type=\"default\"")
  endif()
  string(APPEND entry "><caption>${head}${tail}</caption><image>${VOLANTIS_SCREENSHOT_URL}/${name}</image></screenshot>\n")
  if(name STREQUAL first)
    set(VOLANTIS_SCREENSHOTS "${entry}${VOLANTIS_SCREENSHOTS}")
  else()
    string(APPEND VOLANTIS_SCREENSHOTS "${entry}")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" VOLANTIS_SCREENSHOTS "${VOLANTIS_SCREENSHOTS}")
set(VOLANTIS_METAINFO_LINKS "")
if(VOLANTIS_HOMEPAGE)
  string(APPEND VOLANTIS_METAINFO_LINKS "  <url type=\"homepage\">${VOLANTIS_HOMEPAGE}</url>\n")
endif()
if(VOLANTIS_SCREENSHOT_URL)
  string(APPEND VOLANTIS_METAINFO_LINKS "  <screenshots>\n${VOLANTIS_SCREENSHOTS}\n  </screenshots>\n")
endif()
configure_file(packaging/${VOLANTIS_APP_ID}.metainfo.xml.in "${CMAKE_BINARY_DIR}/${VOLANTIS_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS volantis RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY data/ DESTINATION "${CMAKE_INSTALL_DATADIR}/volantis/data")
install(FILES ${screenshot_files} DESTINATION "${CMAKE_INSTALL_DATADIR}/volantis/screenshots")
install(FILES packaging/${VOLANTIS_APP_ID}.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${VOLANTIS_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_BINARY_DIR}/man/volantis.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

if(VOLANTIS_TESTS)
  # Installs into a temporary prefix, runs the installed program headless with a scene only the installed
  # data holds, and validates the desktop file and the metainfo when the validators are there.
  add_test(NAME Install.RunsFromATemporaryPrefix
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh "${CMAKE_BINARY_DIR}" "${CMAKE_COMMAND}")
  set_tests_properties(Install.RunsFromATemporaryPrefix PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

if(VOLANTIS_TESTS)
  # The validators come with scripts/packages.txt; without them the checks are skipped, not passed.
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME Install.DesktopFileIsValid
      COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/${VOLANTIS_APP_ID}.desktop)
    set_tests_properties(Install.DesktopFileIsValid PROPERTIES FAIL_REGULAR_EXPRESSION "error:")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME Install.MetainfoIsValid
      COMMAND ${APPSTREAMCLI} validate --no-net --explain "${CMAKE_BINARY_DIR}/${VOLANTIS_APP_ID}.metainfo.xml")
  endif()
endif()
