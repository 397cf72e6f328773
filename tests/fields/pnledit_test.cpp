// Labelled edit rows: the shape each builder gives its row (caption, field,
// unit label; vertical or horizontal; panel or grid cells), the layout
// quirks that keep caption and field together, the texts each builder puts
// where, and the fields bound to the caller's variables.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/pnledit.h>
#include <vestrol/sttext.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubixspy.h>
#include <companions/ubixstr.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const ubulong MM = 3; // millimetres: a magnitude whose unit name is "mm"

// Signed 64-bit copies of a position and size. The tests subtract edges from the panel's limits,
// as in 200 - (c.y + c.alto), and signed members let such a difference go negative instead of
// wrapping to a huge unsigned number.
struct Rect {
    long long x, y, ancho, alto;
};

// The values mean something only after comp_setLimites has laid out the tree. The position of a
// nested component is relative to its parent panel: the shape test expects a field at x 3 inside a
// sub-panel that itself starts beyond x 66.
Rect rect(const Componente_t *comp)
{
    ublong x = 0, y = 0;
    ubulong ancho = 0, alto = 0;
    comp_getCoordenadas(comp, &x, &y, &ancho, &alto);
    return {x, y, ancho, alto};
}

// Building a std::wstring from a null pointer is undefined, so an absent text becomes a visible
// marker. Two absent texts then compare equal, an absent one differs from an empty one, and a
// failed check prints something readable.
std::wstring w(const wchar_t *texto)
{
    return texto != nullptr ? std::wstring(texto) : std::wstring(L"<none>");
}

// Leaves of fixed sizes (captions 60 x 16, fields and unit labels 50 x 20),
// so that the layout is known whatever the native layer measures.
void fija_hojas(Componente_t *comp)
{
    // Panels get no size of their own here; the function only recurses through them down to the
    // leaves. A test that wants a fixed sub-panel size sets it separately.
    if (comp->tipo == IT_PANEL) {
        // A grid panel reports its empty cells as null children, so each child is tested before
        // the recursion dereferences it.
        for (ubulong i = 0; i < comp_getNumHijos(comp); i++)
            if (comp_getHijo(comp, i) != nullptr)
                fija_hojas(comp_getHijo(comp, i));
        return;
    }
    // A unit label is an IT_STTEXT as well, so it takes the 60 x 16 branch along with the
    // captions, and 50 x 20 goes to the edit fields. The sizes must be set before comp_setLimites,
    // which the tests call last to place everything.
    if (comp->tipo == IT_STTEXT)
        comp_setDimMinimaExigida(comp, 60, 16);
    else
        comp_setDimMinimaExigida(comp, 50, 20);
}

// The caller's variables of one row and the records handed back.
struct Datos {
    // The three starting values differ from each other and from everything the tests type into the
    // fields, and all lie in the 0 to 10 range given to the builders. A variable that was written
    // by mistake therefore shows up in a plain comparison.
    double doble = 2.5;
    // The program values start at 0 so that a stored default, such as 7.5, can only be there
    // because the row wrote it.
    double programaDoble = 0.;
    ubulong largo = 4;
    ubulong programaLargo = 0;
    unsigned short corto = 6;
    unsigned short programaCorto = 0;
    // Each numeric builder fills the one record that matches its Campo, and the others stay null.
    // The tests do not use these pointers after the row's root has been destroyed.
    EditDouble_t *editDouble = nullptr;
    EditULong_t *editULong = nullptr;
    EditUShort_t *editUShort = nullptr;
};

// Tells which variable and which record of Datos a builder works on. The tests use it to pick the
// setter and the variable to check, and the shape test also derives the expected alignment of the
// unit label from it.
enum Campo { DOBLE, LARGO, CORTO };

// Adds nothing to the toolkit fixture; it gives these tests a suite name of their own.
class PnlEditTest : public VstTestToolkit {};

// ---- Numeric rows in a new panel ----

struct FilaNumerica {
    // More than a label for the trace: the tests search it for "SoloLectura" and "Defecto" to
    // decide which checks a row gets. Renaming an entry can silently move it from one test to
    // another.
    const char *nombre;
    // Hides the different parameter lists behind one signature, so that one loop can drive every
    // builder. The test that calls it must destroy the returned panel through its root component.
    std::function<Panel_t *(Datos &, UBBOOL conUnidades, UBBOOL vertical)> crea;
    Campo campo;
    const wchar_t *ayuda;  // the caption's help, or nullptr
    const wchar_t *titulo; // the field's title
    const wchar_t *unidad; // the unit label's text
};

