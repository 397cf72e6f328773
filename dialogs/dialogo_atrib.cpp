/* Dialog attributes: each setter changes the record and, while the dialog's
 * window exists, tells the native layer through the dialog table; without a
 * window the change waits in the record and the native layer reads it when it
 * builds the window. Styles the window is created with can only be set before
 * it exists (an internal error afterwards).
 *
 * The process-wide country text and default icon are plain variables of the
 * interface thread. */
#define VST_LUGAR DIALOGO_LUGAR
#include "dialogs/dialogo_int.h"
#include "core/vstassert.h"
#include "core/vestrol_int.h"
#include "core/compimpl_int.h"
#include "menus/rbnbarratit.h"
#include "menus/menu_int.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispbord.h>
#include <vestrol/imagen.h>
#include <vestrol/listarcp.h>
#include <vestrol/panel.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/rcpvent.h>
#include <vestrol/vestrol_aspecto.h>
#include <vestrol/vestrol_textos.h>
#include <vestrol/evtvent.h>
#include <vestrol/gestayud.h>
#include <vestrol/handle.h>
#include <vestrol/toolkit.h>
#include <vestrol/arbmenu.h>
#include <vestrol/botones_msg.h>
#include <vestrol/dialogo_msg.h>
#include <vestrol/iconos_comun.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/tbboton.h>
#include <vestrol/toolbar.h>
#include <companions/msidioma.h>
#include <companions/ubatexit.h>
#include <companions/ubenv.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
// POSIX leaves this declaration to the program. posix_spawnp receives it below, so the opener
// inherits the whole environment of this process.
extern char **environ;
#endif

// Owned here and NULL while there is no country text. It is read when a title is composed, so a
// change shows only in titles set afterwards.
static wchar_t *s_pais_corvel = NULL;
// Kept as the pointer given, without a copy. i_completa_iconos reads it for each dialog it
// completes, so the image must stay valid as long as dialogs can still be built.
static Imagen_t *s_icono_defecto = NULL;

// Gives the dialog's component after checking both pointers. Some functions call it for the checks
// alone and drop the result.
static Componente_t *i_comp(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(dialogo->comp);
    return dialogo->comp;
}

/* ---------------------------------------------------------------------------
 * Position, size and window state
 * ------------------------------------------------------------------------- */

void dialogo_setCoordenadas(Dialogo_t *dialogo, ublong x, ublong y)
{
    i_comp(dialogo);
    // The record takes the position whether or not there is a window, so a window built later
    // starts from the last one given.
    dialogo->coordenadaXInicial = x;
    dialogo->coordenadaYInicial = y;
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL) {
        vst_assert_no_null(impl->mover);
        impl->mover(dialogo, x, y);
    }
}

void dialogo_setDimensionesIniciales(Dialogo_t *dialogo, ublong ancho, ublong alto)
{
    vst_assert_no_null(dialogo);
    // UB_LONG_MAX in both fields stands for "no size given": dialogo_abreMaximizado tests for it
    // and dialogo_setRedimensionable writes it back for a fixed-size dialog.
    dialogo->anchoInicial = ancho;
    dialogo->altoInicial = alto;
}

void dialogo_setCoordenadasIniciales_ObteniendolasAlFinalizar(Dialogo_t *dialogo, ublong *coordenada_x,
                                                              ublong *coordenada_y)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(coordenada_x);
    vst_assert_no_null(coordenada_y);
    // The addresses stay in the record, so the caller's variables must live as long as the dialog
    // uses them.
    dialogo->coordenadaX = coordenada_x;
    dialogo->coordenadaY = coordenada_y;
    // The variables are also read right now as the starting position, so they must hold valid
    // coordinates before the call.
    dialogo->coordenadaXInicial = *coordenada_x;
    dialogo->coordenadaYInicial = *coordenada_y;
}

void dialogo_getDimensiones(const Dialogo_t *dialogo, ublong *x, ublong *y, ubulong *ancho, ubulong *alto)
{
    // Answers from the component's record without asking the native layer. A caller passes NULL
    // for each value it does not want.
    const Componente_t *comp = i_comp(dialogo);
    if (x != NULL)
        *x = comp->x;
    if (y != NULL)
        *y = comp->y;
    if (ancho != NULL)
        *ancho = comp->ancho;
    if (alto != NULL)
        *alto = comp->alto;
}

void dialogo_abreMaximizado(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // An initial size given earlier wins: with 800 by 600 in the record the request is ignored.
    // The test needs both fields unset, so a single given dimension is enough to keep the dialog
    // from opening maximized.
    if (dialogo->anchoInicial == UB_LONG_MAX && dialogo->altoInicial == UB_LONG_MAX)
        dialogo->estadoVentana = 1;
}

void dialogo_abreMinimizado(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // Unlike the maximized case this ignores the initial size, and it replaces a maximized state
    // noted before.
    dialogo->estadoVentana = 2;
}

void dialogo_anotaMaximizado(Dialogo_t *dialogo, UBBOOL maximizado)
{
    vst_assert_no_null(dialogo);
    vst_assert(maximizado == CIERTO || maximizado == FALSO);
    // Only notes the state and makes no native call. FALSO writes 0, so it also clears a minimized
    // state (2), not just a maximized one (1).
    dialogo->estadoVentana = maximizado == CIERTO ? 1 : 0;
}

