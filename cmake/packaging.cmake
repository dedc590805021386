# The packages that cpack makes from this build, each with its SHA-256 sum beside it
# (<file>.sha256), in <build>/packages:
#   Linux:   navtap_<version>-1_<arch>.deb        the program, its manual page and documents
#            libnavtap-dev_<version>-1_<arch>.deb the parser library's headers, archive and
#                                                 CMake and pkg-config package files
#   Windows: navtap-<version>-win64.zip           navtap.exe, navtap-check.exe, navtap-ais.exe,
#                                                 README.md, LICENSE.txt (the mingw-w64 cross
#                                                 build)
#
# A .deb installs into /usr, and the library's files go into Debian's multiarch library directory,
# which GNUInstallDirs picks only for a tree configured for /usr, so the tree it is made from must
# be configured with -DCMAKE_INSTALL_PREFIX=/usr; cpack refuses any other tree:
#   cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build-package && cpack --config build-package/CPackConfig.cmake -G DEB
#
# Included last, after every install rule: CPack takes its list of components from them.

set(CPACK_PACKAGE_NAME navtap)
set(CPACK_PACKAGE_VENDOR "the navtap developers")
set(NAVTAP_PACKAGE_MAINTAINER
    "navtap developers <maintainers@users.noreply.c-seed-d864b226.example>"
    CACHE STRING "Maintainer named in the packages, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${NAVTAP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generator_checks.cmake)
# Read back by cpack_generator_checks.cmake (cpack keeps every CPACK_ variable).
set(CPACK_NAVTAP_CONFIGURED_PREFIX "${CMAKE_INSTALL_PREFIX}")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # The program alone: the library's headers and archive are for builds, not for the user. Only
  # a component install leaves the other components out; it makes one zip, of Runtime, named and
  # laid out as the whole package's would be (a folder navtap-<version>-win64 inside).
  set(CPACK_COMPONENTS_ALL Runtime)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_ARCHIVE_RUNTIME_FILE_NAME navtap-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE navtap)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What a .deb needs beyond the installed files: the Debian copyright file and changelog in
# /usr/share/doc/<package>/, and the lintian overrides of the package's deliberate exceptions. They
# sit in components of their own, left out of a plain `cmake --install`, and each joins its
# package through a component group.
set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
set(staged ${PROJECT_BINARY_DIR}/debian)

file(STRINGS ${debian}/changelog changelogTop LIMIT_COUNT 1)
set(debianVersion ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
if(NOT changelogTop MATCHES "^navtap \\(${debianVersion}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog must begin with the entry for ${debianVersion}, "
                      "not: ${changelogTop}")
endif()

# The copyright file carries the licence text of LICENSE, in the copyright format's layout:
# every line indented by one space, a blank line as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licenseText)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" licenseText "${licenseText}")
string(REGEX REPLACE "\n+$" "" licenseText "${licenseText}")
string(REPLACE "\n\n" "\n.\n" licenseText "${licenseText}")
string(REPLACE "\n" "\n " NAVTAP_LICENSE_PARAGRAPH " ${licenseText}")
configure_file(${debian}/copyright.in ${staged}/copyright @ONLY)

find_program(NAVTAP_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${staged}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${debian}/changelog ${staged}/changelog.Debian
  COMMAND ${NAVTAP_GZIP} -9nf ${staged}/changelog.Debian
  DEPENDS ${debian}/changelog
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(navtap_debian_changelog ALL DEPENDS ${staged}/changelog.Debian.gz)

# debianFiles PACKAGE COMPONENT: the copyright, changelog and lintian overrides of PACKAGE, in
# COMPONENT. Each override file says why its tags are deliberate.
function(debianFiles package component)
  install(FILES ${staged}/copyright ${staged}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
  install(FILES ${debian}/${package}.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endfunction()

# The program: navtap.
set(CPACK_COMPONENT_RUNTIME_GROUP program)
set(CPACK_COMPONENT_DEBIANRUNTIME_GROUP program)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME navtap)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
# Worked out by dpkg-shlibdeps from the binaries: nothing for the static navtap, and whatever a
# build that links dynamically (one with sanitizers, say) really needs.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "show what an NMEA 0183 talker sends over a serial line
navtap opens a serial port, echoes every line that a GPS receiver or other
NMEA 0183 talker sends, checks and decodes each sentence, and after each GGA,
GLL or RMC sentence prints a one-line position report: latitude and longitude
in decimal degrees, with the satellites in use and the HDOP, or the speed and
course over ground. The first line that is not a valid sentence ends the run
with a dated report on standard error.

It accepts the sentences a GNSS receiver sends, some sixty marine instrument
and alarm types, AIS, NMEA 2000 gateway, proprietary and query sentences, and
IEC 61162-450 tag blocks. The port is read only, held exclusively, and set to
8N1 without flow control at any baud rate.

navtap-check comes with it, for logs and captures: it reads them with the same
parser and reports every line navtap would stop at as FILE:LINE: MESSAGE, and
goes on to the end.

navtap-ais comes with it as well: it decodes the AIS messages of a capture or
a feed (!AIVDM, !AIVDO) and prints each as a line of gpsd's AIS JSON.

navtap-sim comes with it too: a simulated GNSS receiver on a pseudo-terminal,
with replay of captures and faults on request, for trying navtap and testing
other NMEA 0183 readers without a receiver.")
debianFiles(navtap DebianRuntime)

# The development files, when the library's install rules put any in the component Development.
get_cmake_property(components COMPONENTS)
if(Development IN_LIST components)
  set(CPACK_COMPONENT_DEVELOPMENT_GROUP development)
  set(CPACK_COMPONENT_DEBIANDEVELOPMENT_GROUP development)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnavtap-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  # Headers and a static archive: what they need beyond the C++20 compiler and its standard
  # library (build-essential, which no package names) is nothing.
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "")
  set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
      "NMEA 0183 sentence parser library for C++20 (development files)
The sentence parser of navtap as a static library: it checks NMEA 0183
sentences (checksum, tag blocks, every field of a known type) and decodes the
usual GNSS sentences, marine instrument, AIS and NMEA 2000 gateway types into
records whose text fields are views into the caller's line.

This package holds the headers, the static library, and the files with which
CMake (find_package(navtap)) and pkg-config find them.")
  debianFiles(libnavtap-dev DebianDevelopment)
endif()

include(CPack)