// One entry per builder, and each test loops over the whole table, so a new entry is picked up by
// all of them. The expected texts stand beside the call that supplies them and have to be changed
// together with it.
std::vector<FilaNumerica> filas_numericas()
{
    return {
        {"NumeroDouble",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // The field stays bound to the address of d.doble and writes there when the data are
             // accepted. The Datos must therefore outlive the panel, which is why the tests
             // declare it first and destroy the row within the same scope.
             return nousar_pnlEdit_NumeroDouble("f", "Length", &d.doble, 0., 10., MM, 0.01, &d.editDouble, 5, u, v);
         },
         DOBLE, nullptr, L"Length", L"mm"},
        {"NumeroDoubleConAyuda",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroDoubleConAyuda("f", "Length", "The length", &d.doble, 0., 10., MM, 0.01,
                                                        &d.editDouble, 5, u, v);
         },
         DOBLE, L"The length", L"Length", L"mm"},
        {"NumeroDoubleConAyuda_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // The non-ASCII letters check that the wide builder hands its texts on unchanged,
             // both to the caption's help and to the field's title.
             return nousar_pnlEdit_NumeroDoubleConAyuda_u("f", L"Länge", L"Die Länge", &d.doble, 0., 10., MM, 0.01,
                                                          &d.editDouble, 5, u, v);
         },
         DOBLE, L"Die Länge", L"Länge", L"mm"},
        {"NumeroDoubleConAyudaDefecto",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // The default of 7.5 differs from the starting 2.5 and from the 3.25 typed by the
             // acceptance test, so a restored default cannot be mistaken for either value.
             return nousar_pnlEdit_NumeroDoubleConAyudaDefecto("f", "Length", "The length", &d.doble, 7.5,
                                                               &d.programaDoble, 0., 10., MM, 0.01, &d.editDouble,
                                                               5, u, v);
         },
         DOBLE, L"The length", L"Length", L"mm"},
        {"NumeroDoubleConAyudaDefecto_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroDoubleConAyudaDefecto_u("f", L"Length", L"The length", &d.doble, 7.5,
                                                                 &d.programaDoble, 0., 10., MM, 0.01,
                                                                 &d.editDouble, 5, u, v);
         },
         DOBLE, L"The length", L"Length", L"mm"},
        {"NumeroDoubleConTooltip",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // The tooltip text takes the place of the caption as the field's title, and the
             // caption itself gets no help. The expected title is therefore "Beam length" and not
             // "Length".
             return nousar_pnlEdit_NumeroDoubleConTooltip("f", "Length", "Beam length", &d.doble, 0., 10., MM, 0.01,
                                                          &d.editDouble, 5, u, v);
         },
         DOBLE, nullptr, L"Beam length", L"mm"},
        {"NumeroDoubleConTooltip_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroDoubleConTooltip_u("f", L"Length", L"Beam length", &d.doble, 0., 10., MM,
                                                            0.01, &d.editDouble, 5, u, v);
         },
         DOBLE, nullptr, L"Beam length", L"mm"},
        {"NumeroDouble_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return pnlEdit_nousar_NumeroDouble_u("f", L"Length", &d.doble, 0., 10., MM, 0.01, &d.editDouble, 5, u,
                                                  v);
         },
         DOBLE, nullptr, L"Length", L"mm"},
        {"NumeroDoubleUd_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // The Ud builders take the unit as a text instead of a magnitude such as MM, so the
             // label must show exactly the string passed here.
             return pnlEdit_nousar_NumeroDoubleUd_u("f", L"Load", &d.doble, 0., 10., L"kN", 0.01, &d.editDouble, 5,
                                                    u, v);
         },
         DOBLE, nullptr, L"Load", L"kN"},
        {"NumeroDoubleSoloLectura",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // A read-only builder receives the value of d.doble and not its address, so the row
             // has no caller's variable to write to.
             return pnlEdit_NumeroDoubleSoloLectura("f", "Length", d.doble, 0., 10., MM, 0.01, &d.editDouble, 5, u,
                                                    v);
         },
         DOBLE, nullptr, L"Length", L"mm"},
        {"NumeroDoubleSoloLectura_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return pnlEdit_NumeroDoubleSoloLectura_u("f", L"Length", d.doble, 0., 10., MM, 0.01, &d.editDouble, 5,
                                                      u, v);
         },
         DOBLE, nullptr, L"Length", L"mm"},
        {"NumeroDoubleUdSoloLectura_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return pnlEdit_NumeroDoubleUdSoloLectura_u("f", L"Load", d.doble, 0., 10., L"kN", 0.01, &d.editDouble,
                                                        5, u, v);
         },
         DOBLE, nullptr, L"Load", L"kN"},
        {"NumeroULongConAyuda",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroULongConAyuda("f", "Count", "How many", &d.largo, 0, 10, MM, &d.editULong,
                                                       5, u, v);
         },
         LARGO, L"How many", L"Count", L"mm"},
        {"NumeroULongConAyuda_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroULongConAyuda_u("f", L"Count", L"How many", &d.largo, 0, 10, MM,
                                                         &d.editULong, 5, u, v);
         },
         LARGO, L"How many", L"Count", L"mm"},
        {"NumeroULongUdConAyuda_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             // As with the double Ud builders, the unit is free text. Here it is combined with
             // help, which belongs to the caption, while the title of the field is still the
             // caption's text.
             return nousar_pnlEdit_NumeroULongUdConAyuda_u("f", L"Bolts", L"How many", &d.largo, 0, 10, L"pcs",
                                                           &d.editULong, 5, u, v);
         },
         LARGO, L"How many", L"Bolts", L"pcs"},
        {"NumeroULongSoloLectura",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return pnlEdit_NumeroULongSoloLectura("f", "Count", d.largo, 0, 10, MM, &d.editULong, 5, u, v);
         },
         LARGO, nullptr, L"Count", L"mm"},
        {"NumeroULongSoloLectura_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return pnlEdit_NumeroULongSoloLectura_u("f", L"Count", d.largo, 0, 10, MM, &d.editULong, 5, u, v);
         },
         LARGO, nullptr, L"Count", L"mm"},
        {"NumeroULongUdSoloLectura_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return pnlEdit_NumeroULongUdSoloLectura_u("f", L"Bolts", d.largo, 0, 10, L"pcs", &d.editULong, 5, u,
                                                       v);
         },
         LARGO, nullptr, L"Bolts", L"pcs"},
        {"NumeroUShortConAyuda",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroUShortConAyuda("f", "Floors", "How many", &d.corto, 0, 10, MM,
                                                        &d.editUShort, 5, u, v);
         },
         CORTO, L"How many", L"Floors", L"mm"},
        {"NumeroUShortConAyuda_u",
         [](Datos &d, UBBOOL u, UBBOOL v) {
             return nousar_pnlEdit_NumeroUShortConAyuda_u("f", L"Floors", L"How many", &d.corto, 0, 10, MM,
                                                          &d.editUShort, 5, u, v);
         },
         CORTO, L"How many", L"Floors", L"mm"},
    };
}

