# What `cmake --install` puts in place for the parser library, all in the component Development:
#   include/navtap/...                  the public headers, and the generated navtap/version.h
#   <libdir>/libnavtap_nmea.a           the parser (navtap::nmea)
#   <libdir>/libnavtap_base.a           what it builds on (navtap::base): Result, Error, helpers
#   <libdir>/cmake/navtap/              navtapConfig.cmake, its version file and the targets, for
#                                       find_package(navtap CONFIG)
#   <libdir>/pkgconfig/navtap.pc        for pkg-config --cflags --libs navtap
# The headers that the library keeps to itself (nmea/*.h, base/*.h) are never installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/navtap DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/include/navtap/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/navtap COMPONENT Development)

install(TARGETS navtap_nmea navtap_base EXPORT navtapTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)

# The CMake package. Its files find the prefix from where they lie, so the tree may be installed
# under any prefix. Before 1.0 a minor version may change the API, so only the same minor
# version (with any patch at or above the one asked for) answers find_package(navtap 0.1); from
# 1.0 on, the same major version.
set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/navtap)
install(EXPORT navtapTargets NAMESPACE navtap:: DESTINATION ${packageDir} COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/navtapConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/package/navtapConfig.cmake
                              INSTALL_DESTINATION ${packageDir})
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(compatibility SameMinorVersion)
else()
  set(compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/navtapConfigVersion.cmake
                                 COMPATIBILITY ${compatibility})
install(FILES ${PROJECT_BINARY_DIR}/package/navtapConfig.cmake
              ${PROJECT_BINARY_DIR}/package/navtapConfigVersion.cmake
        DESTINATION ${packageDir} COMPONENT Development)

# The pkg-config file names its paths outright, so it is written when it is installed, for the
# prefix of that install (`cmake --install build --prefix DIR` included): here every path but the
# prefix goes in, and the install fills in the prefix.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(NAVTAP_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(NAVTAP_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
set(NAVTAP_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
set(pcTemplate ${PROJECT_BINARY_DIR}/package/navtap.pc.in)
set(pcFile ${PROJECT_BINARY_DIR}/package/navtap.pc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/navtap.pc.in ${pcTemplate} @ONLY)
install(CODE "configure_file([[${pcTemplate}]] [[${pcFile}]] @ONLY)" COMPONENT Development)
install(FILES ${pcFile} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
