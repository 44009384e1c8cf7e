# Run by CPack on the staged tree, before it is packed.
set(raiz "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${raiz}/${CPACK_SENDEROS_DOCDIR}")
if(NOT IS_DIRECTORY "${doc}")
  message(FATAL_ERROR "no se encuentra la documentacion en ${doc}")
endif()
# Debian wants the licence in its copyright file, beside the changelog, and
# no other copy.
file(REMOVE "${doc}/LICENSE")
file(COPY "${CPACK_SENDEROS_COPYRIGHT}" "${CPACK_SENDEROS_CAMBIOS}" "${CPACK_SENDEROS_OMISIONES}"
     DESTINATION "${doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(MAKE_DIRECTORY "${raiz}/share/lintian/overrides")
file(RENAME "${doc}/lintian" "${raiz}/share/lintian/overrides/senderos")
# The compiler's notes are of no use in an installed program (what dh_strip
# removes too).
foreach(programa ${CPACK_SENDEROS_PROGRAMAS})
  execute_process(COMMAND "${CPACK_SENDEROS_STRIP}" --remove-section=.comment --remove-section=.note
                          "${raiz}/${programa}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