// Goes from the typed record to its component, so the test can compare it with the component found
// by walking the panel. If the builder handed back no record the result is null, and the
// comparison fails instead of a null record being dereferenced.
Componente_t *campo_devuelto(const Datos &d, Campo campo)
{
    switch (campo) {
    case DOBLE: return d.editDouble != nullptr ? editdoub_getComp(d.editDouble) : nullptr;
    case LARGO: return d.editULong != nullptr ? editulon_getComp(d.editULong) : nullptr;
    case CORTO: return d.editUShort != nullptr ? editusho_getComp(d.editUShort) : nullptr;
    }
    // The switch covers each enumerator; this return is for a value outside the enumeration, where
    // control would otherwise run off the end of the function.
    return nullptr;
}

// Every builder x orientation x unit label: which component sits where and
// with which texts, and how the row lays out in a panel larger than it needs.
TEST_F(PnlEditTest, NumericRowShapes)
{
    const long long s = 3; // the normal separation
    for (const FilaNumerica &fila : filas_numericas()) {
        for (UBBOOL vertical : {FALSO, CIERTO}) {
            for (UBBOOL conUnidades : {FALSO, CIERTO}) {
                SCOPED_TRACE(std::string(fila.nombre) + (vertical ? " vertical" : " horizontal") +
                             (conUnidades ? " with units" : " without units"));
                // A new Datos for each combination keeps values and record pointers of the
                // previous row from leaking into this one.
                Datos d;
                Panel_t *panel = fila.crea(d, conUnidades, vertical);
                Componente_t *raiz = panel_getComp(panel);
                // Checks that guard a later index or dereference are ASSERTs, which leave the test
                // function at once. The EXPECTs let the remaining checks of the same row run.
                ASSERT_EQ(comp_getNumHijos(raiz), 2u);
                Componente_t *etiqueta = comp_getHijo(raiz, 0);
                Componente_t *segundo = comp_getHijo(raiz, 1);
                ASSERT_EQ(etiqueta->tipo, IT_STTEXT);
                EXPECT_EQ(w(comp_getAyuda(etiqueta)), w(fila.ayuda));
                // Without a unit label the second child is the field itself. With one it is a
                // sub-panel holding the field and then the label, so campo is redirected below,
                // while segundo remains the component that the outer row places.
                Componente_t *campo = segundo;
                Componente_t *unidad = nullptr;
                if (conUnidades) {
                    ASSERT_EQ(segundo->tipo, IT_PANEL);
                    ASSERT_EQ(comp_getNumHijos(segundo), 2u);
                    campo = comp_getHijo(segundo, 0);
                    unidad = comp_getHijo(segundo, 1);
                    ASSERT_EQ(unidad->tipo, IT_STTEXT);
                    EXPECT_EQ(w(comp_getTexto_u(unidad)), fila.unidad);
                }
                ASSERT_EQ(campo->tipo, IT_EDITTEXT);
                EXPECT_EQ(campo_devuelto(d, fila.campo), campo) << "the typed record is handed back";
                // The left side is a std::wstring, so this compares characters, although
                // fila.titulo is a plain pointer.
                EXPECT_EQ(w(comp_getTituloCampo_ParaTooltipRango(campo)), fila.titulo);

                // All minimum sizes come before comp_setLimites, because that call computes the
                // layout the rectangles are read from. The 300 asked for the sub-panel leaves
                // about 190 to spare beside the field's 50 and the label's 60.
                fija_hojas(raiz);
                if (conUnidades) // room to spare in the sub-panel shows its alignment
                    comp_setDimMinimaExigida(segundo, 300, 26);
                // The 500 x 200 given here comes back as literals in the checks below: 200 in the
                // vertical balance, 100 as half the height, and 500 as the right edge. Change them
                // together.
                comp_setLimites(raiz, 0, 0, 500, 200, CIERTO);
                Rect e = rect(etiqueta), c = rect(segundo);
                EXPECT_EQ(e.x, s) << "column 0: a normal separation before it";
                if (vertical) {
                    EXPECT_EQ(c.y, e.y + e.alto) << "the caption sits right above the field";
                    // Compares the space above the caption with the space below the field. With a
                    // 16 high caption and a 20 high field, 164 of the 200 remain, or 82 on each
                    // side if split evenly. A difference of up to 4 is accepted.
                    long long arriba = e.y, abajo = 200 - (c.y + c.alto);
                    EXPECT_LE(std::llabs(arriba - abajo), s + 1) << "together in the middle of the height";
                    // If the column took the whole width, its right edge would come close to 500.
                    // Ending before 450 shows that the spare width went to the space behind it;
                    // even the 300 wide sub-panel, starting at 3, ends near 303.
                    EXPECT_LT(c.x + c.ancho, 500 - 50) << "the extensible space after column 0";
                } else {
                    // A caption 16 high starts at 92, and 92 + 8 gives 100. The check looks at the
                    // middle only, so it does not depend on the caption keeping its minimum
                    // height.
                    EXPECT_EQ(e.y + e.alto / 2, 100) << "the caption is centred in the height";
                    // With the caption at x 3 and 60 wide, a field that followed after one normal
                    // separation would start at 66. It has to start further right than that.
                    EXPECT_GT(c.x, e.x + e.ancho + s) << "pushed away from the caption";
                }
                if (conUnidades) {
                    Rect f = rect(campo), u = rect(unidad);
                    // Left-aligned means that the field starts one separation into the sub-panel
                    // and the unit follows within two. For a field at 3 and 50 wide, the label
                    // must start at 59 or before; with spare width shared out between them, it
                    // would not.
                    bool juntos = f.x == s && u.x <= f.x + f.ancho + 2 * s;
                    // The equality works in both directions: double rows must be together, and the
                    // unsigned long and unsigned short rows must not be.
                    EXPECT_EQ(juntos, fila.campo == DOBLE)
                        << "only the double rows align the field and its unit to the left";
                }
                comp_destruye(&raiz);
            }
        }
    }
}

