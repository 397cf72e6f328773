// The example's to-do outline beside the folder tree. The host keeps the
// outline as a vector of lines; the tabulated list knows nothing of it and
// asks everything through the line behaviours below: a line's text and tab
// level, its check box (items only), whether it may be retyped in place and
// how a dragged heading brings its items along. The list works on a copy
// made with the host's copy function and, when the dialog is accepted, puts
// a copy of its own in place of the host's outline, which the host prints.
#include "documento_tareas.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_listab.h>
#include <vestrol/listab.h>
#include <vestrol/rcpcomp.h>
#include <vestrol/vestrol.h>

#include <companions/ubixstr.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct linea_tarea_t {
    std::wstring texto;
    ubulong nivel; // 0 a heading, 1 an item under the heading above it
    bool hecha;    // the item's check box
};

struct tareas_t {
    std::vector<linea_tarea_t> lineas;
};

// The document type: lines are dragged only between lists of this type.
const char *const TIPO_TAREAS = "tareas_t";

tareas_t *s_tareas = NULL; // the host's outline, replaced on acceptance
listab *s_lista = NULL;    // the list, while the dialog showing it lives

tareas_t *i_tareas(void *dato) { return static_cast<tareas_t *>(dato); }
linea_tarea_t &i_linea(void *dato, ubulong linea) { return i_tareas(dato)->lineas.at(linea); }
ubulong i_numero(void *dato) { return (ubulong)i_tareas(dato)->lineas.size(); }
bool i_es_titulo(void *dato, ubulong linea) { return i_linea(dato, linea).nivel == 0; }

// The lines that go with a line: a heading brings the items under it.
ubulong i_grupo(void *dato, ubulong linea)
{
    ubulong fin = linea + 1;
    if (i_es_titulo(dato, linea))
        while (fin < i_numero(dato) && !i_es_titulo(dato, fin))
            fin++;
    return fin - linea;
}

// The heading a line stands under (the line itself for a heading).
ubulong i_titulo_de(void *dato, ubulong linea)
{
    while (linea > 0 && !i_es_titulo(dato, linea))
        linea--;
    return linea;
}

// ---- The document as the list sees it ----

void i_destruye(void **dato)
{
    delete i_tareas(*dato);
    *dato = NULL;
}

void *i_copia(void *dato) { return new tareas_t(*i_tareas(dato)); }

UBBOOL i_iguales(const void *a, const void *b)
{
    const std::vector<linea_tarea_t> &x = static_cast<const tareas_t *>(a)->lineas;
    const std::vector<linea_tarea_t> &y = static_cast<const tareas_t *>(b)->lineas;
    if (x.size() != y.size())
        return FALSO;
    for (size_t i = 0; i < x.size(); i++)
        if (x[i].texto != y[i].texto || x[i].nivel != y[i].nivel || x[i].hecha != y[i].hecha)
            return FALSO;
    return CIERTO;
}

ubulong i_numero_de_lineas(void *dato, UBBOOL modo_insercion) { return i_numero(dato); }

// The dialog closes only when every line says something.
UBBOOL i_se_puede_aceptar(void *dato, wchar_t **mensaje)
{
    for (const linea_tarea_t &linea : i_tareas(dato)->lineas)
        if (linea.texto.empty()) {
            *mensaje = widestr_copia(L"Every line of the to-do list needs a text");
            return FALSO;
        }
    return CIERTO;
}

// ---- Line behaviours ----

ubulong i_nivel(void *dato, UBBOOL modo_insercion, ubulong linea) { return i_linea(dato, linea).nivel; }

wchar_t *i_texto(void *dato, UBBOOL modo_insercion, ubulong linea)
{
    return widestr_copia(i_linea(dato, linea).texto.c_str());
}

// Items have a check box, headings none.
UBBOOL i_tiene_casilla(void *dato, UBBOOL modo_insercion, ubulong linea, UBBOOL *marcada)
{
    if (i_es_titulo(dato, linea))
        return FALSO;
    *marcada = i_linea(dato, linea).hecha ? CIERTO : FALSO;
    return CIERTO;
}

