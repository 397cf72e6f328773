/* Files dropped from the system's file manager on a component of the main
 * dialog. The host registers the component with its own functions; when the
 * component is first opened, its dialog is registered once per process with
 * the native layer (regdrop.h), which then asks whether a point is acceptable
 * and hands over the dropped files. */
#ifndef VESTROL_DROPFILES_H
#define VESTROL_DROPFILES_H

#include <vestrol/vstbase.h>
#include <companions/arr.h>

UB_BEGIN_C

/* Whether the dropped files are valid. */
typedef UBBOOL (*dropfiles_sonValidosDropFiles_t)(const ArrCadenaU *ficheros, void *dato);
/* Whether a drop at the screen point is accepted (asked with no files). */
typedef UBBOOL (*dropfiles_seAceptaDropFiles_t)(const ArrCadenaU *ficheros, ublong x, ublong y, void *dato);
/* Processes the files dropped at the screen point. */
typedef void (*dropfiles_procesaDropFiles_t)(const ArrCadenaU *ficheros, ublong x, ublong y, void *dato);
typedef void (*dropfiles_destruyeDato_t)(void **dato);

/* comp (with its descendants) accepts dropped files; the three host functions
 * are required, destruyeDato may be NULL (dato is then the host's). The
 * handler lives with the component; registering the component again
 * replaces it. */
VESTROL_API void dropfiles_nousar_estableceDestinoDeDropFiles(Componente_t *comp, void *dato,
                                                              dropfiles_sonValidosDropFiles_t funcion_sonValidosDropFiles,
                                                              dropfiles_seAceptaDropFiles_t funcion_seAceptaDropFiles,
                                                              dropfiles_procesaDropFiles_t funcion_procesaDropFiles,
                                                              dropfiles_destruyeDato_t destruyeDato);

UB_END_C

#endif
