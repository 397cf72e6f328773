// Option dialogs over the headless modal loop: what each builder puts in the
// row, what each launcher answers, the restore buttons over controls with
// default values, and the save-as-default box.
#include "toolkit/vst_test_toolkit.h"
#include "dialogs/dialogo_int.h"

#include <headless/headless.h>
#include <headless/headless_dialogo.h>
#include <vestrol/check.h>
#include <vestrol/dialogo.h>
#include <vestrol/dlgokcan.h>
#include <vestrol/edittext.h>
#include <vestrol/panel.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/toolkit.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/msidioma.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vsttest::busca;

std::wstring w(const wchar_t *texto)
{
    // A std::wstring cannot be built from a null pointer. The visible marker also makes a missing
    // text fail the comparison, where an empty string might pass for a real caption.
    return texto != nullptr ? texto : L"<NULL>";
}

// A caption as shown, without the access key's mark.
std::wstring sin_tecla(const wchar_t *texto)
{
    std::wstring s = w(texto);
    s.erase(std::remove(s.begin(), s.end(), L'&'), s.end());
    return s;
}

bool empieza(const wchar_t *texto, const wchar_t *prefijo)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // null text has no prefix and gives false.
    return texto != nullptr && std::wstring(texto).rfind(prefijo, 0) == 0;
}

// Steps of the scripted user, run by the modal loop in order.
class Guion {
public:
    void anade(std::function<void(Dialogo_t *)> paso)
    {
        // The queue keeps the address of the stored step, so the container must not move its
        // elements. A deque leaves references valid on push_back; a vector could reallocate and
        // leave earlier queued addresses dangling. For the same reason the Guion has to outlive
        // the modal loop.
        pasos_.push_back(std::move(paso));
        // The queue takes a plain function and a datum. This lambda captures nothing, so it
        // converts to a function pointer, and it calls the std::function that it receives as
        // datum.
        headless_dialogo_encola_funcion(
            [](Dialogo_t *d, void *p) { (*static_cast<std::function<void(Dialogo_t *)> *>(p))(d); }, &pasos_.back());
    }
    void pulsa(const char *id)
    {
        // The button is looked up when the step runs, not when it is scripted, since with the
        // launchers the dialog does not exist yet at that moment. The id is captured as a pointer
        // and must stay valid until then, as string literals do.
        anade([id](Dialogo_t *d) {
            Componente_t *boton = busca(d, id);
            ASSERT_NE(boton, nullptr) << id;
            comp_hacerClick(boton, nullptr, CIERTO);
        });
    }

private:
    std::deque<std::function<void(Dialogo_t *)>> pasos_;
};

// The host's options: a box and a text field with default values ("on" and
// L"instalado") and program values, and a box without a manager.
struct Opciones {
    // The controls made by panel() receive the addresses of these fields, so the object must
    // outlive the dialog that shows them.
    unsigned short marca = FALSO;
    UBBOOL marcaPrograma = FALSO;
    wchar_t *texto = nullptr;
    wchar_t *textoPrograma = nullptr;
    unsigned short libre = FALSO;

    // The texts are copied to the heap because acceptance may replace what these pointers hold;
    // the destructor frees whatever is there at the end.
    Opciones(const wchar_t *textoInicial, const wchar_t *programa)
        : texto(widestr_copia(textoInicial)), textoPrograma(widestr_copia(programa))
    {
    }
    ~Opciones()
    {
        widestr_destruye(&texto);
        widestr_destruye(&textoPrograma);
    }
    // A copy would free the same two strings a second time, and the controls would go on pointing
    // at the first object.
    Opciones(const Opciones &) = delete;
    Opciones &operator=(const Opciones &) = delete;

    Panel_t *panel()
    {
        Panel_t *p = panel_crea("host");
        // The stored default (marked, L"instalado") differs from the starting values the tests use
        // for the text and mostly for the box, so a restore can be told from an untouched control.
        panel_anade(p, nousar_check_creaConValorDefecto_u("opcion", L"Opción", &marca, CIERTO, &marcaPrograma));
        panel_anade(p, nousar_edittext_creaConValorDefecto_u("nombre", &texto, L"instalado", &textoPrograma, 10));
        // Created without a default value, so restores pass it by. Tests use it to show that
        // unmanaged controls keep the user's edit, and anade_contador gives it a manager of its
        // own.
        panel_anade(p, nousar_check_crea_u("libre", L"Libre", &libre));
        return p;
    }
};

// The state of the controls as the user sees it.
struct Vista {
    UBBOOL marca;
    std::wstring texto;
    UBBOOL libre;
    // The tests compare whole vectors of views, which needs this equality; the stream operator
    // below makes a mismatch readable.
    bool operator==(const Vista &o) const { return marca == o.marca && texto == o.texto && libre == o.libre; }
};

Vista vista(Dialogo_t *d)
{
    // Reads the controls and not the host's variables, so edits that have not been accepted are
    // visible here.
    return {comp_estaMarcado(busca(d, "opcion")), w(comp_getTexto_u(busca(d, "nombre"))),
            comp_estaMarcado(busca(d, "libre"))};
}

