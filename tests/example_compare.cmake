# Runs the example host and compares its whole output with the committed
# expected text (tests/example_expected.txt). Fails on a non-zero exit, on an
# internal or sanitizer error in either stream, and on any difference.
#
#   cmake -DEJEMPLO=<example> -DESPERADO=<expected text> [-DSALIDA=<copy of
#         the output>] [-DEMULADOR=<runner>]
#         -P tests/example_compare.cmake
#
# The example's output is the same on every run (its folders are private, it
# prints no port, path or time). One expected text serves both targets:
# Windows's line ends are read as line ends; nothing else differs.
#
# After a change of what the example prints, regenerate the expected text
# from the source folder (with the Linux build of the example):
#   cmake -DEJEMPLO=build/linux-asan/bin/vestrol_example -DESPERADO=tests/example_expected.txt -DREGENERA=ON -P tests/example_compare.cmake
cmake_minimum_required(VERSION 3.25)
foreach(variable EJEMPLO ESPERADO)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "example_compare.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${EMULADOR} ${EJEMPLO}
  RESULT_VARIABLE codigo
  OUTPUT_VARIABLE salida
  ERROR_VARIABLE errores)
string(REPLACE "\r\n" "\n" salida "${salida}")
string(REPLACE "\r\n" "\n" errores "${errores}")

if(REGENERA)
  if(NOT codigo STREQUAL "0")
    message(FATAL_ERROR "the example ended with ${codigo}; the expected text is left as it was\n${errores}")
  endif()
  file(WRITE "${ESPERADO}" "${salida}")
  message(STATUS "wrote ${ESPERADO}")
  return()
endif()

set(fallos "")
if(NOT codigo STREQUAL "0")
  string(APPEND fallos "the example ended with ${codigo}\n")
endif()
foreach(patron "ERROR: " "Error interno" "runtime error")
  string(FIND "${salida}${errores}" "${patron}" donde)
  if(NOT donde EQUAL -1)
    string(APPEND fallos "the output holds \"${patron}\"\n")
  endif()
endforeach()

if(NOT DEFINED SALIDA)
  get_filename_component(SALIDA "${EJEMPLO}" DIRECTORY)
  set(SALIDA "${SALIDA}/example_output.txt")
endif()
file(WRITE "${SALIDA}" "${salida}")
file(READ "${ESPERADO}" esperado)
string(REPLACE "\r\n" "\n" esperado "${esperado}")
if(NOT salida STREQUAL esperado)
  string(APPEND fallos "the output differs from ${ESPERADO} (it is in ${SALIDA})\n")
  find_program(VST_DIFF diff)
  if(VST_DIFF)
    execute_process(COMMAND ${VST_DIFF} -u "${ESPERADO}" "${SALIDA}" OUTPUT_VARIABLE diferencias)
    string(APPEND fallos "${diferencias}")
  endif()
endif()

if(fallos)
  if(errores)
    string(APPEND fallos "its error stream:\n${errores}")
  endif()
  message(FATAL_ERROR "${fallos}")
endif()