UBBOOL dialogo_estaMaximizado(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // Reads the noted state, not the window. A minimized dialog (2) answers FALSO.
    return dialogo->estadoVentana == 1 ? CIERTO : FALSO;
}

void dialogo_maximizaDialogo(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // The noted state is not written here; dialogo_anotaMaximizado is the function that does it.
    // Without a window the request has no effect.
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->maximiza(dialogo, CIERTO);
}

void dialogo_minimizaDialogo(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // A dialog with a real parent must have been marked iconizable before it can be minimized. One
    // without a parent, or whose parent is ficticio, needs no mark.
    if (dialogo->dialogoPadre != NULL)
        vst_assert(dialogo->dialogoPadre->ficticio == CIERTO || dialogo->iconizable == CIERTO);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->minimiza(dialogo, CIERTO);
}

void dialogo_restauraDialogo(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    // Restoring uses the same table entry as minimizing, with FALSO as the direction.
    if (impl != NULL)
        impl->minimiza(dialogo, FALSO);
}

void dialogo_restaura_en_coordenada_dada(Dialogo_t *dialogo, ublong x, ublong y, UBBOOL flag)
{
    vst_assert_no_null(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->restauraEnCoordenada(dialogo, x, y, flag);
}

void dialogo_setIconizable(Dialogo_t *dialogo, UBBOOL iconizable)
{
    vst_assert_no_null(dialogo);
    dialogo->iconizable = iconizable;
}

UBBOOL dialogo_estaIconizado(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // A dialog that cannot be iconized answers without touching the native layer, so for it the
    // question is valid even before the window exists.
    if (dialogo->iconizable == FALSO)
        return FALSO;
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    // For an iconizable dialog the window must already exist; asking earlier is an internal error.
    vst_assert_no_null(impl);
    // Any non-zero native answer becomes exactly CIERTO, since callers compare against that value.
    return impl->estaIconizado(dialogo) == FALSO ? FALSO : CIERTO;
}

void dialogo_setRedimensionable(Dialogo_t *dialogo, UBBOOL redimensionable)
{
    vst_assert(i_comp(dialogo)->creado == FALSO);
    dialogo->redimensionable = redimensionable;
    if (redimensionable == CIERTO) {
        // Only these two kinds get their position back through dialogo_recuperaPosicion; the other
        // kinds just change the flag.
        if (dialogo->tipo_dialogo == DIALOGO_TIPO_NORMAL || dialogo->tipo_dialogo == DIALOGO_TIPO_TOOLTIP)
            dialogo_recuperaPosicion(dialogo);
    } else {
        // A fixed-size dialog drops any initial size in the record. A size meant for it must
        // therefore be set after this call: 400 by 300 set before is lost, set afterwards it
        // stays.
        dialogo->anchoInicial = UB_LONG_MAX;
        dialogo->altoInicial = UB_LONG_MAX;
    }
}

void dialogo_setPuedeSobrepasarTamanoMaximo(Dialogo_t *dialogo, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    dialogo->puedeSobrepasarTamanoMaximo = valor;
}

void dialogo_tamanyoMinimoIncluyeTitulo(Dialogo_t *dialogo, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    dialogo->tamanyoMinimoIncluyeTitulo = valor;
}

/* ---------------------------------------------------------------------------
 * Window styles
 * ------------------------------------------------------------------------- */

static void i_sin_ventana(const Dialogo_t *dialogo)
{
    // Looks for the native table and not at comp->creado, which is what dialogo_setRedimensionable
    // and dialogo_setBarraTituloFina check.
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    vst_assert(impl == NULL);
}

void dialogo_setBarraTitulo(Dialogo_t *dialogo, UBBOOL con)
{
    vst_assert_no_null(dialogo);
    i_sin_ventana(dialogo);
    // The title bar also counts for the side help bar: in mode 1, i_quiere_barra_ayudas gives a
    // normal or tooltip dialog the bar only when this is CIERTO.
    dialogo->conBarraTitulo = con;
}

void dialogo_setBarraTituloFina(Dialogo_t *dialogo)
{
    vst_assert(i_comp(dialogo)->creado == FALSO);
    dialogo->barraTituloFina = CIERTO;
}

void dialogo_setConBordeFino(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    i_sin_ventana(dialogo);
    // The border styles share this one field, 1 for thin and 0 for none, so the last call before
    // the window is built decides.
    dialogo->tipoBorde = 1;
}

void dialogo_sinBorde(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    i_sin_ventana(dialogo);
    dialogo->tipoBorde = 0;
}

void dialogo_setSiempreVisible(Dialogo_t *dialogo, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    dialogo->siempreVisible = valor;
}

void dialogo_setEscapeCancela(Dialogo_t *dialogo, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    vst_assert(valor == CIERTO || valor == FALSO);
    dialogo->escapeCancela = valor;
}

UBBOOL dialogo_getEscapeCancela(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->escapeCancela;
}

void dialogo_setPermiteCerrarConAspa(Dialogo_t *dialogo, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    vst_assert(valor == CIERTO || valor == FALSO);
    dialogo->permiteCerrarConAspa = valor;
}

/* ---------------------------------------------------------------------------
 * Applied at once when the window exists
 * ------------------------------------------------------------------------- */

void dialogo_set_allways_on_top(Dialogo_t *dialogo, UBBOOL valor)
{
    vst_assert_no_null(dialogo);
    // An unchanged value ends here, which spares the native layer a needless call.
    if (valor == dialogo->siempreEncima)
        return;
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl == NULL)
        return;
    impl->setSiempreEncima(dialogo, valor);
    dialogo->siempreEncima = valor;
}

