// A journaling layout manager for tests: a plain vertical stack whose every
// operation appends one line to a process-wide journal, in call order across
// all the managers made here.
//
//   vsttest::disp_diario_limpia();
//   comp_nousar_creaHijos(panel);
//   comp_setDispMgr(panel, vsttest::crea_disp_diario({.nombre = "p"}));
//   ... lay out ...
//   EXPECT_EQ(vsttest::disp_diario(), (std::vector<std::string>{
//       "dimDispMinima Panel_p", "disponHijos Panel_p 0"}));
//
// Lines (components by their unique id):
//   "anadeHijo <hijo>"            (" callback" appended when *cb holds an object;
//                                  the manager leaves it to the core)
//   "quitaHijo <hijo> <indice>"
//   "dimDispPreferida <comp>"     (largest child preferred width, sum of heights)
//   "dimDispMinima <comp>"        (the same with minimum sizes)
//   "disponHijos <comp> <0|1>"    (each non-empty child under the previous one:
//                                  comp_setLimites(hijo, 0, y, client width,
//                                  child's preferred height, flag))
//   "ajustaHijos <comp>"          (only when asked for; it creates no windows)
//   "destruye <nombre>"           ("destruye" alone without a name)
// Sums saturate at 0xFFFFFFFF.
#pragma once

#include <vestrol/dispmgr.h>
#include <vestrol/vestrol.h>

#include <functional>
#include <string>
#include <vector>

namespace vsttest {

struct OpcionesDispDiario {
    // Kind reported in `tipo` (DISP_RESERVADO: resizable, neither box nor layer).
    ublong tipo = DISP_RESERVADO;
    // Name written by destruye.
    std::string nombre{};
    // Fill operations 0 and 1 (both may be empty in a manager).
    bool conAnadeQuita = true;
    // Fill operation 5: it then replaces the core's creation of the children's
    // windows and only journals.
    bool conAjustaHijos = false;
    // Run inside disponHijos after the line is journaled and before the
    // children are placed (e.g. to ask for a second pass).
    std::function<void(Componente_t *comp, UBBOOL flag)> alDisponer{};
};

DispMgr_t *crea_disp_diario(OpcionesDispDiario opciones = {});

// The journal so far, and its reset.
const std::vector<std::string> &disp_diario();
void disp_diario_limpia();
// Appends a line of the test's own (e.g. from a kind table of its own), so
// one journal shows both in call order.
void disp_diario_anota(const std::string &linea);
// The journal as one text, one line per entry ("" when empty).
std::string disp_diario_texto();

} // namespace vsttest
