# Installs an already built tree (cmake --install builds nothing) into a fresh
# prefix inside the build folder, checks what was installed, then builds the C
# host in consumer/ against it three times: with a plain compiler line, through
# find_package(vestrol) and through the pkg-config files. Each build runs when
# the target can run here.
#
# Every run has a folder of its own, directly under the build folder (the
# emulator script takes the folder above a program's as the build folder whose
# Wine prefix it uses), so parallel or simultaneous runs never share files.
cmake_minimum_required(VERSION 3.25)

foreach(v BUILD_DIR SOURCE_DIR CONSUMER_DIR GENERATOR C_COMPILER VERSION BINDIR LIBDIR INCLUDEDIR)
  if("${${v}}" STREQUAL "")
    message(FATAL_ERROR "install test: ${v} not given")
  endif()
endforeach()

function(vst_run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install test: ${what} failed (${rc}); files kept in ${work}\n${out}\n${err}")
  endif()
  set(vst_run_output "${out}" PARENT_SCOPE)
endfunction()

# A fresh folder for this run.
while(TRUE)
  string(RANDOM LENGTH 12 ALPHABET "0123456789abcdefghijklmnopqrstuvwxyz" suffix)
  set(work "${BUILD_DIR}/install-test-${suffix}")
  if(NOT EXISTS "${work}")
    break()
  endif()
endwhile()
set(prefix "${work}/prefix")
file(MAKE_DIRECTORY "${work}")

vst_run("cmake --install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

# ---- What was installed: exactly the libraries, headers and package files.
set(expected
  ${LIBDIR}/cmake/vestrol/vestrolConfig.cmake
  ${LIBDIR}/cmake/vestrol/vestrolConfigVersion.cmake
  ${LIBDIR}/cmake/vestrol/vestrolTargets.cmake
  ${LIBDIR}/pkgconfig/vestrol.pc
  ${LIBDIR}/pkgconfig/vestrol-headless.pc)
foreach(group_dir vestrol=include/vestrol companions=platform/companions/include/companions
                  headless=native/headless/include/headless)
  string(REPLACE "=" ";" group_dir "${group_dir}")
  list(GET group_dir 0 group)
  list(GET group_dir 1 dir)
  file(GLOB headers RELATIVE "${SOURCE_DIR}/${dir}" "${SOURCE_DIR}/${dir}/*.h")
  foreach(h ${headers})
    list(APPEND expected ${INCLUDEDIR}/${group}/${h})
  endforeach()
endforeach()
# The headers generated from the shared message catalogs and icons.
file(READ "${BUILD_DIR}/generated/cabeceras_exportadas.txt" generadas)
foreach(h ${generadas})
  list(APPEND expected ${INCLUDEDIR}/vestrol/${h})
endforeach()
if(TARGET_WINDOWS)
  foreach(lib vestrol ubcomp vstheadless)
    list(APPEND expected ${BINDIR}/${lib}.dll ${LIBDIR}/lib${lib}.dll.a)
  endforeach()
  # The import library of the Microsoft toolchain.
  list(APPEND expected ${LIBDIR}/vestrol.lib)
else()
  foreach(lib vestrol ubcomp vstheadless vstwin32)
    list(APPEND expected ${LIBDIR}/lib${lib}.so)
  endforeach()
endif()
file(GLOB_RECURSE installed RELATIVE "${prefix}" LIST_DIRECTORIES false "${prefix}/*")
# The per-configuration part of the exported targets is named after the build type.
list(FILTER installed EXCLUDE REGEX "^${LIBDIR}/cmake/vestrol/vestrolTargets-[a-z]+\\.cmake$")
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
if(missing OR unexpected)
  list(JOIN missing "\n  " missing)
  list(JOIN unexpected "\n  " unexpected)
  message(FATAL_ERROR "install test: wrong installed layout\nmissing:\n  ${missing}\nunexpected:\n  ${unexpected}")
endif()
if(NOT TARGET_WINDOWS)
  # The installed libraries find each other beside themselves, never in the build tree.
  foreach(lib vestrol ubcomp vstheadless vstwin32)
    file(READ_ELF "${prefix}/${LIBDIR}/lib${lib}.so" RPATH rpath RUNPATH runpath)
    if(NOT "${rpath}${runpath}" STREQUAL "$ORIGIN")
      message(FATAL_ERROR "install test: lib${lib}.so has the search path '${rpath}${runpath}', expected '$ORIGIN'")
    endif()
  endforeach()
endif()

# ---- Running a host: its private configuration and temporary folders.
set(can_run TRUE)
if(TARGET_WINDOWS)
  if(EMULATOR STREQUAL "")
    set(can_run FALSE)
  endif()
  set(host_dir "Z:${work}")
else()
  set(host_dir "${work}")
endif()
set(ENV{VESTROL_CONFIG_DIR} "${host_dir}/config")
set(ENV{VESTROL_TEMP_DIR} "${host_dir}/temp")
set(ENV{VESTROL_PRODUCT_DIR} "${host_dir}/config")

function(vst_run_host what exe)
  if(NOT can_run)
    return()
  endif()
  vst_run("${what}" ${EMULATOR} "${exe}")
  if(NOT vst_run_output MATCHES "vestrol consumer: ok")
    message(FATAL_ERROR "install test: ${what} printed no success line:\n${vst_run_output}")
  endif()
endfunction()

if(TARGET_WINDOWS)
  set(exe_suffix .exe)
else()
  set(exe_suffix "")
endif()

# ---- A plain compiler line: the headers' folder and the libraries by name.
set(plain_exe "${work}/vestrol_consumer_plain${exe_suffix}")
set(plain_libs -lvstheadless -lvestrol -lubcomp)
if(NOT TARGET_WINDOWS)
  list(APPEND plain_libs -lvstwin32 "-Wl,-rpath,${prefix}/${LIBDIR}" ${SANITIZE_LINK})
endif()
vst_run("building the host with a plain compiler line"
  ${C_COMPILER} -std=c11 -Wall -Wextra -Werror "${CONSUMER_DIR}/main.c" -o "${plain_exe}"
  "-I${prefix}/${INCLUDEDIR}" "-L${prefix}/${LIBDIR}" ${plain_libs})
if(TARGET_WINDOWS)
  # The DLLs go beside the program.
  foreach(lib vestrol ubcomp vstheadless)
    file(COPY "${prefix}/${BINDIR}/${lib}.dll" DESTINATION "${work}")
  endforeach()
endif()
vst_run_host("running the host built with a plain compiler line" "${plain_exe}")

# ---- Through the CMake package.
set(configure_args -S "${CONSUMER_DIR}" -B "${work}/build" -G "${GENERATOR}"
  "-DCMAKE_PREFIX_PATH=${prefix}"
  "-DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${work}"
  "-DVESTROL_EXPECTED_VERSION=${VERSION}")
if(MAKE_PROGRAM)
  list(APPEND configure_args "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
if(TOOLCHAIN_FILE)
  list(APPEND configure_args "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
else()
  list(APPEND configure_args "-DCMAKE_C_COMPILER=${C_COMPILER}")
endif()
vst_run("configuring the host with find_package" ${CMAKE_COMMAND} ${configure_args})
vst_run("building the host" ${CMAKE_COMMAND} --build "${work}/build")
vst_run_host("running the host built with find_package" "${work}/vestrol_consumer${exe_suffix}")

# ---- Through pkg-config.
if(PKG_CONFIG STREQUAL "")
  message(FATAL_ERROR "install test: pkg-config not found (install the pkgconf package)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${prefix}/${LIBDIR}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
foreach(pc vestrol vestrol-headless)
  vst_run("pkg-config --modversion ${pc}" ${PKG_CONFIG} --modversion ${pc})
  string(STRIP "${vst_run_output}" pc_version)
  if(NOT pc_version STREQUAL VERSION)
    message(FATAL_ERROR "install test: ${pc}.pc gives version '${pc_version}', expected '${VERSION}'")
  endif()
endforeach()
vst_run("pkg-config --cflags --libs" ${PKG_CONFIG} --cflags --libs vestrol-headless)
separate_arguments(pc_flags UNIX_COMMAND "${vst_run_output}")
set(pc_exe "${work}/vestrol_consumer_pc${exe_suffix}")
vst_run("building the host with the pkg-config flags"
  ${C_COMPILER} -std=c11 -Wall -Wextra -Werror "${CONSUMER_DIR}/main.c" -o "${pc_exe}" ${pc_flags})
if(NOT TARGET_WINDOWS)
  # pkg-config gives no run-time search path: the host finds the libraries as a user sets it.
  set(ENV{LD_LIBRARY_PATH} "${prefix}/${LIBDIR}")
endif()
vst_run_host("running the host built with pkg-config" "${pc_exe}")

file(REMOVE_RECURSE "${work}")
