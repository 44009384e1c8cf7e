# Checks which file may include which (cmake -P):
# - the pure files (PUROS, paths relative to RAIZ) reach, directly or
#   through other headers, no header of src/shell or src/menu1 but the text
#   helpers in src/shell/texto;
# - files under src/shell/terminal reach nothing above the screen's cells and
#   the terminal interface (src/shell/pantalla.hpp, src/shell/terminal.hpp)
#   and the text helpers;
# - the text helpers include nothing of the project but each other;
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

foreach(f IN LISTS PUROS)
  alcanzados("${f}" hs)
  foreach(h IN LISTS hs)
    if(h MATCHES "^src/(shell|menu1)/" AND NOT h MATCHES "^src/shell/texto/")
      fallo("${f} llega a ${h}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE todos RELATIVE "${RAIZ}" "${RAIZ}/src/*.hpp" "${RAIZ}/src/*.cpp"
     "${RAIZ}/tests/*.hpp" "${RAIZ}/tests/*.cpp" "${RAIZ}/bench/*.hpp" "${RAIZ}/bench/*.cpp")
list(FILTER todos EXCLUDE REGEX "^tests/capas/")  # the trees made to fail
foreach(f IN LISTS todos)
  if(f MATCHES "^src/shell/terminal/")
    alcanzados("${f}" hs)
    foreach(h IN LISTS hs)
      if(NOT h MATCHES "^src/shell/(pantalla\\.hpp|terminal\\.hpp|texto/|terminal/)")
        fallo("${f} llega a ${h}")
      endif()
    endforeach()
  endif()
  if(f MATCHES "^src/shell/texto/")
    incluidos("${f}" hs)
    foreach(h IN LISTS hs)
      if(NOT h MATCHES "^src/shell/texto/")
        fallo("${f} incluye ${h}")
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
