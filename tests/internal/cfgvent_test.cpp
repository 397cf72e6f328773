// Saved window placements: store and look-up, the merge into the shared file,
// the older and newer formats, and damaged files.
#include "appearance/cfgvent.h"

#include "base/vst_test_base.h"
#include "cfgconf_prueba.h"

#include <companions/arr.h>
#include <companions/ubixsave.h>
#include <companions/ubixstr.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the cfgvent functions through one settings file and compares what comes back with the
// placements put in. A test either goes through the module (carga, anota, guarda, then a reload in
// espera_fichero) or writes the file by hand in the layout of a chosen header version, so reading
// is checked apart from the module's own writing. A save uses up its set and leaves the pointer
// null, so a test loads again before it goes on. Two sets loaded before either is saved stand for
// two running applications, and the order of their saves is part of the case.
const wchar_t *const FICHERO = L"paneles3.cfg";
const char *const TAG = "Panel.cfg";

// The tests fill this by position (x, y, relativa, ancho, alto, maximizada, conMenu), so
// reordering fields would change the meaning of the literals below without a compile error. The
// flags keep the numeric UBBOOL type because some tests pass 2, 3 or 7 and look at the number that
// comes back.
struct Colocacion {
    ublong x;
    ublong y;
    UBBOOL relativa;
    ubulong ancho;
    ubulong alto;
    UBBOOL maximizada;
    UBBOOL conMenu;

    // Flags are compared as numbers, so 7 and 1 differ. The tests on normalised flags and on
    // untouched output variables depend on that.
    bool operator==(const Colocacion &o) const
    {
        return x == o.x && y == o.y && relativa == o.relativa && ancho == o.ancho && alto == o.alto
               && maximizada == o.maximizada && conMenu == o.conMenu;
    }
};

// GoogleTest picks this up to print a placement, also inside an optional, when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Colocacion &c)
{
    return os << "{" << c.x << ", " << c.y << ", rel " << c.relativa << ", " << c.ancho << "x" << c.alto << ", max "
              << c.maximizada << ", menu " << c.conMenu << "}";
}

void anota(ArrPuntero *set, const char *id, const Colocacion &c)
{
    cfgvent_anotaConfiguracion(set, id, c.x, c.y, c.relativa, c.ancho, c.alto, c.maximizada, c.conMenu);
}

// Turns a FALSO answer into nullopt, so one comparison checks both that the id was found and that
// its seven values match.
std::optional<Colocacion> dame(const ArrPuntero *set, const char *id)
{
    Colocacion c{};
    if (cfgvent_dameConfiguracion(set, id, &c.x, &c.y, &c.relativa, &c.ancho, &c.alto, &c.maximizada, &c.conMenu)
        == FALSO)
        return std::nullopt;
    return c;
}

// A record as a file of some header version holds it.
struct Registro {
    const char *id;
    Colocacion c;
    // The record's own version, separate from the header's and written only from header version 3
    // on. The default lets a list say {"a", P1}, while {"b", ok, 2} gives a record that must be
    // refused.
    unsigned short version = 1;
};

// The order of these calls is the file format. Headers 0 and 1 hold id, x, y, width, height and
// maximised; 2 adds relativa after y; 3 puts a record version in front and conMenu at the end. A
// flag the chosen layout lacks is dropped here, whatever r holds.
void graba_registro(ubixsave_t *h, unsigned short version_cabecera, const Registro &r)
{
    if (version_cabecera >= 3)
        ubixsave_graba_ushort(r.version, h);
    ubixsave_graba_cadena(r.id, h);
    ubixsave_graba_long(r.c.x, h);
    ubixsave_graba_long(r.c.y, h);
    if (version_cabecera >= 2)
        ubixsave_graba_bool(r.c.relativa, h);
    ubixsave_graba_ulong(r.c.ancho, h);
    ubixsave_graba_ulong(r.c.alto, h);
    ubixsave_graba_bool(r.c.maximizada, h);
    if (version_cabecera >= 3)
        ubixsave_graba_bool(r.c.conMenu, h);
}

