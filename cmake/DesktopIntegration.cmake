# The launcher as a desktop application: a menu entry, the package file type (by extension and by
# its leading bytes) opened with the launcher, and the icon of both.
set(ORVANE_DESKTOP_FILES ${CMAKE_SOURCE_DIR}/tools/launcher/desktop)
install(FILES ${ORVANE_DESKTOP_FILES}/orvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVANE_DESKTOP_FILES}/orvane-package.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${ORVANE_DESKTOP_FILES}/orvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ORVANE_DESKTOP_FILES}/orvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-orvane-package.svg)

# The desktop reads the file types and the entries through caches: bring them up to date, unless
# the files are staged for a package (DESTDIR), whose own install scripts do it.
install(CODE "set(ORVANE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if(NOT "$ENV{DESTDIR}")
    set(share "${ORVANE_INSTALL_DATADIR}")
    if(NOT IS_ABSOLUTE "${share}")
      set(share "${CMAKE_INSTALL_PREFIX}/${share}")
    endif()
    # Each tool's notes (a prefix outside the desktop's search path, say) show only when it fails.
    foreach(update "update-mime-database;mime" "update-desktop-database;applications")
      list(GET update 0 tool)
      list(GET update 1 folder)
      find_program(ORVANE_UPDATE_${folder} ${tool})
      if(ORVANE_UPDATE_${folder})
        execute_process(COMMAND ${ORVANE_UPDATE_${folder}} "${share}/${folder}"
                        RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
        if(failed)
          message(WARNING "${tool} ${share}/${folder}: ${said}")
        endif()
      endif()
    endforeach()
  endif()
]])