void i_marca_casilla(void *dato, UBBOOL modo_insercion, ubulong linea) { i_linea(dato, linea).hecha = true; }
void i_quita_casilla(void *dato, UBBOOL modo_insercion, ubulong linea) { i_linea(dato, linea).hecha = false; }

// Every line is retyped in place (no edit panel).
UBBOOL i_editable(void *dato, UBBOOL modo_insercion, ubulong linea, UBBOOL *con_panel)
{
    *con_panel = FALSO;
    return CIERTO;
}

void i_sustituye(void *dato, UBBOOL modo_insercion, ubulong linea, const char *texto)
{
    wchar_t *ancho = unicode_convierte_ANSI_a_UNICODE(texto);
    i_linea(dato, linea).texto = ancho;
    widestr_destruye(&ancho);
}

ubulong i_lineas_del_grupo(void *dato, UBBOOL modo_insercion, ubulong linea) { return i_grupo(dato, linea); }

UBBOOL i_se_puede_mover(void *dato, UBBOOL modo_insercion, ubulong linea) { return CIERTO; }

// Where a dragged line lands for the line under the pointer: dragged up it
// lands before that line, dragged down right after it. A heading lands only
// between groups (before the heading above the pointer, or after the last
// item of the group under it); an item never above the first heading.
ubulong i_posicion(void *dato, UBBOOL modo_insercion, ubulong linea, ubulong destino)
{
    if (i_es_titulo(dato, linea)) {
        ubulong titulo = i_titulo_de(dato, destino);
        return destino < linea ? titulo : titulo + i_grupo(dato, titulo) - 1;
    }
    return destino < linea && destino == 0 ? 1 : destino;
}

void i_mueve(void *dato, UBBOOL modo_insercion, ubulong linea, ubulong destino)
{
    std::vector<linea_tarea_t> &lineas = i_tareas(dato)->lineas;
    ubulong posicion = i_posicion(dato, modo_insercion, linea, destino);
    ubulong grupo = i_grupo(dato, linea);
    std::vector<linea_tarea_t> bloque(lineas.begin() + linea, lineas.begin() + linea + grupo);
    lineas.erase(lineas.begin() + linea, lineas.begin() + linea + grupo);
    ubulong en = posicion < linea ? posicion : posicion - grupo + 1;
    lineas.insert(lineas.begin() + en, bloque.begin(), bloque.end());
}

// ---- The host's side ----

tareas_t *i_tareas_iniciales(void)
{
    tareas_t *tareas = new tareas_t;
    tareas->lineas = {
            {L"Paperwork", 0, false},
            {L"Renew the passport", 1, false},
            {L"Send the invoice", 1, false},
            {L"Home", 0, false},
            {L"Fix the kitchen tap", 1, false},
            {L"Buy stamps", 1, true},
    };
    return tareas;
}

void i_libera_tareas(void) { i_destruye(reinterpret_cast<void **>(&s_tareas)); }

void i_imprime(const tareas_t *tareas)
{
    for (const linea_tarea_t &linea : tareas->lineas)
        std::printf("    level %lu: %s%ls\n", (unsigned long)linea.nivel,
                    linea.nivel == 0 ? "" : linea.hecha ? "[x] " : "[ ] ", linea.texto.c_str());
}

// The dialog's data were accepted: the list has put its copy in s_tareas.
void i_aceptado(EventoComp_t *evt, void *dato)
{
    std::printf("  the host's to-do list, as accepted:\n");
    i_imprime(s_tareas);
}

// The list is going with its dialog.
void i_cerrada(EventoComp_t *evt, void *dato) { s_lista = NULL; }

// The line of the list showing a text (ULONG_MAX when none does).
ubulong i_linea_con_texto(const wchar_t *texto)
{
    for (ubulong linea = 0; linea < listab_numeroDelineas(s_lista); linea++) {
        wchar_t *deLinea = listab_dameTextoDeLinea(s_lista, linea);
        bool igual = widestr_iguales(deLinea, texto) == CIERTO;
        widestr_destruye(&deLinea);
        if (igual)
            return linea;
    }
    return UB_ULONG_MAX;
}