// The read-only rows show the value and write nothing back; the unsigned
// ones keep it in a private cell freed with the field (the fixture checks
// that every block is released).
TEST_F(PnlEditTest, ReadOnlyRowsWriteNothingBack)
{
    for (const FilaNumerica &fila : filas_numericas()) {
        // Rows bound to a variable are left to BoundRowsWriteOnAcceptance, which skips the
        // opposite set by the same search in the name.
        if (std::string(fila.nombre).find("SoloLectura") == std::string::npos)
            continue;
        SCOPED_TRACE(fila.nombre);
        Datos d;
        Panel_t *panel = fila.crea(d, FALSO, FALSO);
        Componente_t *raiz = panel_getComp(panel);
        if (fila.campo == LARGO) {
            // Reading the 9 back proves that the field took the new number, so an unchanged
            // d.largo afterwards cannot be explained by the setter having been ignored.
            editulon_setNumero(d.editULong, 9);
            EXPECT_EQ(editulon_getNumero(d.editULong), 9u);
        } else {
            // The read-only entries of the table are either LARGO or DOBLE, so this branch means
            // double. A read-only CORTO entry would need its own branch, since editDouble would be
            // null for it.
            editdoub_setNumero(d.editDouble, 9.);
        }
        // The same call makes a bound row write its variable. Here both variables must keep their
        // starting values of 4 and 2.5.
        comp_aceptaDatosComponente(raiz);
        EXPECT_EQ(d.largo, 4u);
        EXPECT_EQ(d.doble, 2.5);
        comp_destruye(&raiz);
    }
}

// The bound rows write the field's value into the caller's variable on
// acceptance only; the Defecto rows restore their default and keep the
// program value.
TEST_F(PnlEditTest, BoundRowsWriteOnAcceptance)
{
    for (const FilaNumerica &fila : filas_numericas()) {
        const std::string nombre = fila.nombre;
        if (nombre.find("SoloLectura") != std::string::npos)
            continue;
        SCOPED_TRACE(nombre);
        Datos d;
        // Built with a unit label, the field sits one level deeper in a sub-panel. Acceptance
        // starts at the root, so the test also shows that it reaches nested fields.
        Panel_t *panel = fila.crea(d, CIERTO, FALSO);
        Componente_t *raiz = panel_getComp(panel);
        // The typed numbers lie inside the 0 to 10 range and differ from the starting values.
        // 3.25, like 2.5 and 7.5, is exact in binary, so the doubles can be compared with
        // EXPECT_EQ without a tolerance.
        switch (fila.campo) {
        case DOBLE: editdoub_setNumero(d.editDouble, 3.25); break;
        case LARGO: editulon_setNumero(d.editULong, 8); break;
        case CORTO: editusho_setNumero(d.editUShort, 9); break;
        }
        // Setting the number changes the field only. All three variables are checked, whatever the
        // row's type, before acceptance is called.
        EXPECT_EQ(d.doble, 2.5);
        EXPECT_EQ(d.largo, 4u);
        EXPECT_EQ(d.corto, 6u);
        comp_aceptaDatosComponente(raiz);
        switch (fila.campo) {
        case DOBLE: EXPECT_EQ(d.doble, 3.25); break;
        case LARGO: EXPECT_EQ(d.largo, 8u); break;
        case CORTO: EXPECT_EQ(d.corto, 9u); break;
        }
        // The Defecto entries of this table are double rows, so editDouble is filled here. An
        // entry of another type would need its own getter and program value.
        if (nombre.find("Defecto") != std::string::npos) {
            // The field still holds 3.25 at this point, so reading 7.5 shows that the default
            // replaced it. Only then are the defaults stored, and programaDoble must go from 0 to
            // 7.5.
            comp_aplicaValoresPorDefecto(raiz);
            EXPECT_EQ(editdoub_getNumero(d.editDouble), 7.5);
            comp_guardaValoresPorDefecto(raiz);
            EXPECT_EQ(d.programaDoble, 7.5);
        }
        comp_destruye(&raiz);
    }
}

