/*
 * Implements a layout manager as a table of free functions that share a per-manager options record
 * and a file-wide journal. crea_disp_diario moves the options into a heap record, hands it to
 * dispmgr_crea with the callbacks, and leaves the unwanted callback slots null. From then on the
 * toolkit drives everything: a callback journals its line first and then measures, places or
 * releases, so whatever is journaled during that work comes after it. The record dies with its
 * manager in i_destruye, while the journal stays until disp_diario_limpia empties it.
 */
#include "toolkit/vst_disp_diario.h"

#include <companions/callback.h>

namespace {

// Creating or destroying a manager does not clear it, so lines from an earlier test in the same
// process remain until disp_diario_limpia runs.
std::vector<std::string> g_diario;

struct DatosDiario {
    vsttest::OpcionesDispDiario opciones;
};

// The cast is unchecked: comp has to carry a manager made by crea_disp_diario.
DatosDiario *i_datos(Componente_t *comp)
{
    return static_cast<DatosDiario *>(disp_getDatos(comp));
}

std::string i_id(const Componente_t *comp)
{
    return comp != nullptr ? comp_idUnico(comp) : "(null)";
}

ubulong i_suma(ubulong a, ubulong b)
{
    // Comparing b with the room left keeps the test itself from wrapping: for a = 0xFFFFFFF0 and b
    // = 0x20 the room is 0xF, so the result is 0xFFFFFFFF and not 0x10.
    return b > 0xFFFFFFFFu - a ? 0xFFFFFFFFu : a + b;
}

void i_anadeHijo(Componente_t *hijo, callback_t **cb)
{
    std::string linea = "anadeHijo " + i_id(hijo);
    if (cb != nullptr && *cb != nullptr)
        linea += " callback";
    g_diario.push_back(linea);
}

void i_quitaHijo(Componente_t *hijo, ubulong indice)
{
    g_diario.push_back("quitaHijo " + i_id(hijo) + " " + std::to_string(indice));
}

// Children of 30x10 and 20x15 give 30x25; with no children the result is 0x0. Both outputs are
// written unconditionally, so neither pointer may be null.
void i_dimension(Componente_t *comp, ubulong *ancho, ubulong *alto, bool minimo)
{
    ubulong anchoMax = 0, altoSuma = 0;
    ubulong num = comp_getNumHijos(comp);
    for (ubulong i = 0; i < num; i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        ubulong anchoHijo, altoHijo;
        if (minimo)
            comp_getDimMinima(hijo, &anchoHijo, &altoHijo);
        else
            comp_getDimPreferida(hijo, &anchoHijo, &altoHijo);
        if (anchoHijo > anchoMax)
            anchoMax = anchoHijo;
        altoSuma = i_suma(altoSuma, altoHijo);
    }
    *ancho = anchoMax;
    *alto = altoSuma;
}

void i_dimDispPreferida(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    g_diario.push_back("dimDispPreferida " + i_id(comp));
    i_dimension(comp, ancho, alto, false);
}

void i_dimDispMinima(Componente_t *comp, ubulong *ancho, ubulong *alto)
{
    g_diario.push_back("dimDispMinima " + i_id(comp));
    i_dimension(comp, ancho, alto, true);
}

ubulong i_ancho_cliente(Componente_t *comp)
{
    ubulong ancho = 0, izquierdo = 0, derecho = 0;
    comp_getDimension(comp, &ancho, nullptr);
    comp_getDimBordes(comp, &izquierdo, &derecho, nullptr, nullptr);
    ubulong bordes = i_suma(izquierdo, derecho);
    // Borders as wide as the component or wider leave the width whole instead of wrapping the
    // unsigned subtraction: 100 with 4 + 4 gives 92, but 6 with 4 + 4 gives 6.
    return ancho > bordes ? ancho - bordes : ancho;
}

void i_disponHijos(Componente_t *comp, UBBOOL flag)
{
    g_diario.push_back("disponHijos " + i_id(comp) + " " + (flag == CIERTO ? "1" : "0"));
    DatosDiario *datos = i_datos(comp);
    if (datos->opciones.alDisponer)
        datos->opciones.alDisponer(comp, flag);
    // Measured after alDisponer has run, so a width changed by that hook is the one the children
    // get.
    ubulong anchoCliente = i_ancho_cliente(comp);
    ubulong y = 0;
    // The count is read again on each pass, so the loop follows a child list that changes while
    // children are being placed.
    for (ubulong i = 0; i < comp_getNumHijos(comp); i++) {
        Componente_t *hijo = comp_getHijo(comp, i);
        if (hijo == nullptr)
            continue;
        ubulong anchoHijo, altoHijo;
        comp_getDimPreferida(hijo, &anchoHijo, &altoHijo);
        comp_setLimites(hijo, 0, static_cast<ublong>(y), anchoCliente, altoHijo, flag);
        y = i_suma(y, altoHijo);
        // Keeps y within the positive 32-bit signed range for the cast to ublong on the next pass:
        // 0x7FFFFFF0 plus a height of 0x20 would be 0x80000010 and is capped.
        if (y > 0x7FFFFFFFu)
            y = 0x7FFFFFFFu;
    }
}

void i_ajustaHijos(Componente_t *comp)
{
    g_diario.push_back("ajustaHijos " + i_id(comp));
}

void i_destruye(DispMgr_t **dispMgr)
{
    // The name and the record are reached through *dispMgr, so both are dealt with before
    // dispmgr_destruye takes the manager away.
    DatosDiario *datos = static_cast<DatosDiario *>((*dispMgr)->datos);
    g_diario.push_back(datos->opciones.nombre.empty() ? std::string("destruye")
                                                       : "destruye " + datos->opciones.nombre);
    delete datos;
    dispmgr_destruye(dispMgr);
}

} // namespace

DispMgr_t *vsttest::crea_disp_diario(OpcionesDispDiario opciones)
{
    bool anadeQuita = opciones.conAnadeQuita;
    bool ajusta = opciones.conAjustaHijos;
    ublong tipo = opciones.tipo;
    // The manager owns this record from here on; i_destruye deletes it. The plain options were
    // copied out above because opciones is not read after the move.
    auto *datos = new DatosDiario{std::move(opciones)};
    return dispmgr_crea(anadeQuita ? i_anadeHijo : nullptr, anadeQuita ? i_quitaHijo : nullptr, i_dimDispPreferida,
                        i_dimDispMinima, i_disponHijos, ajusta ? i_ajustaHijos : nullptr, i_destruye, datos, tipo);
}

const std::vector<std::string> &vsttest::disp_diario()
{
    // This is the live journal, not a snapshot: a caller that wants to compare two moments has to
    // copy it.
    return g_diario;
}

void vsttest::disp_diario_limpia()
{
    g_diario.clear();
}

void vsttest::disp_diario_anota(const std::string &linea)
{
    g_diario.push_back(linea);
}

std::string vsttest::disp_diario_texto()
{
    std::string texto;
    for (const std::string &linea : g_diario) {
        texto += linea;
        texto += '\n';
    }
    return texto;
}