// cuenta: the array count written (the number of records when UB_ULONG_MAX).
void graba_registros(ubixsave_t *h, unsigned short version_cabecera, const std::vector<Registro> &registros,
                     ubulong cuenta = UB_ULONG_MAX)
{
    // The count is written apart from the list so that the two can disagree: a count of 3 with one
    // record gives a file that ends too early. UB_ULONG_MAX stands for "use the size" and so
    // cannot itself be written as a count.
    ubixsave_graba_ulong(cuenta != UB_ULONG_MAX ? cuenta : (ubulong)registros.size(), h);
    for (const Registro &r : registros)
        graba_registro(h, version_cabecera, r);
}

void escribe_fichero(unsigned short version_cabecera, const std::vector<Registro> &registros)
{
    cfgprueba::escribe(FICHERO, TAG, version_cabecera,
                       [&](ubixsave_t *h) { graba_registros(h, version_cabecera, registros); });
}

// Uses an id that no file written here contains, so it is a new placement. Storing an equal one
// again would leave the set unmarked and the save with nothing to write.
void anota_cambio(ArrPuntero *set)
{
    anota(set, "cambio", {1, 2, FALSO, 3, 4, FALSO, FALSO});
}

// Hands load, save, destroy and a sample change to the refusal helpers of cfgprueba, which can
// then work on this module without knowing its record type.
const cfgprueba::Modulo MODULO = {FICHERO, cfgvent_lee, cfgvent_graba, cfgvent_destruye_set, anota_cambio};

// Together the three set each flag at least once. P2 has a negative x, and P3 sits on the last
// values accepted, one short of the limit of 10000 for sizes and for positions in either
// direction.
const Colocacion P1 = {10, 20, FALSO, 300, 200, FALSO, FALSO};
const Colocacion P2 = {-50, 70, CIERTO, 640, 480, FALSO, CIERTO};
const Colocacion P3 = {9999, -9999, FALSO, 9999, 9999, CIERTO, FALSO};

class CfgVent : public VstTestBase {
protected:
    // A load as the toolkit makes it; the file must be readable.
    static ArrPuntero *carga()
    {
        ArrPuntero *set = nullptr;
        // The result is assigned inside the trapped call, so set stays null when the load is
        // refused.
        bool trapado = cfgprueba::trapa([&] { set = cfgvent_lee(); });
        EXPECT_FALSE(trapado) << "the file was refused";
        // After a refusal the test gets an empty set instead of null: the failure is already
        // recorded and the following calls still have an array to work on.
        return trapado ? arr_CreaPuntero(0) : set;
    }

    static void guarda(ArrPuntero **set)
    {
        EXPECT_FALSE(cfgprueba::trapa([&] { cfgvent_graba(set); })) << "the save failed";
        // The save takes the set over and must null the caller's pointer.
        EXPECT_EQ(*set, nullptr);
        // After a good save this is reached with a null set, which the destroy function has to
        // accept. After a trapped save it releases whatever the pointer still holds.
        cfgvent_destruye_set(set);
    }

    // The file holds exactly these placements.
    static void espera_fichero(const std::vector<std::pair<const char *, Colocacion>> &esperado)
    {
        ArrPuntero *set = carga();
        // Comparing the count as well as each id is what rules out extra placements. The order in
        // the file is not checked, since the look-up goes by id.
        EXPECT_EQ(arr_NumElemsPuntero(set), (ubulong)esperado.size());
        for (const auto &[id, c] : esperado)
            EXPECT_EQ(dame(set, id), std::optional<Colocacion>(c)) << id;
        cfgvent_destruye_set(&set);
    }
};

