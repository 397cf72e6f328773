// Saved panel visibility: store and look-up, the merge into the shared file,
// newer formats and damaged files.
#include "appearance/cfgpnvisib.h"

#include "base/vst_test_base.h"
#include "cfgconf_prueba.h"

#include <companions/arr.h>
#include <companions/ubixsave.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names the file in the temporary configuration directory; TAG is what its header must carry for
// the load to accept it.
const wchar_t *const FICHERO = L"pnvisib_01.cfg";
const char *const TAG = "pnvisib.cfg";

// The look-up must leave its output alone for an unknown id. The starting 7 is neither of the
// flags a look-up gives back, so a stray write shows.
std::optional<UBBOOL> dame(const ArrPuntero *set, const char *id)
{
    UBBOOL visible = 7;
    if (cfgpnvisib_dameConfiguracion(set, id, &visible) == FALSO) {
        EXPECT_EQ(visible, 7) << "written for an unknown id";
        return std::nullopt;
    }
    return visible;
}

// A record as written to disk. A null or empty id and another version are allowed here, so that
// files the module must refuse can be built.
struct Registro {
    const char *id;
    UBBOOL visible;
    unsigned short version = 1;
};

// Version, id and flag must follow in this order, the one cfgpnvisib_lee expects. Nothing is
// validated on the way.
void graba_registro(ubixsave_t *h, const Registro &r)
{
    ubixsave_graba_ushort(r.version, h);
    ubixsave_graba_cadena(r.id, h);
    ubixsave_graba_bool(r.visible, h);
}

// cuenta: the array count written (the number of records when UB_ULONG_MAX).
void escribe_fichero(const std::vector<Registro> &registros, unsigned short version_cabecera = 1,
                     ubulong cuenta = UB_ULONG_MAX)
{
    cfgprueba::escribe(FICHERO, TAG, version_cabecera, [&](ubixsave_t *h) {
        ubixsave_graba_ulong(cuenta != UB_ULONG_MAX ? cuenta : (ubulong)registros.size(), h);
        for (const Registro &r : registros)
            graba_registro(h, r);
    });
}

// Gives the set an entry to save; without a change the save would leave the file as it is and need
// not fail.
void anota_cambio(ArrPuntero *set)
{
    cfgpnvisib_anotaConfiguracion(set, "cambio", CIERTO);
}

// Hands the module's functions to the shared refusal checks, which load, change and save through
// these pointers.
const cfgprueba::Modulo MODULO = {FICHERO, cfgpnvisib_lee, cfgpnvisib_graba, cfgpnvisib_destruye_set, anota_cambio};

class CfgPnVisib : public VstTestBase {
protected:
    // The caller owns the result. After a refused load it is an empty set, so the test can run on
    // to its end.
    static ArrPuntero *carga()
    {
        ArrPuntero *set = nullptr;
        bool trapado = cfgprueba::trapa([&] { set = cfgpnvisib_lee(); });
        EXPECT_FALSE(trapado) << "the file was refused";
        return trapado ? arr_CreaPuntero(0) : set;
    }

    // The save is expected to release the set and null the pointer; the last call cleans up when
    // it did not.
    static void guarda(ArrPuntero **set)
    {
        EXPECT_FALSE(cfgprueba::trapa([&] { cfgpnvisib_graba(set); })) << "the save failed";
        EXPECT_EQ(*set, nullptr);
        cfgpnvisib_destruye_set(set);
    }

    // Reads the file back into a new set. Comparing the number of entries catches records that
    // should have gone, and the look-ups catch missing or wrong flags.
    static void espera_fichero(const std::vector<std::pair<const char *, UBBOOL>> &esperado)
    {
        ArrPuntero *set = carga();
        EXPECT_EQ(arr_NumElemsPuntero(set), (ubulong)esperado.size());
        for (const auto &[id, visible] : esperado)
            EXPECT_EQ(dame(set, id), std::optional<UBBOOL>(visible)) << id;
        cfgpnvisib_destruye_set(&set);
    }
};

TEST_F(CfgPnVisib, NoFileGivesAnEmptySetAndTheFirstSaveWritesVersion1)
{
    // The test depends on starting without a file: absence is no error and gives an empty set.
    ASSERT_FALSE(std::filesystem::exists(cfgprueba::ruta(FICHERO)));
    ArrPuntero *set = carga();
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    EXPECT_EQ(dame(set, "panel"), std::nullopt);

    cfgpnvisib_anotaConfiguracion(set, "panel.tools", FALSO);
    cfgpnvisib_anotaConfiguracion(set, "panel.arbol", CIERTO);
    // A flag other than FALSO is stored as CIERTO.
    cfgpnvisib_anotaConfiguracion(set, "panel.log", 5);
    guarda(&set);

    EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 1);
    espera_fichero({{"panel.tools", FALSO}, {"panel.arbol", CIERTO}, {"panel.log", CIERTO}});
}

