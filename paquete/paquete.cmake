# Installation (cmake --install) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(SENDEROS_MANTENEDOR "the senderos authors <senderos@example.org>"
    CACHE STRING "Maintainer of the Debian package, Name <address>")
set(SENDEROS_REVISION_DEBIAN 1 CACHE STRING "Debian revision of the package")

# Directories made by the installation: rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS senderos senderos2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, English by default and Spanish: the version comes from
# project(); compressed without name or time stamp, as Debian wants, and
# senderos2 is a link to the same page.
set(SENDEROS_MANUALES ${PROJECT_BINARY_DIR}/man)
set(senderos_comprimidos)
foreach(idioma en es)
  if(idioma STREQUAL en)
    set(fuente ${PROJECT_SOURCE_DIR}/doc/senderos.1.in)
    set(dir man1)
  else()
    set(fuente ${PROJECT_SOURCE_DIR}/doc/${idioma}/senderos.1.in)
    set(dir ${idioma}/man1)
  endif()
  set(pagina ${SENDEROS_MANUALES}/${dir}/senderos.1)
  configure_file(${fuente} ${pagina} @ONLY)
  add_custom_command(OUTPUT ${pagina}.gz COMMAND gzip -9nkf ${pagina} DEPENDS ${pagina} VERBATIM)
  file(CREATE_LINK senderos.1.gz ${SENDEROS_MANUALES}/${dir}/senderos2.1.gz SYMBOLIC)
  list(APPEND senderos_comprimidos ${pagina}.gz)
  install(FILES ${pagina}.gz ${SENDEROS_MANUALES}/${dir}/senderos2.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${dir})
endforeach()

# The Debian changelog, for the package alone.
set(SENDEROS_CAMBIOS ${PROJECT_BINARY_DIR}/paquete/changelog.Debian)
configure_file(${PROJECT_SOURCE_DIR}/paquete/changelog ${SENDEROS_CAMBIOS} COPYONLY)
add_custom_command(OUTPUT ${SENDEROS_CAMBIOS}.gz COMMAND gzip -9nkf ${SENDEROS_CAMBIOS}
                   DEPENDS ${SENDEROS_CAMBIOS} VERBATIM)
add_custom_target(documentacion ALL DEPENDS ${senderos_comprimidos} ${SENDEROS_CAMBIOS}.gz)

install(FILES doc/LEEME LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ejemplos/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/ejemplos)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME senderos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SENDEROS_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "explorer of paths and cycles in a directed graph")
set(CPACK_PACKAGE_DESCRIPTION
    "senderos is an interactive, full-screen text-mode program, in Spanish, for
exploring a directed graph typed in or loaded from an edge list or a Graphviz
DOT file: whether one node leads to another and by which path, the cycles
through a node, whether the graph has any cycle, walks with a given number of
arcs, and a test for an Eulerian cycle. Every query gives its answers one at a
time. Every query can also be asked from the command line, for scripts: the
answers go to standard output as they are found, as text, JSON Lines, DOT or
SVG. senderos2 is the same program with another menu order.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SENDEROS_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SENDEROS_REVISION_DEBIAN})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# In the package the licence is the Debian copyright file, beside the
# changelog; they are added to the staged tree before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/paquete/debian.cmake)
set(CPACK_SENDEROS_COPYRIGHT ${PROJECT_SOURCE_DIR}/paquete/copyright)
set(CPACK_SENDEROS_CAMBIOS ${SENDEROS_CAMBIOS}.gz)
set(CPACK_SENDEROS_OMISIONES ${PROJECT_SOURCE_DIR}/paquete/lintian)
set(CPACK_SENDEROS_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_SENDEROS_PROGRAMAS ${CMAKE_INSTALL_BINDIR}/senderos ${CMAKE_INSTALL_BINDIR}/senderos2)
set(CPACK_SENDEROS_STRIP ${CMAKE_STRIP})
include(CPack)