std::ostream &operator<<(std::ostream &os, const Vista &v)
{
    // A narrow stream has no readable output for a wide string, so the text goes through the test
    // library's own printer.
    return os << "{" << v.marca << ", " << testing::PrintToString(v.texto) << ", " << v.libre << "}";
}

// The user's edits: the managed box marked, the text changed, the free box marked.
void edita(Dialogo_t *d)
{
    // Each edit differs from the starting view {FALSO, L"usuario", FALSO}, and the text also
    // differs from the stored L"instalado", so the text alone tells apart the states initial,
    // edited and restored.
    comp_setMarcado(busca(d, "opcion"), CIERTO);
    edittext_setTextoConAviso_u(busca(d, "nombre"), L"tecleado", FALSO);
    comp_setMarcado(busca(d, "libre"), CIERTO);
}

// A caller's receiver that records what the controls show when it runs.
struct Receptor {
    // One entry per run, in order: an empty vector proves that the receiver never ran, and a
    // second entry would reveal a double call.
    std::vector<Vista> vistas;
    static void accion(EventoAccion_t *evt, void *dato)
    {
        (*static_cast<Receptor **>(dato))->vistas.push_back(vista(dialogo_getDialogoAccion(evt)));
    }
    // The receiver owns its datum: a block of the memory companion.
    ReceptorAccion_t *crea()
    {
        // The receiver releases its datum, and this object lives on a test's stack, so the datum
        // is a small heap block holding only a pointer back here. That is why accion dereferences
        // twice. The object must still exist whenever the receiver can run.
        Receptor **dato = static_cast<Receptor **>(ubixspy_nousar_malloc(sizeof(Receptor *)));
        *dato = this;
        return rcpaccion_creaConDato(accion, dato);
    }
};

// The dialogs run under a dummy main dialog without a window, as in a host
// with an older interface: such a parent keeps the side help bar away (shown
// on Windows for help texts, it comes with the toolbars, not built yet).
Dialogo_t *g_padre = nullptr;

class DlgOkCanOpcionesTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and TearDown undoes these steps in reverse: the dummy
        // parent goes first, then the language is put back, then the base is torn down.
        VstTestToolkit::SetUp();
        idioma_ = msidioma_idioma_actual();
        // The tests compare captions and help texts literally in Spanish, so the language is fixed
        // here and the previous one restored afterwards; otherwise the result would depend on what
        // ran before.
        msidioma_establece_idioma(0);
        g_padre = dialogo_creaDialogoFicticioPrincipal();
    }
    void TearDown() override
    {
        dialogo_destruyeDialogoFicticio(&g_padre);
        msidioma_establece_idioma(idioma_);
        VstTestToolkit::TearDown();
    }
    ubulong idioma_ = 0;
};

// ---- Builders ---------------------------------------------------------------------