TEST_F(CfgVent, NoFileGivesAnEmptySetAndTheFirstSaveWritesEveryPlacement)
{
    // A file left from elsewhere would make the empty set below meaningless, so the test stops
    // here if there is one.
    ASSERT_FALSE(std::filesystem::exists(cfgprueba::ruta(FICHERO)));
    ArrPuntero *set = carga();
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);

    // The ids arrive out of alphabetical order, so the look-up of "dlg.alfa" must work whatever
    // the order of storing.
    anota(set, "dlg.zeta", P1);
    anota(set, "dlg.alfa", P2);
    anota(set, "dlg.medio", P3);
    // Flags other than FALSO are stored as CIERTO.
    anota(set, "dlg.flags", {0, 0, 7, 1, 1, 2, 3});
    EXPECT_EQ(dame(set, "dlg.alfa"), std::optional<Colocacion>(P2));
    guarda(&set);

    EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 3);
    // For "dlg.flags" the input 7, 2, 3 comes back as 1, 1, 1, while the width and height of 1 are
    // plain numbers kept as given.
    espera_fichero({{"dlg.zeta", P1}, {"dlg.alfa", P2}, {"dlg.medio", P3}, {"dlg.flags", {0, 0, 1, 1, 1, 1, 1}}});

    // An unknown id answers FALSO and writes nothing.
    ArrPuntero *leido = carga();
    // Stored flags are only 0 or 1, so a 7 still present after the call shows that the look-up did
    // not write there.
    Colocacion c = {1, 1, 7, 1, 1, 7, 7};
    EXPECT_EQ(cfgvent_dameConfiguracion(leido, "dlg.otro", &c.x, &c.y, &c.relativa, &c.ancho, &c.alto,
                                        &c.maximizada, &c.conMenu),
              FALSO);
    EXPECT_EQ(c, (Colocacion{1, 1, 7, 1, 1, 7, 7}));
    cfgvent_destruye_set(&leido);
}

TEST_F(CfgVent, SavesWriteTheVersion3RecordLayoutSortedById)
{
    ArrPuntero *set = carga();
    // "b" goes in before "a", so the bytes can match the hand-written file below only if the save
    // sorts.
    anota(set, "b", P2);
    anota(set, "a", P1);
    guarda(&set);
    // Must be read before escribe_fichero, which overwrites the same file.
    std::string del_modulo = cfgprueba::bytes(cfgprueba::ruta(FICHERO));

    // The same bytes as the records written field by field in the stored order.
    escribe_fichero(3, {{"a", P1}, {"b", P2}});
    EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), del_modulo);
}

TEST_F(CfgVent, StoringTheStoredPlacementDoesNotMarkIt)
{
    ArrPuntero *set = carga();
    anota(set, "dlg", P1);
    guarda(&set);

    // Both sets are loaded while the file still holds P1, so app1 is out of date once app2 has
    // saved P2.
    ArrPuntero *app1 = carga();
    ArrPuntero *app2 = carga();
    anota(app2, "dlg", P2);
    guarda(&app2);
    std::string tras_app2 = cfgprueba::bytes(cfgprueba::ruta(FICHERO));

    // app1 stores what it read: nothing to merge, so app2's placement stays.
    anota(app1, "dlg", P1);
    // If storing an equal placement counted as a change, this save would merge the old P1 over P2.
    guarda(&app1);
    EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), tras_app2);
    espera_fichero({{"dlg", P2}});
}

TEST_F(CfgVent, PositionsOffAnyScreenAreIgnored)
{
    struct Caso {
        ublong x;
        ublong y;
        bool guardada;
    };
    // Both limits are exclusive: 9999 and -9999 are kept, 10000 and -10000 dropped. The other
    // coordinate is 0 in each case, so each limit is tested alone.
    const Caso casos[] = {
        {-10000, 0, false}, {10000, 0, false}, {0, -10000, false}, {0, 10000, false},
        {9999, 0, true},    {-9999, 0, true},  {0, 9999, true},    {0, -9999, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::Message() << "x " << caso.x << ", y " << caso.y);
        ArrPuntero *set = arr_CreaPuntero(0);
        anota(set, "nuevo", {caso.x, caso.y, FALSO, 100, 100, FALSO, FALSO});
        EXPECT_EQ(dame(set, "nuevo").has_value(), caso.guardada);

        // An existing placement is not changed by an ignored one.
        anota(set, "viejo", P1);
        // All seven values differ from P1, so an update that changed only some fields before
        // dropping the position would show.
        anota(set, "viejo", {caso.x, caso.y, CIERTO, 500, 500, CIERTO, CIERTO});
        const Colocacion esperada =
                caso.guardada ? Colocacion{caso.x, caso.y, CIERTO, 500, 500, CIERTO, CIERTO} : P1;
        EXPECT_EQ(dame(set, "viejo"), std::optional<Colocacion>(esperada));
        cfgvent_destruye_set(&set);
    }
}

