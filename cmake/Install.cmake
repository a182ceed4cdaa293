# Installing like any Linux game: programs in bin/, the content in
# share/ridora/content (the programs look for it beside their own folder, see
# FindContentDir), a desktop entry, an icon and AppStream metadata. The fonts come from
# the system (fonts-noto-core). CPack makes a .deb of the same (scripts/package).
include(GNUInstallDirs)

foreach(app ridora ridora-sim ridora-content-check)
  if(TARGET ${app})
    install(TARGETS ${app} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${CMAKE_INSTALL_DATADIR}/ridora/content")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/com.ridora.escape.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/com.ridora.escape.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon: the game draws it itself at install time (the scene "icon",
# Ridora's face by lamplight, rendered offscreen), one picture per size drawn
# at that size, into the hicolor theme.
install(CODE "
  foreach(size 64 128 256 512)
    set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\")
    file(MAKE_DIRECTORY \"\${dir}\")
    string(RANDOM LENGTH 8 tag)
    set(data \"/tmp/ridora-icon-\${tag}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy RIDORA_QUIET=1
        RIDORA_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content
        \"$<TARGET_FILE:ridora>\" --scene icon --window \${size}x\${size} --frames 30
        --screenshot \"\${dir}/com.ridora.escape.png\" --data-dir \"\${data}\"
      RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE_RECURSE \"\${data}\")
    if(NOT rc EQUAL 0)
      message(WARNING \"The \${size}x\${size} icon could not be drawn (the game needs an OpenGL 3.3 driver, e.g. Mesa's)\")
    endif()
  endforeach()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ridora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Ridora developers <ridora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person horror escape game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages, found by dpkg-shlibdeps; the fonts and the
# Mesa drivers are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
include(CPack)

if(RIDORA_BUILD_TESTS)
  add_test(NAME install.runsFromItsOwnFolder
    COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/install-check" "${CMAKE_BINARY_DIR}")
  set_tests_properties(install.runsFromItsOwnFolder PROPERTIES LABELS install TIMEOUT 300
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;RIDORA_QUIET=1")
endif()