TEST_F(CfgPnVisib, OnlyChangedFlagsAreMergedAndBothApplicationsKeepTheirs)
{
    ArrPuntero *set = carga();
    cfgpnvisib_anotaConfiguracion(set, "comun", CIERTO);
    guarda(&set);

    // Both applications read "comun" as CIERTO. app2 turns it to FALSO and saves first; app1 saves
    // last, yet FALSO must remain because app1 changed only "uno".
    ArrPuntero *app1 = carga();
    ArrPuntero *app2 = carga();
    cfgpnvisib_anotaConfiguracion(app2, "comun", FALSO);
    cfgpnvisib_anotaConfiguracion(app2, "dos", CIERTO);
    guarda(&app2);
    // app1 stores the flag it read: not a change, so app2's flag stays.
    cfgpnvisib_anotaConfiguracion(app1, "comun", CIERTO);
    cfgpnvisib_anotaConfiguracion(app1, "uno", FALSO);
    guarda(&app1);
    espera_fichero({{"comun", FALSO}, {"dos", CIERTO}, {"uno", FALSO}});

    // A different flag is a change.
    ArrPuntero *app3 = carga();
    cfgpnvisib_anotaConfiguracion(app3, "comun", CIERTO);
    guarda(&app3);
    espera_fichero({{"comun", CIERTO}, {"dos", CIERTO}, {"uno", FALSO}});
}

TEST_F(CfgPnVisib, NewerHeaderVersionReadsEmptyAndAChangedSaveRewritesItAsVersion1)
{
    // A newer header is no damage: the load gives an empty set without a trapped failure, and the
    // file stays until a changed set is saved.
    escribe_fichero({{"viejo", CIERTO}}, 2);
    std::string antes = cfgprueba::bytes(cfgprueba::ruta(FICHERO));
    ArrPuntero *set = carga();
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    guarda(&set);
    EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), antes) << "rewritten without a change";

    set = carga();
    cfgpnvisib_anotaConfiguracion(set, "nuevo", FALSO);
    guarda(&set);
    EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 1);
    // "viejo" is gone, as the rewrite starts from the empty set that the newer file gave.
    espera_fichero({{"nuevo", FALSO}});
}

TEST_F(CfgPnVisib, UnsortedAndRepeatedIdsAreSortedKeepingTheLastRecord)
{
    // "m" comes twice, CIERTO and then FALSO. The later record counts, which leaves three entries
    // of the four.
    escribe_fichero({{"m", CIERTO}, {"b", CIERTO}, {"m", FALSO}, {"a", FALSO}});
    espera_fichero({{"a", FALSO}, {"b", CIERTO}, {"m", FALSO}});
}

TEST_F(CfgPnVisib, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    struct Caso {
        const char *nombre;
        std::vector<Registro> registros;
        ubulong cuenta;
    };
    // In the first two cases a good record comes before the bad one, so one bad record refuses the
    // whole file. The last two keep a good record and falsify the count.
    const Caso casos[] = {
        {"record version 2", {{"a", CIERTO}, {"b", FALSO, 2}}, UB_ULONG_MAX},
        {"empty id", {{"a", CIERTO}, {"", CIERTO}}, UB_ULONG_MAX},
        {"no id", {{nullptr, CIERTO}}, UB_ULONG_MAX},
        {"count above the records", {{"a", CIERTO}}, 2},
        {"absurd count", {{"a", CIERTO}}, 0x7FFFFFFF},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        escribe_fichero(caso.registros, 1, caso.cuenta);
        EXPECT_TRUE(cfgprueba::rechaza_fichero(MODULO));
    }

    SCOPED_TRACE("flag byte 2");
    // Written by hand because the flag must be a raw byte: count 1, record version 1 and id "a"
    // are all valid, and the 2 alone causes the refusal.
    cfgprueba::escribe(FICHERO, TAG, 1, [](ubixsave_t *h) {
        ubixsave_graba_ulong(1, h);
        ubixsave_graba_ushort(1, h);
        ubixsave_graba_cadena("a", h);
        ubixsave_graba_uchar(2, h);
    });
    EXPECT_TRUE(cfgprueba::rechaza_fichero(MODULO));
}

TEST_F(CfgPnVisib, AFileIsNotReadPastItsFirstRefusedRecord)
{
    // One record is refused for its version and the other for its empty id. The ids must not be
    // null here, as the trace message prints them.
    const Registro rechazados[] = {
        {"a", CIERTO, 2},
        {"", CIERTO},
    };
    for (const Registro &r : rechazados) {
        SCOPED_TRACE(::testing::Message() << "id \"" << r.id << "\", version " << r.version);
        EXPECT_TRUE(cfgprueba::rechaza_sin_seguir(MODULO, TAG, 1, [&](ubixsave_t *h) { graba_registro(h, r); }));
    }
}

TEST_F(CfgPnVisib, TruncatedFilesAreRefusedAndLeftAsTheyWere)
{
    // Each shorter length is tried, from zero bytes up to one less than the full file, so the cut
    // also falls just before the last flag.
    escribe_fichero({{"a", CIERTO}, {"bb", FALSO}});
    EXPECT_TRUE(cfgprueba::rechaza_truncados(MODULO));
}

TEST_F(CfgPnVisib, ProgramErrorsAreInternalErrors)
{
    ArrPuntero *set = arr_CreaPuntero(0);
    EXPECT_ERROR_INTERNO(cfgpnvisib_anotaConfiguracion(set, nullptr, CIERTO), "(id) != NULL");
    // An empty id is a program error when stored, but a trapped failure when it comes from a file.
    EXPECT_ERROR_INTERNO(cfgpnvisib_anotaConfiguracion(set, "", CIERTO), "id[0] != '\\0'");
    // The refused calls must not leave a half-made entry in the set.
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    EXPECT_ERROR_INTERNO(cfgpnvisib_dameConfiguracion(set, "a", nullptr), "(visible) != NULL");
    EXPECT_ERROR_INTERNO(cfgpnvisib_graba(nullptr), "(configuraciones) != NULL");
    cfgpnvisib_destruye_set(&set);
}

} // namespace