// ---- Text rows in a new panel ----

struct FilaTexto {
    const char *nombre;
    // Receives both a narrow and a wide variable; each entry binds the one its builder supports
    // and ignores the other. Entries for single-line builders ignore the row count as well.
    std::function<Panel_t *(char **, wchar_t **, EditText_t **, ubulong filas, UBBOOL vertical)> crea;
    // When false, the loop skips the three-row case, which would otherwise build the same
    // single-line row again and then expect a text area.
    bool admite_filas; // the builder takes a row count
    const wchar_t *ayuda;
    // Selects the variable that must change on acceptance; the other one must stay as it was.
    bool ancha; // the variable is wide
};

std::vector<FilaTexto> filas_texto()
{
    return {
        {"TextoConAyuda",
         [](char **t, wchar_t **, EditText_t **e, ubulong, UBBOOL v) {
             return nousar_pnlEdit_TextoConAyuda("t", "Name", "Your name", t, 20, e, v);
         },
         false, L"Your name", false},
        {"TextoConAyuda_U",
         [](char **t, wchar_t **, EditText_t **e, ubulong, UBBOOL v) {
             // The suffixes differ only in case. The _U builder takes wide caption and help texts
             // but binds a char * variable, while _u below binds a wchar_t * one. The area
             // builders follow the same pattern.
             return nousar_pnlEdit_TextoConAyuda_U("t", L"Name", L"Your name", t, 20, e, v);
         },
         false, L"Your name", false},
        {"TextoConAyuda_u",
         [](char **, wchar_t **t, EditText_t **e, ubulong, UBBOOL v) {
             return nousar_pnlEdit_TextoConAyuda_u("t", L"Name", L"Your name", t, 20, e, v);
         },
         false, L"Your name", true},
        {"crea_area_texto",
         [](char **t, wchar_t **, EditText_t **e, ubulong filas, UBBOOL v) {
             return pnledit_nousar_crea_area_texto("t", "Notes", t, filas, 20, e, v);
         },
         true, nullptr, false},
        {"crea_area_texto_U",
         [](char **t, wchar_t **, EditText_t **e, ubulong filas, UBBOOL v) {
             return pnledit_nousar_crea_area_texto_U("t", L"Notes", t, filas, 20, e, v);
         },
         true, nullptr, false},
        {"crea_area_texto_u",
         [](char **, wchar_t **t, EditText_t **e, ubulong filas, UBBOOL v) {
             return pnledit_nousar_crea_area_texto_u("t", L"Notes", L"Free text", t, filas, 20, e, v);
         },
         true, L"Free text", true},
    };
}

