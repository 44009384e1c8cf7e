# Checks which file may include which (cmake -P), by the folder a file lives in:
# - src/texto (the text helpers) includes nothing of the project but itself;
# - the pure searches and the store, every file of src/graph, src/paths and
#   src/cycles outside their dialogos/ folders, reach only each other and
#   the text helpers: nothing of the console, the menu, a terminal or the
#   query front end;
# - src/shell/terminal reaches nothing above the screen's cells and the
#   terminal interface (src/shell/pantalla.hpp, src/shell/terminal.hpp) and
#   the text helpers;
# - src/consultas (the query front end) reaches nothing of the menu or the
#   dialogues, and of src/shell only the command line, the file load and
#   the progress line both front ends share;
# - only src/shell/main.cpp reaches src/consultas from outside it;
# - no file but src/shell/terminal/terminal_curses.cpp includes curses.
# Project headers are included as "folder/file.hpp" relative to src.
cmake_minimum_required(VERSION 3.25)

set(fallos "")
macro(fallo texto)
  string(APPEND fallos "  ${texto}\n")
endmacro()

# The project headers a file includes directly, as paths relative to RAIZ.
function(incluidos fichero salida)
  set(r "")
  file(STRINGS "${RAIZ}/${fichero}" lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(l IN LISTS lineas)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" h "${l}")
    if(EXISTS "${RAIZ}/src/${h}")
      list(APPEND r "src/${h}")
    else()
      get_filename_component(dir "${fichero}" DIRECTORY)
      if(EXISTS "${RAIZ}/${dir}/${h}")
        list(APPEND r "${dir}/${h}")
      endif()
    endif()
  endforeach()
  set(${salida} "${r}" PARENT_SCOPE)
endfunction()

# Everything a file reaches through project headers.
function(alcanzados fichero salida)
  set(vistos "")
  set(pendientes "${fichero}")
  while(pendientes)
    list(POP_FRONT pendientes f)
    incluidos("${f}" hs)
    foreach(h IN LISTS hs)
      if(NOT h IN_LIST vistos)
        list(APPEND vistos "${h}")
        list(APPEND pendientes "${h}")
      endif()
    endforeach()
  endwhile()
  set(${salida} "${vistos}" PARENT_SCOPE)
endfunction()

set(puro "^src/(graph|paths|cycles)/")
set(dialogo "^src/(graph|paths|cycles)/dialogos/")

file(GLOB_RECURSE todos RELATIVE "${RAIZ}" "${RAIZ}/src/*.hpp" "${RAIZ}/src/*.cpp"
     "${RAIZ}/tests/*.hpp" "${RAIZ}/tests/*.cpp" "${RAIZ}/bench/*.hpp" "${RAIZ}/bench/*.cpp")
list(FILTER todos EXCLUDE REGEX "^tests/capas/")  # the trees made to fail
foreach(f IN LISTS todos)
  if(NOT f MATCHES "^src/")
    set(hs "")
  elseif(f MATCHES "^src/texto/")
    incluidos("${f}" hs)
    foreach(h IN LISTS hs)
      if(NOT h MATCHES "^src/texto/")
        fallo("${f} incluye ${h}")
      endif()
    endforeach()
  else()
    alcanzados("${f}" hs)
  endif()
  if(f MATCHES "${puro}" AND NOT f MATCHES "${dialogo}")
    foreach(h IN LISTS hs)
      if(NOT h MATCHES "^src/(texto|graph|paths|cycles)/" OR h MATCHES "${dialogo}")
        fallo("${f} llega a ${h}")
      endif()
    endforeach()
  endif()
  if(f MATCHES "^src/shell/terminal/")
    foreach(h IN LISTS hs)
      if(NOT h MATCHES "^src/(shell/pantalla\\.hpp|shell/terminal\\.hpp|texto/|shell/terminal/)")
        fallo("${f} llega a ${h}")
      endif()
    endforeach()
  endif()
  if(f MATCHES "^src/consultas/")
    foreach(h IN LISTS hs)
      if(h MATCHES "^src/menu1/|${dialogo}"
         OR (h MATCHES "^src/shell/" AND NOT h MATCHES "^src/shell/(linea_ordenes|carga_inicial|linea_progreso)\\.hpp$"))
        fallo("${f} llega a ${h}")
      endif()
    endforeach()
  elseif(f MATCHES "^src/" AND NOT f STREQUAL "src/shell/main.cpp")
    foreach(h IN LISTS hs)
      if(h MATCHES "^src/consultas/")
        fallo("${f} llega a ${h}")
      endif()
    endforeach()
  endif()
  file(STRINGS "${RAIZ}/${f}" curses REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](n?cursesw?/)?(n?cursesw?|term)\\.h[>\"]")
  if(curses AND NOT f STREQUAL "src/shell/terminal/terminal_curses.cpp")
    fallo("${f} incluye curses")
  endif()
endforeach()

if(fallos)
  message(FATAL_ERROR "Inclusiones fuera de su capa:\n${fallos}")
endif()
message(STATUS "capas: bien")