void dialogo_set_transparencia(Dialogo_t *dialogo, ubulong valor)
{
    vst_assert_no_null(dialogo);
    dialogo->transparencia = valor;
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->setTransparencia(dialogo, valor);
}

void dialogo_activaDialogoEx(Dialogo_t *dialogo, UBBOOL flag)
{
    vst_assert_no_null(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL)
        impl->activa(dialogo, flag);
}

void dialogo_activaDialogo(Dialogo_t *dialogo)
{
    dialogo_activaDialogoEx(dialogo, CIERTO);
}

void dialogo_flash_hasta_tomar_foco(Dialogo_t *dialogo)
{
    i_comp(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    if (impl != NULL) {
        vst_assert_no_null(impl->flash_window);
        impl->flash_window(dialogo);
    }
}

void dialogo_setActivo(Dialogo_t *dialogo, UBBOOL activo)
{
    vst_assert_no_null(dialogo);
    // A ficticio dialog ignores activation changes and, to match, dialogo_estaActivo reports it as
    // active whatever its component says.
    if (dialogo->ficticio == CIERTO)
        return;
    comp_setActivo(i_comp(dialogo), activo);
}

UBBOOL dialogo_estaActivo(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    if (dialogo->ficticio == CIERTO)
        return CIERTO;
    return comp_estaActivo(i_comp(dialogo));
}

void dialogo_redibuja(Dialogo_t *dialogo)
{
    Componente_t *comp = i_comp(dialogo);
    // The ribbon title bar is redrawn by its own call, ahead of the component, and only in dialogs
    // that have one.
    if (dialogo->barraTituloRibbon != NULL)
        barratit_ribbon_redibuja(dialogo->barraTituloRibbon);
    comp_dibuja(comp);
}

UBBOOL dialogo_procesa_mensaje(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    // Without a window there is no native side to process anything, so the answer is FALSO and not
    // an error.
    if (impl == NULL)
        return FALSO;
    return impl->procesaMensaje(dialogo) == FALSO ? FALSO : CIERTO;
}

void dialogo_dibuja_ayuda_para_dialogos_antiguos(void *handle, UBBOOL a, UBBOOL b)
{
    // The caller has a bare native handle and no Dialogo_t, so the table cannot come from
    // dialogo_getImpl. It is taken from the toolkit's implementation registered for the dialog
    // component type.
    compimpl_t *compimpl = tk_dameImplComponente(IT_DIALOGO);
    vst_assert_no_null(compimpl);
    dialogoimpl_t *impl = (dialogoimpl_t *)compimpl_getDatos(compimpl);
    vst_assert_no_null(impl);
    vst_assert_no_null(impl->dibujaAyudaDialogosAntiguos);
    impl->dibujaAyudaDialogosAntiguos(handle, a, b);
}

/* The document goes to the program associated with it as one argument of an
 * argument vector, never inside a command line a shell would read, so no
 * character of the path can run anything else. On Linux the desktop's opener
 * (xdg-open, found on PATH) gets it; on Windows the shell's open verb, owned
 * by the dialog's window. FALSO when the opener could not be started. */
static UBBOOL i_abre_documento(Dialogo_t *dialogo, const wchar_t *ruta)
{
    vst_assert_no_null(dialogo);
    vst_assert_no_null(ruta);
#ifdef _WIN32
    // The function is looked up at run time, so this type must match the real signature of
    // ShellExecuteW, WINAPI convention included; a mismatch would corrupt the call without any
    // compiler error.
    typedef HINSTANCE(WINAPI * abre_t)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (shell == NULL)
        return FALSO;
    abre_t abre = (abre_t)(void *)GetProcAddress(shell, "ShellExecuteW");
    UBBOOL abierto = FALSO;
    if (abre != NULL) {
        HWND ventana = (HWND)dialogo_obtenerHandleDeVentana(dialogo);
        // ShellExecuteW returns a number dressed as an HINSTANCE: above 32 means success, 32 or
        // less is an error code. Comparing with NULL would take most failures for success.
        abierto = (INT_PTR)abre(ventana, L"open", ruta, NULL, NULL, SW_SHOWNORMAL) > 32 ? CIERTO : FALSO;
    }
    // Must come after the call, because the function pointer is only good while the library stays
    // loaded. It balances the LoadLibraryA above.
    FreeLibrary(shell);
    return abierto;
#else
    // The argument vector holds narrow strings, so the path is converted to UTF-8. This copy
    // belongs to this function.
    char *ruta8 = utunicode_UNICODE_a_UTF8(ruta);
    // A writable array and not a literal, because the elements of argv are of type char * and not
    // const.
    char programa[] = "xdg-open";
    char *argv[] = { programa, ruta8, NULL };
    pid_t pid;
    int res = posix_spawnp(&pid, programa, NULL, NULL, argv, environ);
    // The child has its own copy of the arguments once posix_spawnp returns, so the path can go on
    // success and on failure alike.
    ubixstr_destruye(&ruta8);
    // posix_spawnp reports failure through its return value and not through errno. On failure
    // there is no child, so waitpid must not be reached.
    if (res != 0)
        return FALSO;
    /* The opener hands the document on and ends; waiting leaves no zombie. */
    int estado = 0;
    // A signal may interrupt the wait, which is then repeated. The calling thread stays blocked
    // until the opener ends. If waitpid fails for another reason, estado keeps its 0, which reads
    // as a normal exit with code 0.
    while (waitpid(pid, &estado, 0) == -1 && errno == EINTR) {
    }
    // An opener that started but ended with a non-zero code, or was killed by a signal, also gives
    // FALSO.
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? CIERTO : FALSO;
#endif
}

UBBOOL dialogo_abre_documento_con_programa_asociado_u(Dialogo_t *dialogo, const wchar_t *ruta)
{
    return i_abre_documento(dialogo, ruta);
}

UBBOOL dialogo_abre_documento_con_programa_asociado(Dialogo_t *dialogo, const char *ruta)
{
    vst_assert_no_null(ruta);
    // The wide copy lives only for the call, since i_abre_documento keeps no pointer to the path.
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(ruta);
    UBBOOL abierto = i_abre_documento(dialogo, ancho);
    widestr_destruye(&ancho);
    return abierto;
}

/* ---------------------------------------------------------------------------
 * Title
 *
 * A title loses its access-key markers: a single "&" goes and "&&", the
 * escaped ampersand, stays as one "&". With a country text the title shows
 * it after two blanks, in brackets.
 * ------------------------------------------------------------------------- */

static wchar_t *i_compone_titulo(const wchar_t *titulo)
{
    // Returns a new string that the caller must free. A NULL title is treated as an empty one.
    std::wstring limpio;
    if (titulo != NULL) {
        for (const wchar_t *p = titulo; *p != L'\0'; p++) {
            if (*p != L'&')
                limpio.push_back(*p);
            else if (p[1] == L'&') {
                // The pair is consumed as a unit, hence the extra step of p. "&Abrir && cerrar"
                // becomes "Abrir & cerrar", and "A&&&B" becomes "A&B": the first two give one
                // ampersand and the third is a marker. A lone "&" at the end is dropped, as p[1]
                // is then the terminator.
                limpio.push_back(L'&');
                p++;
            }
        }
    }
    // The country text is appended as it stands, so its own ampersands are not removed. The title
    // "Datos" with the country text "Chile" gives "Datos  [Chile]".
    if (s_pais_corvel != NULL)
        return copiaforu_nousar_formatea(L"%ls  [%ls]", limpio.c_str(), s_pais_corvel);
    return widestr_copia(limpio.c_str());
}

void dialogo_setTitulo_u(Dialogo_t *dialogo, const wchar_t *titulo)
{
    Componente_t *comp = i_comp(dialogo);
    wchar_t *compuesto = i_compone_titulo(titulo);
    comp_setTexto_u(comp, compuesto);
    // The ribbon bar holds its own title, so it gets the same composed text; otherwise the two
    // would differ.
    if (dialogo->barraTituloRibbon != NULL)
        barratit_ribbon_setTitulo_u(dialogo->barraTituloRibbon, compuesto);
    widestr_destruye(&compuesto);
}

void dialogo_setTitulo(Dialogo_t *dialogo, const char *titulo)
{
    // NULL is replaced by an empty text, so the conversion is always given a string.
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(titulo != NULL ? titulo : "");
    dialogo_setTitulo_u(dialogo, ancho);
    widestr_destruye(&ancho);
}

static void i_libera_pais(void)
{
    // Runs both at each change of the country text and at exit. The pointer must end up NULL after
    // the release, because i_compone_titulo tests it to decide whether to add the brackets.
    if (s_pais_corvel != NULL)
        widestr_destruye(&s_pais_corvel);
}

void dialogo_set_pais_corvel(const char *texto)
{
    // The exit function is registered once, with the first non-empty text. Without this flag each
    // change would add one more entry to the exit list.
    static bool registrado = false;
    // The old text goes first in all cases, so NULL or an empty string simply removes the country
    // from later titles.
    i_libera_pais();
    if (texto == NULL || texto[0] == '\0')
        return;
    s_pais_corvel = unicode_convierte_ANSI_a_UNICODE(texto);
    if (!registrado) {
        registrado = true;
        nousar_atexit_anade(i_libera_pais, __FILE__, __LINE__);
    }
}

/* ---------------------------------------------------------------------------
 * Icons, menu and content
 * ------------------------------------------------------------------------- */

/* The icon of one size from an image: the image of that size of a
 * multi-size icon, or a copy of the image itself when it holds no such size
 * (an image without icon file bytes), so that no given icon is lost. */
static Imagen_t *i_icono(const Imagen_t *imagen, UBBOOL grande)
{
    // The result belongs to the caller, separate from the given image, which can then be destroyed
    // on its own.
    Imagen_t *icono = grande == CIERTO ? imagen_extraer_icono_grande(imagen) : imagen_extraer_icono_pequenyo(imagen);
    return icono != NULL ? icono : imagen_copia(imagen);
}

void dialogo_setIcono(Dialogo_t *dialogo, Imagen_t *imagen)
{
    Componente_t *comp = i_comp(dialogo);
    Imagen_t *icono16 = NULL, *icono32 = NULL;
    // This function takes over the image: it is destroyed at the end, so the caller must not use
    // it afterwards. Both sizes are made from it first.
    if (imagen != NULL) {
        icono16 = i_icono(imagen, FALSO);
        icono32 = i_icono(imagen, CIERTO);
    } else
        dialogo->usarIconoAplicacion = FALSO;
    imagen_destruye_opcional(&dialogo->icono16);
    imagen_destruye_opcional(&dialogo->icono32);
    dialogo->icono16 = icono16;
    dialogo->icono32 = icono32;
    // The native layer is given the whole image, not the two sizes, so this must happen before the
    // image is destroyed below.
    if (comp->creado == CIERTO)
        compimpl_setIcono(comp->impl, comp, dialogo, imagen);
    imagen_destruye_opcional(&imagen);
}

void dialogo_set_icono_defecto(Imagen_t *imagen)
{
    s_icono_defecto = imagen;
}

Imagen_t *dialogo_get_icono_defecto(void)
{
    return s_icono_defecto;
}

/* Building, step 4: a dialog without icons that may use the application's
 * takes the default icon when the application has none. */
static void i_completa_iconos(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // One icon of either size is enough to leave the dialog as it is; the missing size is not
    // filled in.
    if (dialogo->usarIconoAplicacion == FALSO || dialogo->icono16 != NULL || dialogo->icono32 != NULL)
        return;
    void *pequenyo = NULL, *grande = NULL;
    toolkit_getIconoDeAplicacionSiExiste(&pequenyo, &grande);
    // If the application has an icon of either size the dialog's fields stay NULL; the default is
    // used only when it has neither.
    if (pequenyo != NULL || grande != NULL || s_icono_defecto == NULL)
        return;
    // The dialog gets its own images, so dialogo_setIcono can later destroy them without touching
    // the shared default.
    dialogo->icono16 = i_icono(s_icono_defecto, FALSO);
    dialogo->icono32 = i_icono(s_icono_defecto, CIERTO);
}

/* A menu bar's place in the border layout: the first empty place from the
 * menus' first index on, or right after the last child. */
static void i_coloca_menu(Componente_t *comp, Componente_t *compMenu)
{
    const ubulong primero = 9;
    ubulong num = comp_getNumHijos(comp);
    // With 6 children the loop does not run and the place is 9. With 12 children and index 10
    // empty it is 10; with 12 and none empty from 9 on, it is 12. The places below 9 are never
    // used, even when empty.
    ubulong indice = num > primero ? num : primero;
    for (ubulong i = primero; i < num; i++)
        if (comp_getHijo(comp, i) == NULL) {
            indice = i;
            break;
        }
    comp_setHijo(comp, compMenu, indice);
}

void dialogo_setMenu(Dialogo_t *dialogo, ArbolMenu_t *arbmenu)
{
    Componente_t *comp = i_comp(dialogo);
    vst_assert_no_null(arbmenu);
    Menu_t *menu = NULL;
    // Each menu tree has at most one Menu_t per dialog, found by comparing pointers. Going back to
    // an earlier tree reuses its menu and does not add another child to the dialog.
    for (ubulong i = 0; i < arr_NumElemsPuntero(dialogo->menusCreados); i++) {
        Menu_t *creado = arr_GetPunteroConTipo(dialogo->menusCreados, i, Menu_t);
        if (menu_getArbolMenu(creado) == arbmenu) {
            menu = creado;
            break;
        }
    }
    if (menu == NULL) {
        menu = menu_crea_desde_arbmenu(arbmenu);
        // Both steps happen only on creation. A menu that stops being the active one stays in this
        // list and keeps its place among the children.
        arr_AppendPuntero(dialogo->menusCreados, menu);
        i_coloca_menu(comp, menu_getComp(menu));
    }
    // A submenu attached to the active menu must be detached while menuActivo still names its
    // owner, so this comes before the switch. It also happens when the same menu is set again.
    if (dialogo->menuActivo != NULL && dialogo->menuHijoActivo != NULL) {
        menu_quita_hijo(dialogo->menuActivo, dialogo->menuHijoActivo);
        dialogo->menuHijoActivo = NULL;
    }
    if (dialogo->menuActivo != menu) {
        dialogo->menuActivo = menu;
        // Before creation only the record changes. Setting the menu that is already active makes
        // no native call.
        if (comp->creado == CIERTO) {
            dialogoimpl_t *impl = dialogo_getImpl(dialogo);
            vst_assert_no_null(impl);
            vst_assert_no_null(impl->setMenu);
            impl->setMenu(dialogo, menu);
        }
    }
}

void *dialogo_get_menu_activo(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->menuActivo;
}

void dialogo_setPanel(Dialogo_t *dialogo, Panel_t *panel)
{
    Componente_t *comp = i_comp(dialogo);
    vst_assert_no_null(panel);
    Componente_t *compPanel = panel_getComp(panel);
    // Here -1 marks a panel without a background of its own, and it takes the theme's colour. A
    // panel that already has a colour keeps it.
    if (compPanel->colorFondo == -1)
        comp_setColorFondo(compPanel, pnpaleta_color_rgbe_tema_fondo_paneles_o_no_definido_si_por_defecto());
    // The content goes in the centre of the border layout; the right side is where
    // i_construye_barra_ayudas puts the help bar.
    dispborde_setEnBorde(comp, compPanel, BORDE_CENTRO);
}

/* ---------------------------------------------------------------------------
 * Help
 * ------------------------------------------------------------------------- */

void dialogo_set_mostrar_barra_ayudas_lateral(Dialogo_t *dialogo, ubulong modo)
{
    vst_assert_no_null(dialogo);
    // The modes are read by i_quiere_barra_ayudas: 0 refuses the bar, 1 decides by the kind of
    // dialog and 2 asks for it. The bar still appears only if there is help to show.
    vst_assert(modo <= 2);
    dialogo->mostrarBarraAyudasLateral = modo;
}

void dialogo_set_en_vertical_barra_ayudas_lateral(Dialogo_t *dialogo, UBBOOL vertical)
{
    vst_assert_no_null(dialogo);
    dialogo->barraAyudasEnVertical = vertical;
}

UBBOOL dialogo_es_sistema_operativo_debe_poner_barra_ayudas_lateral(void)
{
#ifdef _WIN32
    /* Every x86-64 Windows the library runs on (Wine included) is Vista or later. */
    return CIERTO;
#else
    // Outside Windows the presence of this environment variable turns the bar on, whatever its
    // value.
    return env_esta_definido("COMO_VISTA");
#endif
}

/* Some component of the tree, children first, has help of its own and is of
 * a kind that can carry it. */
static UBBOOL i_hay_componente_con_ayuda(const Componente_t *comp)
{
    ubulong num = comp->hijos != NULL ? arr_NumElemsPuntero(comp->hijos) : 0;
    for (ubulong i = 0; i < num; i++) {
        const Componente_t *hijo = (const Componente_t *)arr_GetPuntero(comp->hijos, i);
        // Places may be empty, as in the border layout, so NULL children are skipped. The search
        // stops at the first component with help.
        if (hijo != NULL && i_hay_componente_con_ayuda(hijo) == CIERTO)
            return CIERTO;
    }
    // Help set on these kinds themselves does not count, but their children have already been
    // searched above, so a button inside a group still does.
    if (comp->tipo == IT_BOTONGRUPO || comp->tipo == IT_RADIOGRUPO || comp->tipo == IT_MENU)
        return FALSO;
    // An empty help text counts as none; the component's help manager is then asked.
    if (comp->ayuda != NULL && comp->ayuda[0] != L'\0')
        return CIERTO;
    return comp->gestionAyuda != NULL ? gestayud_hayAyudaParticular(comp->gestionAyuda) : FALSO;
}

void dialogo_hay_ayuda(const Dialogo_t *dialogo, UBBOOL *manual, UBBOOL *elementos)
{
    Componente_t *comp = i_comp(dialogo);
    // Each answer can be left out by passing NULL. This one only looks through the window's
    // receptors, while the next may walk the whole component tree.
    if (manual != NULL)
        *manual = listarcp_hayReceptorTipo(dialogo->receptoresVentana, rcpvent_esReceptorAyuda, ReceptorVentana_t);
    if (elementos != NULL)
        *elementos = i_hay_componente_con_ayuda(comp);
}

void dialogo_notifica_manual(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // Sends the help event without asking for the native table, whereas dialogo_notifica_ayuda
    // requires it.
    dialogo_lanzaEventoVentana(dialogo, EVTVENT_AYUDA, FALSO, FALSO, NULL);
}

void dialogo_notifica_ayuda(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogoimpl_t *impl = dialogo_getImpl(dialogo);
    // The window must exist here. Callers that may run earlier have to test for it first, as
    // i_pide_ayuda_elementos does.
    vst_assert_no_null(impl);
    impl->notificaAyuda(dialogo);
}

/* Action of the "ayuda" option: help on the elements of the dialog it fired
 * in, when some element has help. Fired by program in a dialog whose window
 * is not built it asks for nothing: the help mode lives in the window. */
static void i_pide_ayuda_elementos(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    // The dialog comes from the event and not from dato, so the action is not tied to the dialog
    // for which the option was made.
    Dialogo_t *dialogo = dialogo_getDialogoAccion(evt);
    if (dialogo_getImpl(dialogo) == NULL)
        return;
    UBBOOL elementos = FALSO;
    dialogo_hay_ayuda(dialogo, NULL, &elementos);
    if (elementos == CIERTO)
        dialogo_notifica_ayuda(dialogo);
}

ArbolMenu_t *dialogo_crea_boton_ayuda_interrogacion(void)
{
    wchar_t *texto = nousar_original_u(botones_msg_ayuda);
    wchar_t *tooltip = nousar_msglocal_original_u(dialogo_msg_ayuda_elementos);
    Imagen_t *icono = imagen_nousar_carga_recurso(recurso_interrog, FALSO, VST_LUGAR, "interrog");
    ReceptorAccion_t *receptor = rcpaccion_creaConDato(i_pide_ayuda_elementos, NULL);
    ArbolMenu_t *opcion = arbmenu_creaOpcionConVisibilidad_u("ayuda", texto, receptor, NULL, NULL, icono, tooltip,
                                                             FALSO, NULL, NULL);
    // Only the two texts are released here; the icon and the receptor go with the option.
    widestr_destruye(&texto);
    widestr_destruye(&tooltip);
    return opcion;
}

void dialogo_capturaRaton(Dialogo_t *dialogo, UBBOOL capturaPorAyuda)
{
    vst_assert_no_null(dialogo);
    vst_assert(capturaPorAyuda == CIERTO || capturaPorAyuda == FALSO);
    // Only the flag is kept here, for dialogo_capturado to return; no native call is made.
    dialogo->capturaPorAyuda = capturaPorAyuda;
}

UBBOOL dialogo_capturado(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    vst_assert(dialogo->capturaPorAyuda == CIERTO || dialogo->capturaPorAyuda == FALSO);
    return dialogo->capturaPorAyuda;
}

/* Whether the dialog wants the side help bar, before looking at its help. */
static UBBOOL i_quiere_barra_ayudas(const Dialogo_t *dialogo)
{
    // This test comes before the mode, so a ribbon dialog gets no side bar even with mode 2.
    if (dialogo->aspectoRibbon == CIERTO)
        return FALSO;
    const Dialogo_t *padre = dialogo->dialogoPadre;
    // Under a ficticio parent the bar needs a real outside window, that is, a parent handle with a
    // native window behind it. Mode 2 skips this condition.
    if (padre != NULL && padre->ficticio == CIERTO && dialogo->mostrarBarraAyudasLateral != 2) {
        const handleVentana *ajena = padre->handlePadre;
        if (ajena == NULL || handle_getHwnd(ajena) == NULL)
            return FALSO;
    }
    switch (dialogo->mostrarBarraAyudasLateral) {
    case 0:
        return FALSO;
    case 2:
        return CIERTO;
    case 1:
        switch (dialogo->tipo_dialogo) {
        case DIALOGO_TIPO_NORMAL:
        case DIALOGO_TIPO_TOOLTIP:
            // In mode 1 a dialog of these kinds gets the bar only together with a title bar.
            return dialogo->conBarraTitulo;
        case DIALOGO_TIPO_MDI:
        case DIALOGO_TIPO_SUBDIALOGO:
        case DIALOGO_TIPO_DESPLEGABLE:
            return FALSO;
        default:
            vst_default_error();
        }
    default:
        // No return follows, so the function relies on vst_default_error not coming back.
        vst_default_error();
    }
}

/* Actions of the side help bar's buttons. */
static void i_boton_ayuda_manual(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    dialogo_notifica_manual(dialogo_getDialogoAccion(evt));
}

static void i_boton_ayuda_elementos(EventoAccion_t *evt, void *dato)
{
    (void)dato;
    // The button is created only when the build found components with help, so the search of
    // i_pide_ayuda_elementos is not repeated here.
    dialogo_notifica_ayuda(dialogo_getDialogoAccion(evt));
}

/* A help button without caption: a built-in image and a tooltip of the catalog. */
static void i_anade_boton_ayuda(Componente_t *barra, const char *id, func_recursoImagen_t imagen,
                                const char *nombre_imagen, void (*mensaje)(msglocal_t *),
                                rcpaccion_accionRealizada_t accion)
{
    // The tooltip is freed here once the button is made; the icon and the receptor are handed over
    // with it.
    wchar_t *tooltip = nousar_msglocal_original_u(mensaje);
    Imagen_t *icono = imagen_nousar_carga_recurso(imagen, FALSO, VST_LUGAR, nombre_imagen);
    Componente_t *boton = tbboton_creaEx_u(id, icono, NULL, tooltip, rcpaccion_creaConDato(accion, NULL), FALSO);
    widestr_destruye(&tooltip);
    toolbar_anadeBoton(barra, boton);
}

/* Building, step 3: the side help bar at the right of the dialog. */
static void i_construye_barra_ayudas(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // The tests go from cheap to costly: the search of the component tree comes last, and only for
    // a dialog that wants the bar and has room for it.
    if (dialogo_es_sistema_operativo_debe_poner_barra_ayudas_lateral() == FALSO)
        return;
    if (i_quiere_barra_ayudas(dialogo) == FALSO)
        return;
    // Something already at the right is left in place. This also keeps a second pass from adding a
    // second bar.
    if (dispborde_getEnBorde(i_comp(dialogo), BORDE_DERECHA) != NULL)
        return;
    UBBOOL manual = FALSO, elementos = FALSO;
    // Sees only the receptors and components present now, so help added after this step does not
    // bring up a button.
    dialogo_hay_ayuda(dialogo, &manual, &elementos);
    if (manual == FALSO && elementos == FALSO)
        return;
    Componente_t *barra = toolbar_crea("help");
    UBBOOL vertical = dialogo->barraAyudasEnVertical;
    toolbar_setVertical(barra, vertical);
    // The manual's button comes first and the one for the elements second; each appears only if
    // its kind of help was found, so the bar has one or two buttons.
    if (manual == CIERTO)
        i_anade_boton_ayuda(barra, "help1", recurso_libroab, "libroab", dialogo_msg_ayuda_dialogo,
                            i_boton_ayuda_manual);
    if (elementos == CIERTO)
        i_anade_boton_ayuda(barra, "help2", recurso_interrog, "interrog", dialogo_msg_ayuda_elementos,
                            i_boton_ayuda_elementos);
    Panel_t *panel = panel_crea("help");
    panel_alinearPegado(panel, ALINEAR_ARRIBA);
    panel_alinearPegado(panel, ALINEAR_COLUMNAS_REPARTIDAS);
    panel_setMargenVertical(panel, 3, vertical == CIERTO ? 3 : 0);
    panel_set_fondo_con_gradiente_de_toolbar(panel);
    panel_anade(panel, barra);
    dispborde_setEnBorde(i_comp(dialogo), panel_getComp(panel), BORDE_DERECHA);
}

/* ---------------------------------------------------------------------------
 * Ribbon title-bar hooks
 * ------------------------------------------------------------------------- */

UBBOOL dialogo_con_aspecto_ribbon(const Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    return dialogo->aspectoRibbon;
}

UBBOOL dialogo_set_con_aspecto_anclable_en_dock(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    // The dockable look includes the ribbon look, and with it the refusal of the side help bar in
    // i_quiere_barra_ayudas.
    dialogo->aspectoRibbon = CIERTO;
    dialogo->aspectoAnclableEnDock = CIERTO;
    return CIERTO;
}

void dialogo_set_no_mostrar_titulo_en_barra_titulo_ribbon(Dialogo_t *dialogo)
{
    vst_assert_no_null(dialogo);
    dialogo->mostrarTituloEnBarraRibbon = FALSO;
}

void dialogo_append_panel_ribbon(Dialogo_t *dialogo, void *a, void *b, void *c)
{
    vst_assert_no_null(dialogo);
    // The ribbon bar is passed on as it is, NULL included, here and in the three functions below.
    // dialogo_setTitulo_u and dialogo_redibuja do test it first.
    barratit_ribbon_append_panel(dialogo->barraTituloRibbon, a, b, c);
}

void dialogo_muestra_capa_ribbon(Dialogo_t *dialogo, ubulong capa)
{
    vst_assert_no_null(dialogo);
    barratit_ribbon_muestra_capa(dialogo->barraTituloRibbon, capa);
}

void dialogo_set_panel_comun_opcional_arriba_derecha_ribbon(Dialogo_t *dialogo, Panel_t *panel)
{
    vst_assert_no_null(dialogo);
    barratit_ribbon_set_panel_comun_opcional_arriba_derecha(dialogo->barraTituloRibbon, panel);
}

void dialogo_set_panel_header_opcional_ribbon(Dialogo_t *dialogo, Panel_t *panel)
{
    vst_assert_no_null(dialogo);
    barratit_ribbon_set_panel_header_opcional(dialogo->barraTituloRibbon, panel);
}

void dialogo_set_callback_gestion_movimiento_barra_titulo(Dialogo_t *dialogo, callback_t *moviendo,
                                                          callback_t *soltado, callback_t *dobleClick)
{
    vst_assert_no_null(dialogo);
    // A NULL argument leaves its place untouched, so the callbacks can be given in separate calls.
    // Each place can be filled once: a second callback for the same one is an internal error. The
    // pointers are stored as given.
    if (moviendo != NULL) {
        vst_assert(dialogo->callback_moviendo_barra_titulo_ribbon == NULL);
        dialogo->callback_moviendo_barra_titulo_ribbon = moviendo;
    }
    if (soltado != NULL) {
        vst_assert(dialogo->callback_soltado_barra_titulo_ribbon == NULL);
        dialogo->callback_soltado_barra_titulo_ribbon = soltado;
    }
    if (dobleClick != NULL) {
        vst_assert(dialogo->callback_doble_click_barra_titulo_ribbon == NULL);
        dialogo->callback_doble_click_barra_titulo_ribbon = dobleClick;
    }
}

namespace {
// The constructor of this object runs during static initialization, before main, so the hooks are
// in place before any dialog is built from there. It must not depend on static objects of other
// source files, whose order of construction is not fixed.
const struct i_instala_t {
    i_instala_t()
    {
        // Zeroed first, so a hook that is not assigned below reaches the installer as NULL.
        dialogo_ganchos_t ganchos = {};
        ganchos.compone_titulo = i_compone_titulo;
        ganchos.anade_barra_ayudas = i_construye_barra_ayudas;
        ganchos.completa_iconos = i_completa_iconos;
        // The table is a local variable that ends with the constructor, so the installer has to
        // copy its contents and not keep its address.
        dialogo_instala_ganchos(&ganchos);
    }
} i_instala;
} // namespace
