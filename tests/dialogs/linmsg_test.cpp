// The message line: the stack of lines, the zones and their shortening,
// messages while a task runs, and nested progress displays.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/dialogo.h>
#include <vestrol/dispcapa.h>
#include <vestrol/linmsg.h>
#include <vestrol/panel.h>
#include <vestrol/vestrol.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixstr.h>

#include <string>

namespace {

class LinMsgTest : public VstTestToolkit {
protected:
    void TearDown() override
    {
        for (Panel_t *&p : paneles_) {
            Componente_t *comp = panel_getComp(p);
            comp_destruye(&comp);
        }
        VstTestToolkit::TearDown();
    }

    Panel_t *linea(ubulong estilo = 1)
    {
        paneles_.push_back(linmsg_panel(estilo));
        return paneles_.back();
    }

    static std::wstring texto(const linmsg_zona_t *zona)
    {
        return comp_getTexto_u(zona->comp_texto);
    }

    static std::wstring consejo(const linmsg_zona_t *zona)
    {
        return zona->comp_texto->tooltip != nullptr ? zona->comp_texto->tooltip : L"(none)";
    }

    std::vector<Panel_t *> paneles_;
};

TEST_F(LinMsgTest, StylesBuildTheLine)
{
    struct Caso {
        ubulong estilo;
        const char *raiz;
        UBBOOL visible;
        UBBOOL derVisible;
    };
    const Caso casos[] = {
        {0, "info_y_estado", FALSO, CIERTO},
        {1, "info_y_estado", CIERTO, CIERTO},
        {2, "info_y_estado", CIERTO, FALSO},
        {3, "plano", CIERTO, FALSO},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estilo);
        Panel_t *panel = linea(c.estilo);
        EXPECT_EQ(comp_idUnico_igual(panel_getComp(panel), c.raiz), CIERTO);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(panel)), c.visible);
        linmsg_t *l = linmsg_actual();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(comp_esVisibleCompSinMirarPadres(panel_getComp(l->zona_der->panel_zona)), c.derVisible);
        EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 0u);
    }
    EXPECT_ERROR_INTERNO_CONTIENE(linmsg_panel(4), "");
}

// The newest line is current; destroying one below leaves it, destroying the
// current one makes the one below current.
TEST_F(LinMsgTest, LinesStack)
{
    EXPECT_EQ(linmsg_hay_linea_mensajes(), FALSO);
    EXPECT_ERROR_INTERNO(lin_mensaje_u(L"x"), "(g_linea_msg_actual) != NULL");
    Componente_t *a = panel_getComp(linmsg_panel(1));
    linmsg_t *la = linmsg_actual();
    Componente_t *b = panel_getComp(linmsg_panel(1));
    linmsg_t *lb = linmsg_actual();
    Componente_t *c = panel_getComp(linmsg_panel(1));
    linmsg_t *lc = linmsg_actual();
    EXPECT_NE(la, lb);
    comp_destruye(&b);
    EXPECT_EQ(linmsg_actual(), lc);
    lin_mensaje_u(L"a c");
    EXPECT_EQ(texto(lc->zona_izq), L"a c");
    EXPECT_EQ(texto(la->zona_izq), L"");
    comp_destruye(&c);
    EXPECT_EQ(linmsg_actual(), la);
    comp_destruye(&a);
    EXPECT_EQ(linmsg_actual(), nullptr);
    EXPECT_EQ(linmsg_hay_linea_mensajes(), FALSO);
}