TEST_F(DlgOkCanOpcionesTest, EachBuilderPutsItsRestorePanelAndBoxInTheRow)
{
    // One row per builder. The lambdas capture nothing so that they fit a plain function pointer,
    // and they reach the parent dialog through the global g_padre.
    struct Caso {
        const char *nombre;
        Dialogo_t *(*crea)(Panel_t *panel, Receptor *rcp);
        bool conReceptor;
        const char *extra;
        std::vector<std::string> botones; // left to right
        const wchar_t *caja;              // caption of the box, or none
        const wchar_t *ayudaCaja;         // the beginning of its help
        UBBOOL redimensionable;
    };
    const wchar_t *DEFECTO = L"Grabar como opciones por defecto";
    const wchar_t *AYUDA_DEFECTO = L"Graba todas las opciones de este cuadro de diálogo como valores por defecto";
    const wchar_t *USUARIO = L"Grabar como opciones de usuario";
    const wchar_t *AYUDA_USUARIO = L"Graba todas las opciones de este cuadro de diálogo como valores de usuario";
    // The box's caption follows the family: default options or user options. The installation
    // button joins the user row only when the caller supplies a receiver; with null the row keeps
    // just the user-values button. The last builder has the restore button but no box.
    const Caso casos[] = {
        {"creaDialogoOpciones",
         [](Panel_t *p, Receptor *) { return dlgokcan_creaDialogoOpciones("d", g_padre, "D", p); }, false,
         "restauraDefector", {"RestauraDefecto"}, DEFECTO, AYUDA_DEFECTO, FALSO},
        {"creaDialogoOpciones_u resizable",
         [](Panel_t *p, Receptor *) { return dlgokcan_creaDialogoOpciones_u("d", g_padre, L"D", p, CIERTO); },
         false, "restauraDefector", {"RestauraDefecto"}, DEFECTO, AYUDA_DEFECTO, CIERTO},
        {"creaDialogoOpciones_u fixed",
         [](Panel_t *p, Receptor *) { return dlgokcan_creaDialogoOpciones_u("d", g_padre, L"D", p, FALSO); },
         false, "restauraDefector", {"RestauraDefecto"}, DEFECTO, AYUDA_DEFECTO, FALSO},
        {"creaDialogoOpcionesUsuario",
         [](Panel_t *p, Receptor *) { return dlgokcan_creaDialogoOpcionesUsuario("d", g_padre, "D", p); },
         false, "restauraValUsr", {"RestauraValoresUsuario"}, USUARIO, AYUDA_USUARIO, FALSO},
        {"creaDialogoOpcionesUsuario_u",
         [](Panel_t *p, Receptor *) { return dlgokcan_creaDialogoOpcionesUsuario_u("d", g_padre, L"D", p); },
         false, "restauraValUsr", {"RestauraValoresUsuario"}, USUARIO, AYUDA_USUARIO, FALSO},
        {"creaDialogoOpcionesUsuarioYValoresInstalacion",
         [](Panel_t *p, Receptor *r) {
             return dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion("d", g_padre, "D", p, r->crea());
         },
         true, "restauraValUsr", {"RestauraValoresUsuario", "RestauraDefecto"}, USUARIO, AYUDA_USUARIO, FALSO},
        {"creaDialogoOpcionesUsuarioYValoresInstalacion_u",
         [](Panel_t *p, Receptor *r) {
             return dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u("d", g_padre, L"D", p, r->crea());
         },
         true, "restauraValUsr", {"RestauraValoresUsuario", "RestauraDefecto"}, USUARIO, AYUDA_USUARIO, FALSO},
        {"creaDialogoOpcionesUsuarioYValoresInstalacion_u without receiver",
         [](Panel_t *p, Receptor *) {
             return dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u("d", g_padre, L"D", p, nullptr);
         },
         false, "restauraValUsr", {"RestauraValoresUsuario"}, USUARIO, AYUDA_USUARIO, FALSO},
        {"creaDialogoValoresDefecto: the button, no box",
         [](Panel_t *p, Receptor *) { return dlgokcan_creaDialogoValoresDefecto("d", g_padre, "D", p); },
         false, "restauraDefector", {"RestauraDefecto"}, nullptr, nullptr, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Opciones o(L"usuario", L"usuario");
        Receptor receptor;
        // Cases that declare no receiver get null, so a builder lambda cannot use one unnoticed.
        Dialogo_t *dialogo = c.crea(o.panel(), c.conReceptor ? &receptor : nullptr);
        ASSERT_NE(dialogo, nullptr);
        // Lays the dialog out without entering the modal loop, so its controls can be inspected
        // directly and no scripted user is needed.
        dialogo_construir_oculto_redisponiendo(dialogo);
        EXPECT_EQ(dialogo->redimensionable, c.redimensionable);
        EXPECT_EQ(dialogo->escapeCancela, CIERTO);
        EXPECT_NE(busca(dialogo, "okcan_ok"), nullptr);
        EXPECT_NE(busca(dialogo, "okcan_can"), nullptr);
        Componente_t *extra = busca(dialogo, c.extra);
        ASSERT_NE(extra, nullptr);
        std::vector<std::string> orden; // the box lays its children out left to right
        for (ubulong i = 0; i < comp_getNumHijos(extra); i++) {
            Componente_t *boton = comp_getHijo(extra, i);
            if (boton == nullptr)
                continue;
            // An unknown button is recorded as "?" instead of being skipped, so the comparison of
            // the whole order fails and shows its position.
            std::string id = comp_idUnico_igual(boton, "RestauraDefecto") == CIERTO ? "RestauraDefecto"
                             : comp_idUnico_igual(boton, "RestauraValoresUsuario") == CIERTO ? "RestauraValoresUsuario"
                                                                                            : "?";
            orden.push_back(id);
            // Only the presence of an access key is required, not a particular letter, so the
            // caption is compared afterwards with the mark removed.
            EXPECT_NE(w(comp_getTexto_u(boton)).find(L'&'), std::wstring::npos) << id << " has an access key";
            if (id == "RestauraDefecto") {
                EXPECT_EQ(sin_tecla(comp_getTexto_u(boton)), L"Valores de instalación");
                EXPECT_TRUE(empieza(boton->ayuda, L"Permite recuperar los valores iniciales para todos los campos"));
            } else {
                EXPECT_EQ(sin_tecla(comp_getTexto_u(boton)), L"Valores de usuario");
                EXPECT_TRUE(empieza(boton->ayuda, L"Permite recuperar los valores almacenados en la configuración"));
            }
        }
        EXPECT_EQ(orden, c.botones);
        Componente_t *caja = busca(dialogo, "dlgokcan_chkGrbOpciones");
        // Presence is compared first, and the details are checked only when the box is both there
        // and expected, so a missing or surplus box gives a failure and not a null access.
        EXPECT_EQ(caja != nullptr, c.caja != nullptr);
        if (caja != nullptr && c.caja != nullptr) {
            EXPECT_EQ(w(comp_getTexto_u(caja)), c.caja);
            EXPECT_TRUE(empieza(caja->ayuda, c.ayudaCaja));
            EXPECT_EQ(comp_estaMarcado(caja), FALSO);
        }
        dialogo_destruye(&dialogo);
        EXPECT_EQ(toolkit_esReloj(), FALSO);
    }
}

// ---- Launchers --------------------------------------------------------------------

enum class Devuelve { Aceptado, Cambios, Nada };

// Each launcher is run along three roads, since one alone could not tell what its answer means:
// accepting without changes separates "accepted" from "changed", and cancelling after edits shows
// that edits alone do not count.
TEST_F(DlgOkCanOpcionesTest, LaunchersBuildTheirRowAndAnswerTheirFlag)
{
    struct Caso {
        const char *nombre;
        UBBOOL (*lanza)(Panel_t *panel, UBBOOL *grabar, Receptor *rcp);
        const char *extra; // or none
        bool caja;
        // Aceptado answers CIERTO on OK even if nothing changed, Cambios only on OK after a
        // change, and Nada marks a launcher without a result.
        Devuelve devuelve;
    };
    const Caso casos[] = {
        {"lanzaDialogoOpciones",
         [](Panel_t *p, UBBOOL *, Receptor *) { return dlgokcan_lanzaDialogoOpciones("d", g_padre, "D", p); },
         "restauraDefector", true, Devuelve::Cambios},
        {"lanzaDialogoOpciones_u",
         [](Panel_t *p, UBBOOL *, Receptor *) {
             return dlgokcan_lanzaDialogoOpciones_u("d", g_padre, L"D", p);
         },
         "restauraDefector", true, Devuelve::Cambios},
        {"lanzaDialogoOpcionesAceptado",
         [](Panel_t *p, UBBOOL *, Receptor *) {
             return dlgokcan_lanzaDialogoOpcionesAceptado("d", g_padre, "D", p);
         },
         "restauraDefector", true, Devuelve::Aceptado},
        {"lanzaDialogoOpcionesAceptado_u",
         [](Panel_t *p, UBBOOL *, Receptor *) {
             return dlgokcan_lanzaDialogoOpcionesAceptado_u("d", g_padre, L"D", p, CIERTO);
         },
         "restauraDefector", true, Devuelve::Aceptado},
        {"lanzaDialogoAceptadoOpciones_ex_u",
         [](Panel_t *p, UBBOOL *g, Receptor *) {
             return dlgokcan_lanzaDialogoAceptadoOpciones_ex_u("d", g_padre, L"D", p, g);
         },
         "restauraDefector", true, Devuelve::Aceptado},
        {"lanzaDialogoAceptadoConGrabarDefectoEx",
         [](Panel_t *p, UBBOOL *g, Receptor *r) {
             return dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx("d", g_padre, "D", p, g, r->crea());
         },
         "restauraDefector", true, Devuelve::Aceptado},
        {"lanzaDialogoAceptadoConGrabarDefectoEx_u",
         [](Panel_t *p, UBBOOL *g, Receptor *r) {
             return dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx_u("d", g_padre, L"D", p, g, r->crea());
         },
         "restauraDefector", true, Devuelve::Aceptado},
        {"lanzaDialogoAceptadoEx_u",
         [](Panel_t *p, UBBOOL *, Receptor *r) {
             return dlgokcan_lanzaDialogoAceptadoEx_u("d", g_padre, L"D", p, r->crea());
         },
         "restauraDefector", false, Devuelve::Aceptado},
        {"lanzaDialogoCambiosConValoresDefecto",
         [](Panel_t *p, UBBOOL *, Receptor *) {
             return dlgokcan_lanzaDialogoCambiosConValoresDefecto("d", g_padre, L"D", p);
         },
         "restauraDefector", false, Devuelve::Cambios},
        {"lanzaDlgOpcionesAceptadoSinRestaurarValoresDefecto",
         [](Panel_t *p, UBBOOL *, Receptor *) {
             return dlgokcan_lanzaDlgOpcionesAceptadoSinRestaurarValoresDefecto("d", g_padre, L"D", p);
         },
         nullptr, true, Devuelve::Aceptado},
        {"lanzaDlgOpcionesSinRestaurarValoresDefecto",
         [](Panel_t *p, UBBOOL *, Receptor *) {
             dlgokcan_lanzaDlgOpcionesSinRestaurarValoresDefecto("d", g_padre, L"D", p);
             // This launcher returns nothing, so the lambda supplies a value to match the common
             // signature; the check ignores it for Devuelve::Nada.
             return FALSO;
         },
         nullptr, true, Devuelve::Nada},
    };
    enum class Via { AceptarSinCambios, CambiarYAceptar, CambiarYCancelar };
    for (const Caso &c : casos) {
        for (Via via : {Via::AceptarSinCambios, Via::CambiarYAceptar, Via::CambiarYCancelar}) {
            SCOPED_TRACE(testing::Message() << c.nombre << ", road " << static_cast<int>(via));
            Opciones o(L"usuario", L"usuario");
            Receptor receptor;
            UBBOOL grabar = FALSO;
            struct Visto {
                // The last flag starts as true on purpose: it is expected to be false, so the
                // check would fail if the step that fills it never ran.
                bool extra = false, caja = false, restauraValoresUsuario = true;
            } visto;
            Guion guion;
            // This step captures locals by reference, which holds because it runs inside c.lanza,
            // while they are all alive.
            guion.anade([&](Dialogo_t *d) {
                visto.extra = c.extra != nullptr && busca(d, c.extra) != nullptr;
                visto.caja = busca(d, "dlgokcan_chkGrbOpciones") != nullptr;
                visto.restauraValoresUsuario = busca(d, "RestauraValoresUsuario") != nullptr;
                // With no restore row expected, the button itself is looked for as well, so one
                // placed elsewhere in the dialog would also be caught.
                if (c.extra == nullptr)
                    visto.extra = busca(d, "RestauraDefecto") != nullptr;
                if (via != Via::AceptarSinCambios)
                    edita(d);
            });
            guion.pulsa(via == Via::CambiarYCancelar ? "okcan_can" : "okcan_ok");
            UBBOOL resultado = c.lanza(o.panel(), &grabar, &receptor);
            // Every scripted step must have been used up; one left in the queue would run in the
            // next case's dialog.
            EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
            EXPECT_EQ(visto.extra, c.extra != nullptr);
            EXPECT_EQ(visto.caja, c.caja);
            EXPECT_FALSE(visto.restauraValoresUsuario);
            // The expected values per road: accepting unchanged gives aceptado CIERTO and cambios
            // FALSO, changing and accepting gives CIERTO for both, and changing and cancelling
            // gives FALSO for both.
            UBBOOL aceptado = via != Via::CambiarYCancelar ? CIERTO : FALSO;
            UBBOOL cambios = via == Via::CambiarYAceptar ? CIERTO : FALSO;
            switch (c.devuelve) {
            case Devuelve::Aceptado:
                EXPECT_EQ(resultado, aceptado);
                break;
            case Devuelve::Cambios:
                EXPECT_EQ(resultado, cambios);
                break;
            case Devuelve::Nada:
                break;
            }
            // The variable starts as FALSO and edita marks its control, so its expected final
            // value coincides with cambios.
            EXPECT_EQ(o.marca, cambios) << "the host's variable is written on acceptance only";
            EXPECT_EQ(w(o.texto), cambios == CIERTO ? L"tecleado" : L"usuario");
            EXPECT_TRUE(receptor.vistas.empty()) << "the caller's receiver runs only from its button";
            EXPECT_EQ(toolkit_esReloj(), FALSO);
        }
    }
}

TEST_F(DlgOkCanOpcionesTest, LaunchersThatTakeARestoreReceiverRequireIt)
{
    struct Caso {
        const char *nombre;
        void (*lanza)(Panel_t *panel, UBBOOL *grabar);
    };
    const Caso casos[] = {
        {"lanzaDialogoAceptadoConGrabarDefectoEx",
         [](Panel_t *p, UBBOOL *g) { dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx("d", g_padre, "D", p, g, nullptr); }},
        {"lanzaDialogoAceptadoConGrabarDefectoEx_u",
         [](Panel_t *p, UBBOOL *g) {
             dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx_u("d", g_padre, L"D", p, g, nullptr);
         }},
        {"lanzaDialogoAceptadoEx_u",
         [](Panel_t *p, UBBOOL *) { dlgokcan_lanzaDialogoAceptadoEx_u("d", g_padre, L"D", p, nullptr); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Opciones o(L"usuario", L"usuario");
        Panel_t *panel = o.panel();
        UBBOOL grabar = FALSO;
        // The null receiver is rejected before the dialog takes the panel, so the panel still
        // belongs to the test, which destroys it below.
        EXPECT_ERROR_INTERNO(c.lanza(panel, &grabar), "(rcp_restaurar_valores) != NULL");
        EXPECT_EQ(toolkit_esReloj(), FALSO) << "nothing was built";
        Componente_t *raiz = panel_getComp(panel);
        comp_destruye(&raiz);
    }
}

// ---- Restore buttons ----------------------------------------------------------------

TEST_F(DlgOkCanOpcionesTest, RestoreButtonsGiveEveryManagedControlItsStoredValueAndWriteNothingOfTheHost)
{
    // The three states a case can end in. They differ in the text, so a comparison cannot mistake
    // one for another.
    const Vista editada{CIERTO, L"tecleado", CIERTO};
    const Vista restaurada{CIERTO, L"instalado", CIERTO}; // the free box keeps its mark
    const Vista inicial{FALSO, L"usuario", FALSO};
    struct Caso {
        const char *nombre;
        Dialogo_t *(*crea)(Panel_t *panel, Receptor *rcp);
        bool editaAntes;
        std::vector<const char *> pulsa;
        Vista final;                // what the controls show after the presses
        std::vector<Vista> receptor; // what the caller's receiver saw, run by run
    };
    // In the dialogs with user values the built-in restore sits on "RestauraValoresUsuario", and
    // "RestauraDefecto" runs nothing but the caller's receiver. That case therefore ends with the
    // edits intact and one recorded view equal to them. Restoring twice must give the same result
    // as once.
    const Caso casos[] = {
        {"options: restore after edits", [](Panel_t *p, Receptor *) {
             return dlgokcan_creaDialogoOpciones_u("d", g_padre, L"D", p, FALSO);
         }, true, {"RestauraDefecto"}, restaurada, {}},
        {"options: restore twice", [](Panel_t *p, Receptor *) {
             return dlgokcan_creaDialogoOpciones_u("d", g_padre, L"D", p, FALSO);
         }, true, {"RestauraDefecto", "RestauraDefecto"}, restaurada, {}},
        {"defaults without box", [](Panel_t *p, Receptor *) {
             return dlgokcan_creaDialogoValoresDefecto("d", g_padre, "D", p);
         }, true, {"RestauraDefecto"}, restaurada, {}},
        {"user values: only the built-in restore", [](Panel_t *p, Receptor *r) {
             return dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u("d", g_padre, L"D", p, r->crea());
         }, true, {"RestauraValoresUsuario"}, restaurada, {}},
        {"user values: the installation button runs only the caller's receiver", [](Panel_t *p, Receptor *r) {
             return dlgokcan_creaDialogoOpcionesUsuarioYValoresInstalacion_u("d", g_padre, L"D", p, r->crea());
         }, true, {"RestauraDefecto"}, editada, {editada}},
        {"restore with nothing edited", [](Panel_t *p, Receptor *) {
             return dlgokcan_creaDialogoOpcionesUsuario_u("d", g_padre, L"D", p);
         }, false, {"RestauraValoresUsuario"}, {CIERTO, L"instalado", FALSO}, {}},
    };
    for (const Caso &c : casos) {
        // Each case closes both ways: cancelling shows that a restore by itself touches no host
        // variable, accepting shows that the restored values are then handed over like typed ones.
        for (const char *fin : {"okcan_can", "okcan_ok"}) {
            SCOPED_TRACE(testing::Message() << c.nombre << ", then " << fin);
            Opciones o(L"usuario", L"usuario");
            Receptor receptor;
            Dialogo_t *dialogo = c.crea(o.panel(), &receptor);
                Guion guion;
            std::vector<Vista> vistas;
            // The first view is taken before any edit, which proves that the controls start from
            // the host's variables; the second one, queued after the presses, is taken while the
            // dialog is still open.
            guion.anade([&](Dialogo_t *d) {
                vistas.push_back(vista(d));
                if (c.editaAntes)
                    edita(d);
            });
            for (const char *id : c.pulsa)
                guion.pulsa(id);
            guion.anade([&](Dialogo_t *d) { vistas.push_back(vista(d)); });
            guion.pulsa(fin);
            // Runs the modal loop until the last step closes the dialog. The dialog object
            // survives the close, so the test destroys it afterwards.
            dlgokcan_mostrar(dialogo);
            EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces.
            EXPECT_EQ(vistas, (std::vector<Vista>{inicial, c.final}));
            EXPECT_EQ(receptor.vistas, c.receptor);
            EXPECT_EQ(o.marcaPrograma, FALSO) << "a restore keeps no program value";
            EXPECT_EQ(w(o.textoPrograma), L"usuario");
            if (std::string(fin) == "okcan_can") {
                EXPECT_EQ(o.marca, FALSO) << "a restore writes no host variable";
                EXPECT_EQ(w(o.texto), L"usuario");
                EXPECT_EQ(o.libre, FALSO);
            } else {
                EXPECT_EQ(o.marca, c.final.marca) << "acceptance takes what the controls show";
                EXPECT_EQ(w(o.texto), c.final.texto);
                EXPECT_EQ(o.libre, c.final.libre);
            }
            dialogo_destruye(&dialogo);
        }
    }
}

// The caller's receiver on "RestauraDefecto" runs after the restore, so it
// sees every control at its stored value.
TEST_F(DlgOkCanOpcionesTest, TheCallersRestoreReceiverRunsAfterTheRestore)
{
    struct Caso {
        const char *nombre;
        UBBOOL (*lanza)(Panel_t *panel, UBBOOL *grabar, Receptor *rcp);
    };
    const Caso casos[] = {
        {"lanzaDialogoAceptadoConGrabarDefectoEx",
         [](Panel_t *p, UBBOOL *g, Receptor *r) {
             return dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx("d", g_padre, "D", p, g, r->crea());
         }},
        {"lanzaDialogoAceptadoEx_u",
         [](Panel_t *p, UBBOOL *, Receptor *r) {
             return dlgokcan_lanzaDialogoAceptadoEx_u("d", g_padre, L"D", p, r->crea());
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Opciones o(L"usuario", L"usuario");
        Receptor receptor;
        UBBOOL grabar = FALSO;
        Guion guion;
        guion.anade(edita);
        guion.pulsa("RestauraDefecto");
        guion.pulsa("okcan_can");
        EXPECT_EQ(c.lanza(o.panel(), &grabar, &receptor), FALSO);
        // The text tells the order: L"instalado" means that the restore had already run, while a
        // receiver called first would have seen L"tecleado". The free box is still marked from the
        // edits because no restore reaches it.
        EXPECT_EQ(receptor.vistas, (std::vector<Vista>{{CIERTO, L"instalado", CIERTO}}));
        // The restored values were only in the controls, so cancelling leaves the host with its
        // original ones.
        EXPECT_EQ(o.marca, FALSO);
        EXPECT_EQ(w(o.texto), L"usuario");
    }
}

// ---- The save-as-default box ------------------------------------------------------------

// A third manager that counts its keeps and always finds its value stored,
// so that only the other controls decide whether the values differ.
int g_guardados = 0;

// Turns the free box into a managed control. Its value always counts as stored, so it never causes
// a save, but it is kept along with the others when one happens, which makes the counter equal to
// the number of saves. The callbacks capture nothing, hence the global counter.
void anade_contador(Dialogo_t *d)
{
    comp_nousar_setFuncionesDialogoOpciones(
        busca(d, "libre"), [](Componente_t *) {}, [](Componente_t *) { g_guardados++; },
        [](Componente_t *) { return CIERTO; });
}

TEST_F(DlgOkCanOpcionesTest, TheBoxKeepsEveryManagersValueOnlyAfterAnAcceptedChange)
{
    enum class Cambio { Ninguno, Marca, MarcaDeVuelta };
    struct Caso {
        const char *nombre;
        bool usuario; // the user-options builder, else the default-options one
        bool marcaCaja;
        Cambio cambio;
        const char *boton;
        bool guardado;
    };
    // Saving needs all of these: the box marked, an accepted close, a change by the user, and a
    // value that differs from the stored one. In the first case the text L"usuario" already
    // differs from its program value L"anterior", yet nothing is saved because the user changed
    // nothing.
    const Caso casos[] = {
        {"box marked, nothing changed", false, true, Cambio::Ninguno, "okcan_ok", false},
        {"box marked, one change", false, true, Cambio::Marca, "okcan_ok", true},
        {"user options, box marked, one change", true, true, Cambio::Marca, "okcan_ok", true},
        {"box not marked, one change", false, false, Cambio::Marca, "okcan_ok", false},
        {"box marked, one change, cancelled", false, true, Cambio::Marca, "okcan_can", false},
        {"box marked, changed back to the stored values", false, true, Cambio::MarcaDeVuelta, "okcan_ok", false},
        {"user options, changed back to the stored values", true, true, Cambio::MarcaDeVuelta, "okcan_ok", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The counter is global and would otherwise carry over from the case before.
        g_guardados = 0;
        // Changed back: the box starts marked away from its program value and
        // the text starts at its own, so unmarking leaves everything stored.
        bool deVuelta = c.cambio == Cambio::MarcaDeVuelta;
        Opciones o(L"usuario", deVuelta ? L"usuario" : L"anterior");
        // Set before the panel is built, so that the control starts from it. For MarcaDeVuelta the
        // sequence is: variable CIERTO, program value FALSO, the user unmarks, and the control
        // again equals its program value.
        o.marca = deVuelta ? CIERTO : FALSO;
        Dialogo_t *dialogo = c.usuario ? dlgokcan_creaDialogoOpcionesUsuario_u("d", g_padre, L"D", o.panel())
                                       : dlgokcan_creaDialogoOpciones_u("d", g_padre, L"D", o.panel(), FALSO);
        // Needs the finished dialog, since it finds the control by id, but must come before the
        // loop runs so that the manager takes part in the close.
        anade_contador(dialogo);
        Guion guion;
        guion.anade([&](Dialogo_t *d) {
            if (c.marcaCaja)
                comp_setMarcado(busca(d, "dlgokcan_chkGrbOpciones"), CIERTO);
            if (c.cambio != Cambio::Ninguno)
                comp_setMarcado(busca(d, "opcion"), deVuelta ? FALSO : CIERTO);
        });
        guion.pulsa(c.boton);
        dlgokcan_mostrar(dialogo);
        EXPECT_EQ(headless_dialogo_num_acciones_pendientes(), 0u);
        // Exactly one: a save keeps each manager's value a single time.
        EXPECT_EQ(g_guardados, c.guardado ? 1 : 0);
        if (c.guardado) {
            EXPECT_EQ(o.marcaPrograma, CIERTO);
            EXPECT_EQ(w(o.textoPrograma), L"usuario") << "the unchanged field keeps its value too";
        } else {
            // Without a save the program values stay as the case set them up, including the text
            // that differed from the start.
            EXPECT_EQ(o.marcaPrograma, FALSO);
            EXPECT_EQ(w(o.textoPrograma), deVuelta ? L"usuario" : L"anterior");
        }
        // The change flag and the save are separate: changing back to the stored values and
        // accepting still reports CIERTO although nothing was saved. Cancelling reports FALSO even
        // after a change.
        EXPECT_EQ(dialogo_getFlag(dialogo, "dlgokcan_hayCambios"),
                  std::string(c.boton) == "okcan_ok" && c.cambio != Cambio::Ninguno ? CIERTO : FALSO);
        dialogo_destruye(&dialogo);
    }
}

// With the host's variable the dialog saves nothing: the variable receives the
// box's state on every close, Cancel included.
TEST_F(DlgOkCanOpcionesTest, WithTheHostsVariableTheBoxIsHandedOverAndNothingIsSaved)
{
    struct Caso {
        const char *nombre;
        UBBOOL inicial;
        bool pulsaCaja;
        const char *boton;
        UBBOOL aceptado;
        UBBOOL esperado;
    };
    // In the second case the close answers FALSO but the variable still becomes CIERTO. The last
    // case leaves the box alone and cancels, so the variable keeps its starting CIERTO.
    const Caso casos[] = {
        {"marked, accepted", FALSO, true, "okcan_ok", CIERTO, CIERTO},
        {"marked, cancelled", FALSO, true, "okcan_can", FALSO, CIERTO},
        {"started marked, unmarked, accepted", CIERTO, true, "okcan_ok", CIERTO, FALSO},
        {"started marked, cancelled", CIERTO, false, "okcan_can", FALSO, CIERTO},
    };
    // Both launchers that take the host's variable must behave alike, with a restore receiver or
    // without one.
    for (bool conReceptor : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << c.nombre << (conReceptor ? ", with receiver" : ""));
            g_guardados = 0;
            Opciones o(L"usuario", L"anterior");
            Receptor receptor;
            UBBOOL grabar = c.inicial;
            Guion guion;
            guion.anade([&](Dialogo_t *d) {
                // The launcher creates the dialog itself, so the counting manager can only be
                // added from a step inside the loop.
                anade_contador(d);
                Componente_t *caja = busca(d, "dlgokcan_chkGrbOpciones");
                EXPECT_EQ(comp_estaMarcado(caja), c.inicial) << "the box starts from the host's variable";
                if (c.pulsaCaja)
                    comp_setMarcado(caja, c.inicial == CIERTO ? FALSO : CIERTO);
                // An accepted change that differs from the program value is just what makes the
                // dialog save when there is no host variable, so a count of 0 below is meaningful.
                comp_setMarcado(busca(d, "opcion"), CIERTO);
            });
            guion.pulsa(c.boton);
            UBBOOL aceptado =
                conReceptor ? dlgokcan_lanzaDialogoAceptadoConGrabarDefectoEx_u("d", g_padre, L"D", o.panel(), &grabar,
                                                                               receptor.crea())
                            : dlgokcan_lanzaDialogoAceptadoOpciones_ex_u("d", g_padre, L"D", o.panel(), &grabar);
            EXPECT_EQ(aceptado, c.aceptado);
            // The box's final state arrives whatever the close was, so a caller has to look at the
            // launcher's answer before acting on this variable.
            EXPECT_EQ(grabar, c.esperado);
            EXPECT_EQ(g_guardados, 0);
            EXPECT_EQ(o.marcaPrograma, FALSO);
            EXPECT_EQ(w(o.textoPrograma), L"anterior");
            // The step marks this control in every case, so the variable ends as CIERTO exactly
            // when the dialog was accepted.
            EXPECT_EQ(o.marca, c.aceptado) << "the host's variable is written on acceptance only";
        }
    }
}

// A refused finish saves nothing and the box keeps its state; the next
// accepting close saves.
TEST_F(DlgOkCanOpcionesTest, ARefusedFinishSavesNothingAndKeepsTheBox)
{
    g_guardados = 0;
    Opciones o(L"usuario", L"anterior");
    Dialogo_t *dialogo = dlgokcan_creaDialogoOpciones_u("d", g_padre, L"D", o.panel(), FALSO);
    anade_contador(dialogo);
    // Read through a pointer at every attempt to close, so a later step can lift the refusal while
    // the dialog is open. It has to outlive the dialog.
    UBBOOL refusa = CIERTO;
    // The function answers whether closing is allowed, the opposite of the flag: CIERTO in refusa
    // gives FALSO.
    comp_setFuncionSePuedeFinalizar(
        busca(dialogo, "opcion"), [](void *dato) { return **static_cast<UBBOOL **>(dato) == CIERTO ? FALSO : CIERTO; },
        [&] {
            // As with Receptor, the datum is a block of the memory companion that holds only a
            // pointer to the local variable; the lambda is called on the spot to build it, and the
            // test does not free it.
            UBBOOL **dato = static_cast<UBBOOL **>(ubixspy_nousar_malloc(sizeof(UBBOOL *)));
            *dato = &refusa;
            return dato;
        }());
    Guion guion;
    std::vector<std::string> visto;
    guion.anade([](Dialogo_t *d) {
        comp_setMarcado(busca(d, "dlgokcan_chkGrbOpciones"), CIERTO);
        comp_setMarcado(busca(d, "opcion"), CIERTO);
    });
    guion.pulsa("okcan_ok");
    // Runs after the refused OK, so the loop must still be alive. It records the state first and
    // only then lifts the refusal for the next press.
    guion.anade([&](Dialogo_t *d) {
        visto.push_back(headless_dialogo_en_bucle(d) == CIERTO ? "open" : "closed");
        visto.push_back(comp_estaMarcado(busca(d, "dlgokcan_chkGrbOpciones")) == CIERTO ? "box marked" : "box clear");
        visto.push_back(g_guardados == 0 ? "nothing saved" : "saved");
        refusa = FALSO;
    });
    guion.pulsa("okcan_ok");
    dlgokcan_mostrar(dialogo);
    // Recording words and comparing them after the loop shows all three facts together if one is
    // wrong.
    EXPECT_EQ(visto, (std::vector<std::string>{"open", "box marked", "nothing saved"}));
    // A single save over two presses of OK: the refused one left no trace, and the box, still
    // marked, took effect on the second without being marked again.
    EXPECT_EQ(g_guardados, 1);
    EXPECT_EQ(o.marcaPrograma, CIERTO);
    // The text was not edited, but a save stores every managed control, so its program value goes
    // from L"anterior" to the L"usuario" shown.
    EXPECT_EQ(w(o.textoPrograma), L"usuario");
    dialogo_destruye(&dialogo);
}

} // namespace
