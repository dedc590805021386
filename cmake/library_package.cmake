# Install rules of the parser library, all in the Development component: the public headers, the
# two archives, the CMake package (find_package(navtap) gives navtap::nmea and navtap::base)
# with its version file, and the pkg-config file navtap.pc.
include(CMakePackageConfigHelpers)

set(navtap_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/navtap)

install(TARGETS navtap_base navtap_nmea EXPORT navtapTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/navtap DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/include/navtap/version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/navtap COMPONENT Development)

install(EXPORT navtapTargets NAMESPACE navtap:: DESTINATION ${navtap_cmake_dir}
        COMPONENT Development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/navtapConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/navtapConfig.cmake
                              INSTALL_DESTINATION ${navtap_cmake_dir})
# Before 1.0 a minor version may change the interface: only the same major.minor is compatible.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/navtapConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/navtapConfig.cmake ${PROJECT_BINARY_DIR}/navtapConfigVersion.cmake
        DESTINATION ${navtap_cmake_dir} COMPONENT Development)

# navtap.pc finds its prefix from where it lies (${pcfiledir}), so the same file serves an
# install under any prefix, a staged one and a package alike.
file(RELATIVE_PATH navtap_pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig
     ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" navtap_pc_to_prefix "${navtap_pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/navtap.pc.in ${PROJECT_BINARY_DIR}/navtap.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/navtap.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT Development)