TEST_F(CfgVent, TwoApplicationsBothFindTheirPlacements)
{
    ArrPuntero *set = carga();
    anota(set, "comun", P1);
    anota(set, "fijo", P3);
    guarda(&set);

    // Both sets are taken before either save, so neither sees the other's changes.
    ArrPuntero *app1 = carga();
    ArrPuntero *app2 = carga();
    anota(app1, "uno", P2);
    anota(app1, "comun", P3);
    anota(app2, "dos", P1);
    guarda(&app1);
    // app2 still holds "comun" as P1 and knows nothing of "uno", so writing its set whole would
    // undo both of app1's changes. Only its marked "dos" may go into the file.
    guarda(&app2);

    // app2 did not change "comun", so app1's placement survives its save.
    espera_fichero({{"comun", P3}, {"fijo", P3}, {"uno", P2}, {"dos", P1}});
}

TEST_F(CfgVent, NewerHeaderVersionReadsEmptyAndAChangedSaveRewritesItAsVersion3)
{
    // The body is a count of 2 and a lone string, which is no valid version 3 content. The load
    // can give an empty set only by stopping at the header.
    cfgprueba::escribe(FICHERO, TAG, 4, [](ubixsave_t *h) {
        ubixsave_graba_ulong(2, h);
        ubixsave_graba_cadena("formato futuro", h);
    });
    std::string antes = cfgprueba::bytes(cfgprueba::ruta(FICHERO));

    ArrPuntero *set = carga();
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    // Nothing was stored, so the save must leave the newer file alone.
    guarda(&set);
    EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), antes) << "rewritten without a change";

    set = carga();
    anota(set, "nuevo", P2);
    // With a change, the newer content is replaced and not merged: "nuevo" is the only placement
    // afterwards.
    guarda(&set);
    EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 3);
    espera_fichero({{"nuevo", P2}});
}

TEST_F(CfgVent, OlderFormatsReadWithDefaultFlagsAndAMergingSaveWritesVersion3)
{
    // All flags are set, so a FALSO read back can only come from the default for a field the
    // format lacks.
    const Colocacion guardada = {15, -25, CIERTO, 800, 600, CIERTO, CIERTO};
    for (unsigned short version : {0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << "header version " << version);
        // Each pass starts by replacing the version 3 file that the previous pass left.
        escribe_fichero(version, {{"a", guardada}, {"b", P1}});
        std::string antes = cfgprueba::bytes(cfgprueba::ruta(FICHERO));

        // Version 2 has the relative flag; no older format has the menu flag.
        Colocacion leida = guardada;
        // For version 1 the expected record is {15, -25, FALSO, 800, 600, CIERTO, FALSO}: the
        // maximised flag is in every older layout and must survive.
        leida.relativa = version == 2 ? CIERTO : FALSO;
        leida.conMenu = FALSO;
        espera_fichero({{"a", leida}, {"b", P1}});

        // Reading an old format does not count as a change, so loading and saving alone must not
        // convert the file.
        ArrPuntero *set = carga();
        guarda(&set);
        EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), antes) << "rewritten without a change";

        set = carga();
        anota(set, "c", P2);
        guarda(&set);
        EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 3);
        // The conversion writes the values as they were read, so a relative flag from version 2 is
        // kept and the defaults become stored values.
        espera_fichero({{"a", leida}, {"b", P1}, {"c", P2}});
    }
}

