// Services of the file companion shared by the other families of this library
// (serialisation, memory files, mutexes, configuration paths). Not exported.
#pragma once

#include <companions/ubbase.h>

#include <cstdio>
#include <string>

// A path in the form the platform's file API takes.
#ifdef _WIN32
typedef std::wstring ubixio_ruta_t;
#define UBIXIO_SEPARADOR L'\\'
#else
typedef std::string ubixio_ruta_t;
#define UBIXIO_SEPARADOR '/'
#endif

// Wide path to the platform's form (UTF-8 on Linux).
ubixio_ruta_t ubixio_interno_ruta_nativa(const wchar_t *ruta);
// And back to a new wide text (widestr_destruye).
wchar_t *ubixio_interno_ruta_a_wide(const ubixio_ruta_t &ruta);

// Whether the path names an existing directory.
bool ubixio_interno_existe_directorio(const ubixio_ruta_t &ruta);
// Creates the directory and its missing parents; the ones created get modo
// (ignored on Windows). Whether it exists afterwards.
bool ubixio_interno_crea_directorios(const ubixio_ruta_t &ruta, unsigned modo);

// Safe write of ruta: a new temporary file in the same folder, opened for
// binary writing. NULL when it cannot be made. The file is finished by
// ubixio_interno_termina (or lc_fclose), which renames it over ruta. Before
// making it, removes the temporary files of ruta that processes killed during
// a safe write left behind (those of no running process).
FILE *ubixio_interno_abre_escritura_segura(const wchar_t *ruta, const char *lugar, int linea);
// Closes *fichero (flushing its data to the disk when al_final or when it is a
// safe write) and clears it. A safe write is renamed over its target when
// every step worked, otherwise removed. Whether everything worked.
bool ubixio_interno_termina(FILE **fichero, bool al_final);
// Closes a safe write without renaming it and removes the temporary file.
void ubixio_interno_abandona(FILE **fichero);

// A resource made while trapped reads are on (a serialisation handle) that the
// trapped cleanup releases with libera if it is still registered then.
// Nothing is registered outside trapped reads.
void ubixio_interno_registra_recurso(void *recurso, void (*libera)(void *recurso));
void ubixio_interno_olvida_recurso(void *recurso);
