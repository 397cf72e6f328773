# Checks the one written list of exported names (cmake/vestrol.exports)
# against the public headers and against a built library.
#
#   cmake -DLISTA=<vestrol.exports> -DINCLUDE=<include/vestrol>
#         -DGENERADAS=<folder of the generated headers> -DBIBLIOTECA=<library>
#         -DHERRAMIENTA=<nm or objdump> -DFORMATO=<elf|pe> -P exportaciones.cmake
#
# The headers: every line that starts with VESTROL_API declares one exported
# function (the name before the first parenthesis); the generated headers
# count when cabeceras_exportadas.txt names them. The library: its dynamic
# symbol table (nm -D) or its export table (objdump -p). Fails with the
# names that differ.
#
# With -DESCRIBE=ON (and no library) it writes the list anew from the headers,
# keeping its opening comment: run it after adding an exported function.
cmake_minimum_required(VERSION 3.25)

function(i_nombres_de_cabecera cabecera salida)
  file(STRINGS ${cabecera} lineas REGEX "^[ \t]*VESTROL_API[ \t]")
  set(nombres)
  foreach(linea IN LISTS lineas)
    if(linea MATCHES "([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      list(APPEND nombres ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${salida} ${nombres} PARENT_SCOPE)
endfunction()

function(i_compara que esperados hallados)
  set(faltan ${esperados})
  list(REMOVE_ITEM faltan ${hallados})
  set(sobran ${hallados})
  list(REMOVE_ITEM sobran ${esperados})
  if(faltan OR sobran)
    list(JOIN faltan " " t_faltan)
    list(JOIN sobran " " t_sobran)
    message(FATAL_ERROR "${que} differ from the list ${LISTA}\n"
      "  in the list only: ${t_faltan}\n  there only: ${t_sobran}")
  endif()
endfunction()

file(STRINGS ${LISTA} lista REGEX "^[A-Za-z_]")
list(REMOVE_DUPLICATES lista)

file(GLOB cabeceras ${INCLUDE}/*.h)
if(EXISTS ${GENERADAS}/cabeceras_exportadas.txt)
  file(READ ${GENERADAS}/cabeceras_exportadas.txt generadas)
  foreach(h IN LISTS generadas)
    string(STRIP "${h}" h)
    if(h)
      list(APPEND cabeceras ${GENERADAS}/vestrol/${h})
    endif()
  endforeach()
endif()
set(declarados)
foreach(h IN LISTS cabeceras)
  i_nombres_de_cabecera(${h} nombres)
  list(APPEND declarados ${nombres})
endforeach()
list(REMOVE_DUPLICATES declarados)
if(ESCRIBE)
  list(SORT declarados)
  file(STRINGS ${LISTA} cabecera REGEX "^#")
  list(JOIN cabecera "\n" texto)
  list(JOIN declarados "\n" nombres)
  file(WRITE ${LISTA} "${texto}\n${nombres}\n")
  list(LENGTH declarados n)
  message(STATUS "${LISTA}: ${n} names")
  return()
endif()
i_compara("The functions the public headers declare" "${lista}" "${declarados}")

if(FORMATO STREQUAL "elf")
  execute_process(COMMAND ${HERRAMIENTA} -D --defined-only ${BIBLIOTECA}
    OUTPUT_VARIABLE tabla RESULT_VARIABLE rc)
  set(patron "^[0-9a-fA-F]+ [A-Za-z] ([^ ]+)$")
else()
  execute_process(COMMAND ${HERRAMIENTA} -p ${BIBLIOTECA}
    OUTPUT_VARIABLE tabla RESULT_VARIABLE rc)
  # Lines of the name pointer table: "\t[   0] name".
  set(patron "^[ \t]*\\[ *[0-9]+\\] ([^ ]+)$")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${HERRAMIENTA} could not read ${BIBLIOTECA}")
endif()
string(REPLACE ";" "," tabla "${tabla}")
string(REPLACE "\n" ";" tabla "${tabla}")
set(exportados)
foreach(linea IN LISTS tabla)
  if(linea MATCHES "${patron}")
    list(APPEND exportados ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES exportados)
i_compara("The names ${BIBLIOTECA} exports" "${lista}" "${exportados}")
list(LENGTH lista n)
message(STATUS "${n} names: the headers and ${BIBLIOTECA} agree with the list")