// The lines as the list shows them (items after a +) and the selected one.
void i_imprime_lista(void)
{
    std::printf("  the list shows:");
    for (ubulong linea = 0; linea < listab_numeroDelineas(s_lista); linea++) {
        wchar_t *texto = listab_dameTextoDeLinea(s_lista, linea);
        std::printf(" %s\"%ls\"", listab_numeroTabuladores(s_lista, linea) == 0 ? "" : "+", texto);
        widestr_destruye(&texto);
    }
    wchar_t *seleccionada = listab_dameTextoDeLinea(s_lista, listab_lineaSeleccionada(s_lista));
    std::printf("; \"%ls\" is selected\n", seleccionada);
    widestr_destruye(&seleccionada);
}

// ---- The user's steps ----

void i_paso_escribe(Dialogo_t *dialogo, void *dato)
{
    std::printf("user clicks \"Send the invoice\" in the to-do list and types \"Send the invoice to Grace\"\n");
    ubulong linea = i_linea_con_texto(L"Send the invoice");
    headless_listab_inyecta_seleccion(s_lista, linea);
    headless_listab_inyecta_texto(s_lista, linea, L"Send the invoice to Grace");
}

void i_paso_marca(Dialogo_t *dialogo, void *dato)
{
    std::printf("user ticks \"Renew the passport\"\n");
    listab_notificaMarcado(s_lista, i_linea_con_texto(L"Renew the passport"), CIERTO);
}

void i_paso_arrastra(Dialogo_t *dialogo, void *dato)
{
    std::printf("user drags the heading \"Home\" with its items up onto \"Paperwork\"\n");
    headless_listab_inyecta_seleccion(s_lista, i_linea_con_texto(L"Home"));
    headless_listab_inyecta_drag(s_lista, s_lista, i_linea_con_texto(L"Paperwork"), CIERTO);
    i_imprime_lista();
}

} // namespace

Componente_t *tareas_crea_lista(void)
{
    if (s_tareas == NULL) {
        s_tareas = i_tareas_iniciales();
        std::atexit(i_libera_tareas);
    }
    ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(i_iguales);
    ltbordup_t *borrar_duplicar = ltbordup_nousar_crea_no_borrable_duplicable();
    lttabula_t *tabula = lttabula_nousar_crea_no_tabulable(i_nivel);
    ltdesple_t *desple = ltdesple_nousar_crea_no_desplegable();
    ltselec_t *selec = ltselec_nousar_crea_seleccionable(i_tiene_casilla, i_marca_casilla, i_quita_casilla);
    lticono_t *iconos = lticono_nousar_crea_sin_iconos();
    ltmarca_t *marca = ltmarca_nousar_crea_no_marcable();
    ltcolor_t *color = ltcolor_nousar_crea_sin_color();
    lttexto_t *texto = lttexto_nousar_crea(i_texto, NULL, NULL);
    ltcorrec_t *correc = ltcorrec_nousar_crea_sin_correc();
    ltmueve_t *mueve = ltmueve_nousar_crea_mover_en_documento(i_se_puede_mover, i_posicion, i_mueve);
    ltlinea_t *lt_linea = ltlinea_nousar_crea_completo(NULL, NULL, i_editable, i_sustituye, i_lineas_del_grupo);
    ltpanel_t *lt_panel = ltpanel_nousar_crea_sin_panel();
    ltboton_t *botones = ltboton_nousar_crea_sin_botones();
    s_lista = listab_nousar_crea_editable("tareas", TIPO_TAREAS, 200, 120, reinterpret_cast<void **>(&s_tareas),
                                          FALSO, i_destruye, i_copia, &compara, i_se_puede_aceptar,
                                          i_numero_de_lineas, &borrar_duplicar, &tabula, &desple, &selec, &iconos,
                                          &marca, &color, &texto, &correc, &mueve, &lt_linea, &lt_panel, &botones);
    Componente_t *comp = listab_getComponente(s_lista);
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_ACEPTAR_DATOS, i_aceptado, NULL));
    comp_anadeReceptorComp(comp, rcpcomp_creaConDato(EVTCOMP_DESTRUCCION, i_cerrada, NULL));
    return comp;
}

void tareas_encola_guion(void)
{
    headless_dialogo_encola_funcion(i_paso_escribe, NULL);
    headless_dialogo_encola_funcion(i_paso_marca, NULL);
    headless_dialogo_encola_funcion(i_paso_arrastra, NULL);
}
