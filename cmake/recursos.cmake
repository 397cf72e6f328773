# Constant resources of the library, generated at build time into
# ${CMAKE_BINARY_DIR}/generated/vestrol/ and compiled into it:
#  - every message catalog resources/<name>.msg becomes <name>_msg.h and .cpp,
#    one initialiser <name>_msg_<identifier> per message;
#  - the icons resources/icons/*.ico become iconos_comun.h and .cpp, and the
#    icons of a module kept in resources/icons/<module>/ become
#    iconos_<module>.h and .cpp.
# The shared catalogs and icons are exported; a module's own are internal to
# the library. The generator is a host program (tools/vstrecursos.cpp), built
# with the host's compiler, also when cross-building.
# Included from the top CMakeLists.txt before the library target: it appends
# the generated sources to VESTROL_SOURCES.

set(VST_RECURSOS_DIR ${CMAKE_SOURCE_DIR}/resources)
set(VST_RECURSOS_GEN ${CMAKE_BINARY_DIR}/generated)
set(VST_CATALOGOS_EXPORTADOS botones entorno)

if(CMAKE_CROSSCOMPILING)
  find_program(VST_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
else()
  set(VST_HOST_CXX ${CMAKE_CXX_COMPILER})
endif()
set(VST_RECURSOS_TOOL ${CMAKE_BINARY_DIR}/host/vstrecursos)
if(CMAKE_HOST_WIN32)
  string(APPEND VST_RECURSOS_TOOL ".exe")
endif()
add_custom_command(OUTPUT ${VST_RECURSOS_TOOL}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${VST_HOST_CXX} -std=c++17 -O1 -Wall -Wextra -o ${VST_RECURSOS_TOOL} ${CMAKE_SOURCE_DIR}/tools/vstrecursos.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/vstrecursos.cpp
  COMMENT "Building the host tool vstrecursos"
  VERBATIM)

file(MAKE_DIRECTORY ${VST_RECURSOS_GEN}/vestrol)
include_directories(${VST_RECURSOS_GEN})
set(VST_RECURSOS_CABECERAS_EXPORTADAS)

file(GLOB VST_CATALOGOS CONFIGURE_DEPENDS ${VST_RECURSOS_DIR}/*.msg)
foreach(catalogo ${VST_CATALOGOS})
  get_filename_component(base ${catalogo} NAME_WE)
  set(h ${VST_RECURSOS_GEN}/vestrol/${base}_msg.h)
  set(cpp ${VST_RECURSOS_GEN}/vestrol/${base}_msg.cpp)
  set(opciones)
  if(base IN_LIST VST_CATALOGOS_EXPORTADOS)
    set(opciones --exporta)
    list(APPEND VST_RECURSOS_CABECERAS_EXPORTADAS ${h})
  endif()
  add_custom_command(OUTPUT ${h} ${cpp}
    COMMAND ${VST_RECURSOS_TOOL} msg ${catalogo} ${h} ${cpp} ${opciones}
    DEPENDS ${VST_RECURSOS_TOOL} ${catalogo}
    COMMENT "Generating the messages of ${base}.msg"
    VERBATIM)
  list(APPEND VESTROL_SOURCES ${cpp})
endforeach()

# vst_recursos_iconos(<set> <EXPORTA|INTERNO> <files...>)
function(vst_recursos_iconos conjunto alcance)
  set(h ${VST_RECURSOS_GEN}/vestrol/iconos_${conjunto}.h)
  set(cpp ${VST_RECURSOS_GEN}/vestrol/iconos_${conjunto}.cpp)
  set(opciones)
  if(alcance STREQUAL "EXPORTA")
    set(opciones --exporta)
    set(VST_RECURSOS_CABECERAS_EXPORTADAS ${VST_RECURSOS_CABECERAS_EXPORTADAS} ${h} PARENT_SCOPE)
  endif()
  add_custom_command(OUTPUT ${h} ${cpp}
    COMMAND ${VST_RECURSOS_TOOL} iconos ${conjunto} ${h} ${cpp} ${opciones} ${ARGN}
    DEPENDS ${VST_RECURSOS_TOOL} ${ARGN}
    COMMENT "Embedding the icons of the set ${conjunto}"
    VERBATIM)
  set(VESTROL_SOURCES ${VESTROL_SOURCES} ${cpp} PARENT_SCOPE)
endfunction()

file(GLOB VST_ICONOS_COMUNES CONFIGURE_DEPENDS ${VST_RECURSOS_DIR}/icons/*.ico)
if(VST_ICONOS_COMUNES)
  vst_recursos_iconos(comun EXPORTA ${VST_ICONOS_COMUNES})
endif()
file(GLOB VST_CARPETAS_ICONOS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${VST_RECURSOS_DIR}/icons/*)
foreach(carpeta ${VST_CARPETAS_ICONOS})
  if(IS_DIRECTORY ${carpeta})
    get_filename_component(modulo ${carpeta} NAME)
    file(GLOB iconos CONFIGURE_DEPENDS ${carpeta}/*.ico)
    if(iconos)
      vst_recursos_iconos(${modulo} INTERNO ${iconos})
    endif()
  endif()
endforeach()

# The generated headers of the exported functions are installed with the
# public ones; their names are written down for the install test.
install(FILES ${VST_RECURSOS_CABECERAS_EXPORTADAS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vestrol)
set(VST_RECURSOS_NOMBRES_EXPORTADOS)
foreach(h ${VST_RECURSOS_CABECERAS_EXPORTADAS})
  get_filename_component(nombre ${h} NAME)
  list(APPEND VST_RECURSOS_NOMBRES_EXPORTADOS ${nombre})
endforeach()
file(WRITE ${VST_RECURSOS_GEN}/cabeceras_exportadas.txt "${VST_RECURSOS_NOMBRES_EXPORTADOS}")

# The icon drawer, run by hand when a picture changes (resources/README.md).
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(vst_dibuja_iconos EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/dibuja_iconos.cpp)
endif()