// Shortening with dots: the message limit of the left zone, and the width
// and limit of a right zone.
TEST_F(LinMsgTest, ZonesShortenWithDots)
{
    const std::wstring largo(300, L'a');
    linea();
    linmsg_t *l = linmsg_actual();
    lin_mensaje_u(largo.c_str());
    EXPECT_EQ(texto(l->zona_izq), std::wstring(253, L'a') + L"...");
    linmsg_set_mensaje_izq(largo.c_str());
    EXPECT_EQ(texto(l->zona_izq), largo);

    struct Caso {
        unsigned short ancho, max;
        size_t longitud;
        std::wstring esperado;
        std::wstring tooltip;
    };
    const std::wstring treinta = L"abcdefghijklmnopqrstuvwxyz0123";
    const Caso casos[] = {
        {25, 25, 30, treinta, L"(none)"},
        {25, 20, 20, L"abcdefghijklmnopq...", treinta},
        {25, 65535, 30, treinta, L"(none)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.max);
        paneles_.push_back(linmsg_panel_ex(1, c.ancho, c.max, nullptr, UB_ULONG_MAX, UB_ULONG_MAX));
        linmsg_t *linea = linmsg_actual();
        lin_2_mensaje(L"izq", treinta.c_str());
        EXPECT_EQ(texto(linea->zona_der).size(), c.longitud);
        EXPECT_EQ(texto(linea->zona_der), c.esperado);
        EXPECT_EQ(consejo(linea->zona_der), c.tooltip);
    }
}

// Errors stay until a default is shown by force; a new default alone keeps them.
TEST_F(LinMsgTest, ErrorsAndDefaults)
{
    linea();
    linmsg_t *l = linmsg_actual();
    linmsg_set_mensaje_izq_error(L"fallo", nullptr);
    EXPECT_EQ(l->zona_izq->tipo_mensaje, 2);
    linmsg_set_mensaje_defecto_zona(l->zona_izq, nullptr, L"listo", L"consejo");
    EXPECT_EQ(texto(l->zona_izq), L"fallo");
    linmsg_muestra_mensaje_defecto_izq();
    EXPECT_EQ(texto(l->zona_izq), L"listo");
    EXPECT_EQ(consejo(l->zona_izq), L"consejo");
    EXPECT_EQ(l->zona_izq->tipo_mensaje, 0);

    met_set_mensaje_defecto(L"izq", L"der");
    lin_2_mensaje(L"uno", L"dos");
    EXPECT_EQ(texto(l->zona_der), L"dos");
    lin_mensaje_u(L"tres");
    EXPECT_EQ(texto(l->zona_izq), L"tres");
    EXPECT_EQ(texto(l->zona_der), L"der") << "the right zone returns to its default";
    lin_borra_mensaje();
    EXPECT_EQ(texto(l->zona_izq), L"izq");
    lin_mensaje_u(L"cuatro");
    met_fin_mensaje();
    EXPECT_EQ(texto(l->zona_izq), L"izq");
}

// While a bar runs messages change nothing; after it they appear again.
TEST_F(LinMsgTest, MessagesWaitWhileABarRuns)
{
    linea();
    linmsg_t *l = linmsg_actual();
    lin_mensaje_u(L"antes");
    linmsg_progreso_t *p = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&p), CIERTO);
    EXPECT_EQ(linmsg_hay_algun_progreso_abierto(), CIERTO);
    lin_mensaje_u(L"abierto");
    EXPECT_EQ(texto(l->zona_izq), L"abierto") << "an open display alone does not run";
    linmsg_inicia_barra_progreso(p, 1000);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 1u);
    linmsg_set_valor_barra_progreso(p, 500);
    EXPECT_EQ(p->barra->posicion, 200);
    lin_mensaje_u(L"durante");
    linmsg_set_mensaje_izq(L"durante");
    EXPECT_EQ(texto(l->zona_izq), L"abierto");
    wchar_t *msj = (wchar_t *)1;
    lin_ObtenerMsjYColores(&msj);
    EXPECT_EQ(msj, nullptr);
    linmsg_fin_barra_progreso(p);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 0u);
    lin_ObtenerMsjYColores(&msj);
    ASSERT_NE(msj, nullptr);
    EXPECT_EQ(std::wstring(msj), L"abierto");
    widestr_destruye(&msj);
    lin_mensaje_u(L"despues");
    EXPECT_EQ(texto(l->zona_izq), L"despues");
    EXPECT_ERROR_INTERNO(linmsg_fin_barra_progreso(p), "progreso->linmsg->datos_progreso.esta_progreso_en_marcha > 0");
    linmsg_cierra_progreso(&p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(linmsg_hay_algun_progreso_abierto(), FALSO);
}

// Nested displays on a line inside a dialog: the dialog stays disabled and
// the progress shown until the outermost task has ended.
TEST_F(LinMsgTest, NestedDisplaysKeepTheDialogDisabledUntilTheOutermostEnds)
{
    Dialogo_t *dialogo = dialogo_crea_u("d", nullptr, L"", CIERTO);
    Panel_t *panel = linmsg_panel(1);
    dialogo_setPanel(dialogo, panel);
    linmsg_t *l = linmsg_actual();
    Componente_t *comp = dialogo_getComponente(dialogo);
    EXPECT_EQ(linmsg_get_dialogo_padre(), dialogo);

    linmsg_progreso_t *exterior = nullptr, *interior = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&exterior), CIERTO);
    EXPECT_EQ(linmsg_obten_dialogo_del_progreso(exterior), dialogo);
    EXPECT_EQ(comp_estaActivo(comp), FALSO);
    linmsg_inicia_barra_progreso(exterior, 10);
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&interior), CIERTO);
    linmsg_inicia_barra_progreso(interior, 10);
    linmsg_fin_barra_progreso(interior);
    linmsg_cierra_progreso(&interior);
    EXPECT_EQ(comp_estaActivo(comp), FALSO);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 1u);
    lin_mensaje_u(L"x");
    EXPECT_EQ(texto(l->zona_izq), L"") << "the outer task still runs";
    linmsg_fin_barra_progreso(exterior);
    EXPECT_EQ(comp_estaActivo(comp), CIERTO);
    EXPECT_EQ(dispcapa_getCapa(l->panel_capas), 0u);
    linmsg_cierra_progreso(&exterior);
    dialogo_destruye(&dialogo);
    EXPECT_EQ(linmsg_actual(), nullptr);
}

// Ending acts on the handle's line; a handle whose line was destroyed does nothing.
TEST_F(LinMsgTest, HandlesBelongToTheirLine)
{
    Componente_t *primera = panel_getComp(linmsg_panel(1));
    linmsg_t *lp = linmsg_actual();
    linmsg_progreso_t *p = nullptr;
    ASSERT_EQ(linmsg_abre_progreso_si_se_puede(&p), CIERTO);
    linmsg_inicia_barra_progreso(p, 10);
    Componente_t *segunda = panel_getComp(linmsg_panel(1));
    linmsg_fin_barra_progreso(p);
    EXPECT_EQ(lp->datos_progreso.esta_progreso_en_marcha, 0u);
    EXPECT_EQ(dispcapa_getCapa(lp->panel_capas), 0u);

    linmsg_inicia_barra_progreso(p, 10);
    comp_destruye(&primera);
    EXPECT_EQ(p->linmsg, nullptr);
    linmsg_set_valor_barra_progreso(p, 5);
    linmsg_set_texto_barra_progreso(p, L"t");
    linmsg_fin_barra_progreso(p);
    EXPECT_EQ(linmsg_obten_dialogo_del_progreso(p), nullptr);
    linmsg_cierra_progreso(&p);
    EXPECT_EQ(p, nullptr);
    comp_destruye(&segunda);
}

} // namespace