TEST_F(PnlEditTest, TextRowShapesAndBinding)
{
    for (const FilaTexto &fila : filas_texto()) {
        // Area builders run with one row and with three. With a single row they must give an
        // ordinary field, neither multi-line nor with a vertical scroll bar.
        for (ubulong filas : {1u, 3u}) {
            if (filas > 1 && !fila.admite_filas)
                continue;
            for (UBBOOL vertical : {FALSO, CIERTO}) {
                SCOPED_TRACE(std::string(fila.nombre) + " rows " + std::to_string(filas) +
                             (vertical ? " vertical" : " horizontal"));
                // The row is given the address of each pointer, and acceptance can leave another
                // string there, so the variables start as heap copies and not as literals. Both
                // begin as "old" so that the unbound one can be checked too.
                char *texto = cad_copia_cadena("old");
                wchar_t *texto_u = widestr_copia(L"old");
                EditText_t *edit = nullptr;
                Panel_t *panel = fila.crea(&texto, &texto_u, &edit, filas, vertical);
                Componente_t *raiz = panel_getComp(panel);
                ASSERT_EQ(comp_getNumHijos(raiz), 2u);
                Componente_t *etiqueta = comp_getHijo(raiz, 0);
                Componente_t *campo = comp_getHijo(raiz, 1);
                EXPECT_EQ(etiqueta->tipo, IT_STTEXT);
                EXPECT_EQ(w(comp_getAyuda(etiqueta)), w(fila.ayuda));
                ASSERT_EQ(campo->tipo, IT_EDITTEXT);
                // The record is dereferenced a few lines below, so a builder that hands none back
                // must stop the test here.
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edittext_getComp(edit), campo);
                EXPECT_EQ(edit->multiLinea, filas > 1 ? CIERTO : FALSO);
                EXPECT_EQ(edittext_hay_barra_scroll_vertical(edit), filas > 1 ? CIERTO : FALSO);
                if (filas > 1) {
                    EXPECT_EQ(edit->minFilas, filas);
                }

                fija_hojas(raiz);
                // Has to follow fija_hojas, which gave the field a single line of 50 x 20 and
                // would overwrite this size if it ran later. Three rows make 50 x 60.
                comp_setDimMinimaExigida(campo, 50, (unsigned short)(20 * filas));
                comp_setLimites(raiz, 0, 0, 500, 200, CIERTO);
                Rect e = rect(etiqueta), c = rect(campo);
                if (vertical) {
                    EXPECT_EQ(c.y, e.y + e.alto);
                } else if (filas > 1) {
                    EXPECT_LT(e.y, c.y + c.alto / 2) << "a text area's row is aligned to the top";
                    // The field is 60 high and the caption 16, so a centred caption would start 22
                    // below the field's top. Equal tops rule that out.
                    EXPECT_EQ(e.y, c.y);
                } else {
                    // Compares middles and not tops, because the heights differ: a 16 high caption
                    // centred on a 20 high field starts 2 lower.
                    EXPECT_EQ(e.y + e.alto / 2, c.y + c.alto / 2) << "a single line is centred";
                }

                // Typed into the component, not the variable; the variable is checked only after
                // the acceptance that follows.
                edittext_setTextoConAviso_u(campo, L"new", FALSO);
                comp_aceptaDatosComponente(raiz);
                if (fila.ancha) {
                    EXPECT_EQ(w(texto_u), L"new");
                    EXPECT_STREQ(texto, "old");
                } else {
                    EXPECT_STREQ(texto, "new");
                    EXPECT_EQ(w(texto_u), L"old");
                }
                // The row is destroyed before the strings, so its bound variables are still valid
                // while it is taken down. Each pointer is then freed with whatever string it holds
                // by now.
                comp_destruye(&raiz);
                ubixstr_destruye(&texto);
                widestr_destruye(&texto_u);
            }
        }
    }
}

// ---- Rows in a grid ----

struct FilaGrid {
    const char *nombre;
    // Unlike the builders of the other tables, these return nothing: they put their components
    // into the cells of a panel the caller already has. Text entries ignore the unit flag.
    std::function<void(Panel_t *, Datos &, char **, wchar_t **, UBBOOL conUnidades)> pon;
    // False for the text rows, which have no unit label, so the loop does not run them a second
    // time with the flag set.
    bool admite_unidades;
    const wchar_t *ayuda;
    const wchar_t *tooltip; // the field's own tooltip, or nullptr
};

