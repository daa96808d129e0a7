# What `cmake --install` puts under the prefix (DESTDIR is honoured): the two programs, a manual
# page for each made from its --help, the demo game, a desktop entry that plays it, and the icon.
include(GNUInstallDirs)

install(TARGETS tavrel tavrel-lcf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(man_dir ${PROJECT_BINARY_DIR}/man)
set(man_pages)
foreach(entry "tavrel|play tile-based role-playing games" "tavrel-lcf|print and write the player's data files as JSON")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 summary)
  add_custom_command(OUTPUT ${man_dir}/${name}.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DNAME=${name} -DSUMMARY=${summary}
            -DVERSION=${PROJECT_VERSION} -DOUT=${man_dir}/${name}.1 -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${name} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    VERBATIM)
  list(APPEND man_pages ${man_dir}/${name}.1)
endforeach()
add_custom_target(tavrel_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Installed read-only, the demo's saves go to the user's documents folder.
install(DIRECTORY ${PROJECT_BINARY_DIR}/demo-game/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrel/demo-game)

# The entry names the installed paths, so it is written at install time, when --prefix is known.
install(CODE "
  set(CMAKE_INSTALL_FULL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(CMAKE_INSTALL_FULL_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/tavrel.desktop.in ${PROJECT_BINARY_DIR}/install/tavrel.desktop @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/install/tavrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${TAVREL_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/tavrel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
