/* Panel-session hooks: what the core, the dialogs, the lists, the trees and
 * the text fields call so that every dialog of the library writes its own
 * section of a panel session (a start mark 1, a '9' and an event record per
 * event, an end mark 0xAF) while recording, and reads it back while
 * replaying. Each hook does nothing unless a panel session is recorded or
 * replayed. */
#ifndef VESTROL_SESPANEL_H
#define VESTROL_SESPANEL_H

#include <vestrol/vstbase.h>
#include <companions/escal.h>

UB_BEGIN_C

typedef struct Columna_t Columna_t;
typedef struct EditText_t EditText_t;
typedef struct Menu_t Menu_t;
typedef struct tree_t tree_t;
typedef struct sespanel_t sespanel_t;

/* Mark of a dialog's end in the stream. */
#define SESPANEL_MARCA_FIN 0xAF

/* Adds the recording receivers to a new component while a panel session runs. */
VESTROL_API void sespanel_instala_receptores_componente(Componente_t *comp);
/* Records a key event in the stream of its dialog while a panel session
 * records; nothing otherwise. */
VESTROL_API void sespanel_graba_evento_tecla(const EventoTecla_t *evt);

/* Receivers of the constructors: a list's double click, a column's title, a
 * text field's changes, a tree's expansions, a dialog's window events and its
 * Ctrl+G screen dump. */
VESTROL_API void sespanel_instala_receptor_doble_click(Lista_t *lista);
VESTROL_API void sespanel_instala_receptor_titulo_columna(Columna_t *columna);
VESTROL_API void sespanel_instala_receptor_cambio_edittext(EditText_t *edit);
VESTROL_API void sespanel_instala_receptor_apertura_arbol(tree_t *tree);
VESTROL_API void sespanel_instala_receptores_dialogo(Dialogo_t *dialogo);

/* A text field's text set by program, recorded before the field validates
 * and stores it. */
VESTROL_API void sespanel_graba_accion_texto(Componente_t *comp, const wchar_t *texto);

/* The dialog's open: its holder, the start mark written or checked. A replay
 * whose mark does not match ends the session (the dialog goes on natively). */
VESTROL_API void sespanel_comienza_dialogo(Dialogo_t *dialogo);
/* CIERTO when a panel session runs the loop of this modal dialog (the native
 * layer then shows its window without a loop of its own). */
VESTROL_API UBBOOL sespanel_dirige_bucle(const Dialogo_t *dialogo);
/* Called at the end of every open: the loop of a modal dialog while a panel
 * session runs, native message steps while recording, replay steps while
 * replaying. When the session ends inside the loop, the dialog goes on with
 * native message steps until it closes. */
VESTROL_API void sespanel_bucle_dialogo(Dialogo_t *dialogo);
/* The dialog's close, with the address of its holder field: the end mark
 * while recording. */
VESTROL_API void sespanel_termina_dialogo(sespanel_t **sesion);
/* A remote demonstration's hand-over while recording: the hand-over record
 * on the dialog's component, then this copy replays. */
VESTROL_API void sespanel_toma_control(Dialogo_t *dialogo);
/* CIERTO while a panel session is replayed and SESION_INVISIBLE is set. */
VESTROL_API UBBOOL sespanel_sesion_invisible(void);

/* The host shows comp (a drawing area or a graphic button) with another
 * scale: while recording, the scale change is recorded in comp's dialog (the
 * record keeps a copy of the scale). Replay hands the scale read back to the
 * component's view, which takes what it needs during the call. */
VESTROL_API void sespanel_cambiaEscala(Componente_t *comp, const escal_t *escala);

/* Menu activity inside a dialog, from the native layer: the pointer over a
 * submenu is recorded while recording; while replaying one event record is
 * replayed (any other code is left for the dialog's loop). */
VESTROL_API void sespanel_procesa_evento_menu(Dialogo_t *dialogo, Menu_t *menu);

UB_END_C

#endif
