# What `cmake --install` puts in place for the program, all in the component Runtime: navtap,
# navtap-check, navtap-ais, and navtap-sim where the simulator is built; their manual pages; the README and
# the licence.
# Included after tools/, so that the simulator's target is known here.
include(GNUInstallDirs)

if(WIN32)
  # Unpacked from the zip, navtap.exe stands beside its README and licence, which Windows opens
  # by their extension.
  set(NAVTAP_PROGRAM_DIR .)
  set(NAVTAP_DOC_DIR .)
  set(NAVTAP_LICENSE_NAME LICENSE.txt)
else()
  set(NAVTAP_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  set(NAVTAP_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
  set(NAVTAP_LICENSE_NAME LICENSE)
endif()

install(TARGETS navtap navtap-check navtap-ais RUNTIME DESTINATION ${NAVTAP_PROGRAM_DIR} COMPONENT Runtime)
if(TARGET navtap-sim)
  install(TARGETS navtap-sim RUNTIME DESTINATION ${NAVTAP_PROGRAM_DIR} COMPONENT Runtime)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${NAVTAP_DOC_DIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${NAVTAP_DOC_DIR}
        RENAME ${NAVTAP_LICENSE_NAME} COMPONENT Runtime)

# The manual pages go in compressed, as man reads them and as a .deb must hold them; -n leaves
# the name and time out of the gzip header, so the same page always gives the same bytes. Windows
# has no man.
if(NOT WIN32)
  find_program(NAVTAP_GZIP gzip REQUIRED)
  set(pages navtap navtap-check navtap-ais)
  if(TARGET navtap-sim)
    list(APPEND pages navtap-sim)
  endif()
  set(compressed)
  foreach(name ${pages})
    set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/${name}.1 ${page}
      COMMAND ${NAVTAP_GZIP} -9nf ${page}
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/${name}.1
      COMMENT "Compressing the manual page ${name}(1)"
      VERBATIM)
    list(APPEND compressed ${page}.gz)
  endforeach()
  add_custom_target(navtap_man ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
endif()