TEST_F(CfgVent, UnsortedAndRepeatedIdsAreSortedKeepingTheLastRecord)
{
    // "m" appears first with P1 and third with P3. The later record wins, which leaves three
    // placements out of four records.
    escribe_fichero(3, {{"m", P1}, {"b", P2}, {"m", P3}, {"a", P1}});
    espera_fichero({{"a", P1}, {"b", P2}, {"m", P3}});

    ArrPuntero *set = carga();
    // A change is needed to make the save write at all; the file then holds the sorted set without
    // the repeated id.
    anota(set, "z", P2);
    guarda(&set);
    espera_fichero({{"a", P1}, {"b", P2}, {"m", P3}, {"z", P2}});
}

TEST_F(CfgVent, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    const Colocacion ok = P1;
    struct Caso {
        const char *nombre;
        std::function<void()> escribe;
    };
    // Each case breaks one rule and keeps the rest valid, so a refusal can be put down to that
    // rule.
    const Caso casos[] = {
        {"record version 2", [&] { escribe_fichero(3, {{"a", ok}, {"b", ok, 2}}); }},
        {"x at 10000", [&] { escribe_fichero(3, {{"a", {10000, 0, FALSO, 1, 1, FALSO, FALSO}}}); }},
        {"y at -10000", [&] { escribe_fichero(3, {{"a", {0, -10000, FALSO, 1, 1, FALSO, FALSO}}}); }},
        {"width 10000", [&] { escribe_fichero(3, {{"a", {0, 0, FALSO, 10000, 1, FALSO, FALSO}}}); }},
        {"height of an old format 10000", [&] { escribe_fichero(1, {{"a", {0, 0, FALSO, 1, 10000, FALSO, FALSO}}}); }},
        {"empty id", [&] { escribe_fichero(3, {{"a", ok}, {"", ok}}); }},
        {"no id", [&] { escribe_fichero(2, {{nullptr, ok}}); }},
        {"flag byte 2",
         [&] {
             // Written field by field because graba_registro writes flags through the bool
             // function. The raw byte 2 stands where relativa belongs, after x and y.
             cfgprueba::escribe(FICHERO, TAG, 3, [](ubixsave_t *h) {
                 ubixsave_graba_ulong(1, h);
                 ubixsave_graba_ushort(1, h);
                 ubixsave_graba_cadena("a", h);
                 ubixsave_graba_long(0, h);
                 ubixsave_graba_long(0, h);
                 ubixsave_graba_uchar(2, h);
                 ubixsave_graba_ulong(1, h);
                 ubixsave_graba_ulong(1, h);
                 ubixsave_graba_bool(FALSO, h);
                 ubixsave_graba_bool(FALSO, h);
             });
         }},
        {"count above the records",
         [&] {
             // One record follows a count of 3, so the data runs out at the second.
             cfgprueba::escribe(FICHERO, TAG, 3, [&](ubixsave_t *h) { graba_registros(h, 3, {{"a", ok}}, 3); });
         }},
        {"absurd count",
         [&] {
             // A reader that reserved room by the count alone would ask for over two thousand
             // million entries before finding that there is one record.
             cfgprueba::escribe(FICHERO, TAG, 3, [&](ubixsave_t *h) { graba_registros(h, 3, {{"a", ok}}, 0x7FFFFFFF); });
         }},
        {"data after the records",
         [&] {
             cfgprueba::escribe(FICHERO, TAG, 3, [&](ubixsave_t *h) {
                 // The record and its count are valid; the single byte behind them is enough for a
                 // refusal, even with value 0.
                 graba_registros(h, 3, {{"a", ok}});
                 ubixsave_graba_uchar(0, h);
             });
         }},
        {"another tag", [&] { cfgprueba::escribe(FICHERO, "Otro.cfg", 3, [&](ubixsave_t *h) { graba_registros(h, 3, {}); }); }},
        {"not a settings file", [&] { cfgprueba::pon_bytes(cfgprueba::ruta(FICHERO), "x=1\ny=2\n"); }},
        {"empty file", [&] { cfgprueba::pon_bytes(cfgprueba::ruta(FICHERO), ""); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.escribe();
        EXPECT_TRUE(cfgprueba::rechaza_fichero(MODULO));
    }
}

TEST_F(CfgVent, AFileIsNotReadPastItsFirstRefusedRecord)
{
    const Registro rechazados[] = {
        {"a", P1, 2},
        {"a", {10000, 0, FALSO, 1, 1, FALSO, FALSO}},
        {"", P1},
    };
    for (const Registro &r : rechazados) {
        SCOPED_TRACE(::testing::Message() << "id \"" << r.id << "\", x " << r.c.x << ", version " << r.version);
        // The 3 given to the helper is the header version and the 3 in graba_registro picks the
        // layout, so the two must agree.
        EXPECT_TRUE(cfgprueba::rechaza_sin_seguir(MODULO, TAG, 3, [&](ubixsave_t *h) { graba_registro(h, 3, r); }));
    }
}

TEST_F(CfgVent, TruncatedFilesAreRefusedAndLeftAsTheyWere)
{
    // With two records the cuts can fall inside either one or between them. The second file
    // repeats this for the older layout, which has no record version.
    escribe_fichero(3, {{"a", P1}, {"bb", P2}});
    EXPECT_TRUE(cfgprueba::rechaza_truncados(MODULO));
    escribe_fichero(2, {{"a", P1}});
    EXPECT_TRUE(cfgprueba::rechaza_truncados(MODULO));
}

TEST_F(CfgVent, ProgramErrorsAreInternalErrors)
{
    ArrPuntero *set = arr_CreaPuntero(0);
    // A size of 10000 is an error of the caller, while a position of 10000 is silently ignored.
    EXPECT_ERROR_INTERNO(anota(set, "a", {0, 0, FALSO, 10000, 1, FALSO, FALSO}), "valor < 10000");
    EXPECT_ERROR_INTERNO(anota(set, "a", {0, 0, FALSO, 1, 10000, FALSO, FALSO}), "valor < 10000");
    EXPECT_ERROR_INTERNO(anota(set, nullptr, P1), "(id) != NULL");
    // A rejected call must not leave a half-made entry behind.
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);

    anota(set, "a", P1);
    // The same check on an existing id: the error must come before the stored placement is
    // touched.
    EXPECT_ERROR_INTERNO(anota(set, "a", {0, 0, FALSO, 10000, 1, FALSO, FALSO}), "valor < 10000");
    EXPECT_EQ(dame(set, "a"), std::optional<Colocacion>(P1));

    // Every address of the look-up is required.
    const char *nombres[] = {"(x) != NULL",     "(y) != NULL",          "(posicion_relativa) != NULL",
                             "(ancho) != NULL", "(alto) != NULL",       "(maximizada) != NULL",
                             "(conMenu) != NULL"};
    // Only the argument numbered nulo is null, so the message must name that one. With nulo at 2
    // it is the relative flag, and nombres[2] is expected; the list must keep the order of the
    // arguments.
    for (int nulo = 0; nulo < 7; nulo++) {
        Colocacion c{};
        EXPECT_ERROR_INTERNO(cfgvent_dameConfiguracion(set, "a", nulo == 0 ? nullptr : &c.x,
                                                       nulo == 1 ? nullptr : &c.y,
                                                       nulo == 2 ? nullptr : &c.relativa,
                                                       nulo == 3 ? nullptr : &c.ancho,
                                                       nulo == 4 ? nullptr : &c.alto,
                                                       nulo == 5 ? nullptr : &c.maximizada,
                                                       nulo == 6 ? nullptr : &c.conMenu),
                             nombres[nulo]);
    }
    // Here the address of the set pointer is null, which differs from a pointer to a null set.
    EXPECT_ERROR_INTERNO(cfgvent_graba(nullptr), "(configuraciones) != NULL");
    cfgvent_destruye_set(&set);
}

} // namespace
