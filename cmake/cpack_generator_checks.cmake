# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE in packaging.cmake).

if(CPACK_GENERATOR STREQUAL "DEB")
  # The library's archives and its CMake and pkg-config files go into the library directory that
  # GNUInstallDirs chose for the prefix the tree was configured with, and it picks Debian's
  # multiarch one only for /usr: a .deb from any other tree would put them elsewhere.
  if(NOT CPACK_NAVTAP_CONFIGURED_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR
      "a .deb installs into /usr, but this tree is configured for "
      "${CPACK_NAVTAP_CONFIGURED_PREFIX}: "
      "configure one with -DCMAKE_INSTALL_PREFIX=/usr to make the packages from")
  endif()
  # CPack would put this one summary line in front of each package's own description.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