std::vector<FilaGrid> filas_grid()
{
    // The lambdas run after this function has returned, so they capture by value; a captured
    // reference to these locals would dangle by then.
    const ubulong F = 1, C = 1;
    return {
        {"setEnGridNumeroDouble",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDouble(p, "g", "Length", &d.doble, 0., 10., MM, 0.01, &d.editDouble, 5, u,
                                                  F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroDouble_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDouble_u(p, "g", L"Length", &d.doble, 0., 10., MM, 0.01, &d.editDouble,
                                                    5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroDoubleConAyuda",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDoubleConAyuda(p, "g", "Length", "Help", &d.doble, 0., 10., MM, 0.01,
                                                          &d.editDouble, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroDoubleConAyuda_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDoubleConAyuda_u(p, "g", L"Length", L"Help", &d.doble, 0., 10., MM, 0.01,
                                                            &d.editDouble, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroDoubleDefecto",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDoubleDefecto(p, "g", "Length", &d.doble, 1., &d.programaDoble, 0., 10.,
                                                         MM, 0.01, &d.editDouble, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroDoubleDefecto_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDoubleDefecto_u(p, "g", L"Length", &d.doble, 1., &d.programaDoble, 0.,
                                                           10., MM, 0.01, &d.editDouble, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroDoubleConAyudaDefecto",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto(p, "g", "Length", "Help", &d.doble, 1.,
                                                                 &d.programaDoble, 0., 10., MM, 0.01,
                                                                 &d.editDouble, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroDoubleConAyudaDefecto_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto_u(p, "g", L"Length", L"Help", &d.doble, 1.,
                                                                   &d.programaDoble, 0., 10., MM, 0.01,
                                                                   &d.editDouble, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroDoubleSoloLectura",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             // The value is the literal 2., so the only member of Datos this entry touches is the
             // record handed back.
             pnlEdit_setEnGridNumeroDoubleSoloLectura(p, "g", "Length", 2., 0., 10., MM, 0.01, &d.editDouble, 5, u,
                                                      F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroDoubleSoloLectura_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             pnlEdit_setEnGridNumeroDoubleSoloLectura_u(p, "g", L"Length", 2., 0., 10., MM, 0.01, &d.editDouble, 5,
                                                        u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroDoubleConAyudaSoloLectura",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             pnlEdit_setEnGridNumeroDoubleConAyudaSoloLectura(p, "g", "Length", "Help", 2., 0., 10., MM, 0.01,
                                                              &d.editDouble, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroLong",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             // Despite the Long in its name, this builder takes the unsigned variable and an
             // EditULong_t record, just like the ULong ones.
             nousar_pnlEdit_setEnGridNumeroLong(p, "g", "Count", &d.largo, 0, 10, MM, &d.editULong, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroULong_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroULong_u(p, "g", L"Count", &d.largo, 0, 10, MM, &d.editULong, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroLongDefecto",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroLongDefecto(p, "g", "Count", &d.largo, 1, &d.programaLargo, 0, 10, MM,
                                                       &d.editULong, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroULongConAyuda",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroULongConAyuda(p, "g", "Count", "Help", &d.largo, 0, 10, MM, &d.editULong,
                                                         5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroULongConAyuda_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroULongConAyuda_u(p, "g", L"Count", L"Help", &d.largo, 0, 10, MM,
                                                           &d.editULong, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroULongConAyudaDefecto",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroULongConAyudaDefecto(p, "g", "Count", "Help", &d.largo, 1,
                                                                &d.programaLargo, 0, 10, MM, &d.editULong, 5, u, F,
                                                                C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroULongConTooltip_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             // The text goes to the tooltip of the field and not to the help of the caption, so
             // the expected help stays null. It is the one entry that exercises the tooltip check.
             nousar_pnlEdit_setEnGridNumeroULongConTooltip_u(p, "g", L"Count", L"Number of bolts", &d.largo, 0, 10,
                                                             MM, &d.editULong, 5, u, F, C);
         },
         true, nullptr, L"Number of bolts"},
        {"setEnGridNumeroUShortConAyuda",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroUShortConAyuda(p, "g", "Floors", "Help", &d.corto, 0, 10, MM,
                                                          &d.editUShort, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroUShortConAyuda_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroUShortConAyuda_u(p, "g", L"Floors", L"Help", &d.corto, 0, 10, MM,
                                                            &d.editUShort, 5, u, F, C);
         },
         true, L"Help", nullptr},
        {"setEnGridNumeroUShortDefecto",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroUShortDefecto(p, "g", "Floors", &d.corto, 1, &d.programaCorto, 0, 10, MM,
                                                         &d.editUShort, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridNumeroUShortDefecto_u",
         [=](Panel_t *p, Datos &d, char **, wchar_t **, UBBOOL u) {
             nousar_pnlEdit_setEnGridNumeroUShortDefecto_u(p, "g", L"Floors", &d.corto, 1, &d.programaCorto, 0, 10,
                                                           MM, &d.editUShort, 5, u, F, C);
         },
         true, nullptr, nullptr},
        {"setEnGridTextoConAyuda",
         [=](Panel_t *p, Datos &, char **t, wchar_t **, UBBOOL) {
             // The text entries pass NULL for the record, so the builders must cope with a caller
             // who does not want it. The test finds the field through its cell instead.
             nousar_pnlEdit_setEnGridTextoConAyuda(p, "g", "Name", "Help", t, NULL, 20, F, C);
         },
         false, L"Help", nullptr},
        {"setEnGridTextoConAyuda_u",
         [=](Panel_t *p, Datos &, char **, wchar_t **t, UBBOOL) {
             nousar_pnlEdit_setEnGridTextoConAyuda_u(p, "g", L"Name", L"Help", t, NULL, 20, F, C);
         },
         false, L"Help", nullptr},
        {"setEnGridTexto_a_ConAyuda_u",
         [=](Panel_t *p, Datos &, char **t, wchar_t **, UBBOOL) {
             // Wide caption and help with a narrow variable, the combination that the panel
             // builders mark with _U.
             nousar_pnlEdit_setEnGridTexto_a_ConAyuda_u(p, "g", L"Name", L"Help", t, NULL, 20, F, C);
         },
         false, L"Help", nullptr},
        {"set_en_grid_area_texto",
         [=](Panel_t *p, Datos &, char **t, wchar_t **, UBBOOL) {
             // The area builders order their arguments differently: the variable comes before the
             // help, and the row count and the record follow it.
             pnledit_nousar_set_en_grid_area_texto(p, "g", "Notes", t, "Help", 3, 20, NULL, F, C);
         },
         false, L"Help", nullptr},
        {"set_en_grid_area_textoU",
         [=](Panel_t *p, Datos &, char **t, wchar_t **, UBBOOL) {
             pnledit_nousar_set_en_grid_area_textoU(p, "g", L"Notes", t, L"Help", 3, 20, NULL, F, C);
         },
         false, L"Help", nullptr},
        {"set_en_grid_area_texto_u",
         [=](Panel_t *p, Datos &, char **, wchar_t **t, UBBOOL) {
             pnledit_nousar_set_en_grid_area_texto_u(p, "g", L"Notes", t, L"Help", 3, 20, NULL, F, C);
         },
         false, L"Help", nullptr},
    };
}

// A grid row takes two cells, or three with a unit label, from (1, 1) on.
TEST_F(PnlEditTest, GridRowsFillTheirCells)
{
    // Five columns leave a free cell on both sides of the widest row, which covers columns 1 to 3,
    // so a component placed too far left or right shows up as an extra occupied cell.
    const ubulong COLUMNAS = 5;
    for (const FilaGrid &fila : filas_grid()) {
        for (UBBOOL conUnidades : {FALSO, CIERTO}) {
            if (conUnidades && !fila.admite_unidades)
                continue;
            SCOPED_TRACE(std::string(fila.nombre) + (conUnidades ? " with units" : ""));
            Panel_t *panel = panel_creaConDisposicion("grid", dispcaja_creaGrid(3, COLUMNAS));
            Datos d;
            char *texto = cad_copia_cadena("");
            wchar_t *texto_u = widestr_copia(L"");
            fila.pon(panel, d, &texto, &texto_u, conUnidades);
            Componente_t *raiz = panel_getComp(panel);
            // Collects the index of each cell that holds a component. Comparing the whole list
            // checks that the expected cells are filled and also that no other one is.
            std::vector<ubulong> ocupadas;
            for (ubulong i = 0; i < comp_getNumHijos(raiz); i++)
                if (comp_getHijo(raiz, i) != nullptr)
                    ocupadas.push_back(i);
            // Cells are numbered row by row, so (1, 1) in five columns is 1 * 5 + 1 = 6. The
            // caption is in 6, the field in 7 and the unit label, if there is one, in 8, directly
            // in the grid and without a sub-panel.
            const ubulong base = 1 * COLUMNAS + 1;
            std::vector<ubulong> esperadas = {base, base + 1};
            if (conUnidades)
                esperadas.push_back(base + 2);
            EXPECT_EQ(ocupadas, esperadas);
            Componente_t *etiqueta = comp_getHijo(raiz, base);
            Componente_t *campo = comp_getHijo(raiz, base + 1);
            ASSERT_NE(etiqueta, nullptr);
            ASSERT_NE(campo, nullptr);
            EXPECT_EQ(etiqueta->tipo, IT_STTEXT);
            EXPECT_EQ(w(comp_getAyuda(etiqueta)), w(fila.ayuda));
            EXPECT_EQ(campo->tipo, IT_EDITTEXT);
            if (conUnidades) {
                // The literal holds because every entry that admits units passes MM. An entry with
                // another magnitude or a free unit text would need an expected text of its own.
                EXPECT_EQ(w(comp_getTexto_u(comp_getHijo(raiz, base + 2))), L"mm");
            }
            if (fila.tooltip != nullptr) {
                // The returned string belongs to the caller and is freed below. The check looks
                // for the text inside it, since the tooltip may hold more than what the builder
                // was given.
                wchar_t *tooltip = comp_getToolTip_InfoYRango_u(campo);
                EXPECT_NE(std::wstring(tooltip).find(fila.tooltip), std::wstring::npos) << w(tooltip);
                widestr_destruye(&tooltip);
            }
            comp_destruye(&raiz);
            ubixstr_destruye(&texto);
            widestr_destruye(&texto_u);
        }
    }
}

// The grid builders marked so require their help text; nothing is made
// before the refusal.
TEST_F(PnlEditTest, GridBuildersThatRequireAHelpTextRefuseNone)
{
    Panel_t *panel = panel_creaConDisposicion("grid", dispcaja_creaGrid(1, 3));
    Datos d;
    // The second argument is the text of the refused condition, so the error has to come from the
    // check on the help and not from some other one. The remaining arguments are ordinary values,
    // leaving the missing help as the only reason to refuse.
    EXPECT_ERROR_INTERNO(nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto(panel, "g", "L", NULL, &d.doble, 1.,
                                                                             &d.programaDoble, 0., 10., MM, 0.01,
                                                                             NULL, 5, FALSO, 0, 0),
                         "(textoAyuda) != NULL");
    EXPECT_ERROR_INTERNO(nousar_pnlEdit_setEnGridNumeroDoubleConAyudaDefecto_u(panel, "g", L"L", NULL, &d.doble, 1.,
                                                                               &d.programaDoble, 0., 10., MM, 0.01,
                                                                               NULL, 5, FALSO, 0, 0),
                         "(textoAyuda) != NULL");
    EXPECT_ERROR_INTERNO(nousar_pnlEdit_setEnGridNumeroULongConAyuda(panel, "g", "L", NULL, &d.largo, 0, 10, MM, NULL,
                                                                     5, FALSO, 0, 0),
                         "(textoAyuda) != NULL");
    EXPECT_ERROR_INTERNO(nousar_pnlEdit_setEnGridNumeroULongConAyuda_u(panel, "g", L"L", NULL, &d.largo, 0, 10, MM,
                                                                       NULL, 5, FALSO, 0, 0),
                         "(textoAyuda) != NULL");
    // The same panel served all the refused calls, so a component left behind by one of them would
    // turn up in a cell here. It has to be checked before the next call fills the grid.
    Componente_t *raiz = panel_getComp(panel);
    for (ubulong i = 0; i < comp_getNumHijos(raiz); i++)
        EXPECT_EQ(comp_getHijo(raiz, i), nullptr);
    // Not required by the unsigned-long row with default values.
    nousar_pnlEdit_setEnGridNumeroULongConAyudaDefecto(panel, "g", "L", NULL, &d.largo, 1, &d.programaLargo, 0, 10,
                                                       MM, NULL, 5, FALSO, 0, 0);
    // The row was put at (0, 0), so its caption is child 0, and a missing help text must remain
    // missing instead of becoming an empty string.
    EXPECT_EQ(comp_getAyuda(comp_getHijo(raiz, 0)), nullptr);
    comp_destruye(&raiz);
}

} // namespace
