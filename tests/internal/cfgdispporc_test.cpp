// Saved split fractions: the 0.001 tolerance, copies in and out, the merge
// into the shared file, newer formats and damaged files.
#include "appearance/cfgdispporc.h"

#include "base/vst_test_base.h"
#include "cfgconf_prueba.h"

#include <companions/arr.h>
#include <companions/ubixsave.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The file name picks the path in the temporary configuration directory, while TAG goes into the
// header. The two are checked apart: a file of this name with another tag is refused.
const wchar_t *const FICHERO = L"dispporc2_01.cfg";
const char *const TAG = "dispporc.cfg";

using Fracciones = std::vector<double>;

// The caller owns the returned array and must release it with arr_DestruyeDouble. An empty list
// gives an array of no elements.
ArrDouble *arr_de(const Fracciones &valores)
{
    ArrDouble *arr = arr_CreaDouble(0);
    for (double v : valores)
        arr_AppendDouble(arr, v);
    return arr;
}

// Copies the values out and leaves arr with the caller, who still has to destroy it.
Fracciones de_arr(const ArrDouble *arr)
{
    Fracciones valores;
    for (ubulong i = 0; i < arr_NumElemsDouble(arr); i++)
        valores.push_back(arr_GetDouble(arr, i));
    return valores;
}

// The array is released also when the store raises an internal error.
void anota(ArrPuntero *set, const char *id, const Fracciones &valores)
{
    std::unique_ptr<ArrDouble, void (*)(ArrDouble *)> arr(arr_de(valores),
                                                         [](ArrDouble *a) { arr_DestruyeDouble(&a); });
    cfgdispporc_anotaConfiguracion(set, id, arr.get());
}

// Gives nullopt when the set holds no fractions for id. On a hit the look-up hands over an array
// that belongs to the caller, so it is destroyed here once its values are copied.
std::optional<Fracciones> dame(const ArrPuntero *set, const char *id)
{
    ArrDouble *arr = nullptr;
    if (cfgdispporc_dameConfiguracion(set, id, &arr) == FALSO)
        return std::nullopt;
    Fracciones valores = de_arr(arr);
    arr_DestruyeDouble(&arr);
    return valores;
}

// One record as it goes to disk, not as the store would accept it: id may be null and the values
// or version may be invalid, which is how the damaged files are made.
struct Registro {
    const char *id;
    Fracciones valores;
    unsigned short version = 1;
};

// Writes straight to the file, past the checks of cfgdispporc_anotaConfiguracion. The order
// version, id, array is the record's layout and must stay in step with what cfgdispporc_lee reads.
void graba_registro(ubixsave_t *h, const Registro &r)
{
    ubixsave_graba_ushort(r.version, h);
    ubixsave_graba_cadena(r.id, h);
    ArrDouble *arr = arr_de(r.valores);
    ubixsave_graba_arr_double(arr, h);
    arr_DestruyeDouble(&arr);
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

// The change must be real: a save of an unchanged set leaves the file alone, so the expected
// failure of the save could not be relied on.
void anota_cambio(ArrPuntero *set)
{
    anota(set, "cambio", {0.5, 0.5});
}

const cfgprueba::Modulo MODULO = {FICHERO, cfgdispporc_lee, cfgdispporc_graba, cfgdispporc_destruye_set,
                                  anota_cambio};

class CfgDispPorc : public VstTestBase {
protected:
    // A refused load is reported as a test failure and replaced by an empty set, so the caller
    // gets a set it can go on using and must release.
    static ArrPuntero *carga()
    {
        ArrPuntero *set = nullptr;
        bool trapado = cfgprueba::trapa([&] { set = cfgdispporc_lee(); });
        EXPECT_FALSE(trapado) << "the file was refused";
        return trapado ? arr_CreaPuntero(0) : set;
    }

    // A save takes the set over and nulls the pointer. The destroy at the end releases a set that
    // a failed save left behind; after a good save it is called with a null set.
    static void guarda(ArrPuntero **set)
    {
        EXPECT_FALSE(cfgprueba::trapa([&] { cfgdispporc_graba(set); })) << "the save failed";
        EXPECT_EQ(*set, nullptr);
        cfgdispporc_destruye_set(set);
    }

    // Loads the file afresh and compares the number of entries as well as each id, so a surplus
    // record fails too. The order of the entries is not compared.
    static void espera_fichero(const std::vector<std::pair<const char *, Fracciones>> &esperado)
    {
        ArrPuntero *set = carga();
        EXPECT_EQ(arr_NumElemsPuntero(set), (ubulong)esperado.size());
        for (const auto &[id, valores] : esperado)
            EXPECT_EQ(dame(set, id), std::optional<Fracciones>(valores)) << id;
        cfgdispporc_destruye_set(&set);
    }
};

TEST_F(CfgDispPorc, NoFileGivesAnEmptySetAndTheFirstSaveWritesVersion1)
{
    ASSERT_FALSE(std::filesystem::exists(cfgprueba::ruta(FICHERO)));
    ArrPuntero *set = carga();
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    EXPECT_EQ(dame(set, "split"), std::nullopt);

    // Shares and the layout's markers (free, minimum, splitter bar).
    anota(set, "split", {0.25, -10., 0.75});
    anota(set, "docked", {-2., -10., -1., 1.});
    guarda(&set);

    EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 1);
    espera_fichero({{"split", {0.25, -10., 0.75}}, {"docked", {-2., -10., -1., 1.}}});
}

TEST_F(CfgDispPorc, FractionsWithinToleranceChangeNothing)
{
    // These are first saved to a file and loaded back, so each case is compared with what the file
    // holds.
    const Fracciones guardadas = {0.3004, 0.6996};
    struct Caso {
        Fracciones nuevas;
        bool reemplaza;
    };
    // Against 0.3004, the value 0.3009 differs by 0.0005 and stays within 0.001, although the two
    // round to different thousandths (0.300 and 0.301): the difference counts, not the rounded
    // value. 0.31 differs by 0.0096 and replaces. Another number of fractions replaces whatever
    // the values.
    const Caso casos[] = {
        {{0.3, 0.7}, false},
        {{0.3009, 0.6991}, false},
        {{0.31, 0.69}, true},
        {{0.2, 0.3, 0.5}, true},
        {{1.}, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::Message() << "new fractions of length " << caso.nuevas.size() << ", first "
                                          << caso.nuevas[0]);
        // Without this the fractions saved by the previous case would be merged into this one.
        std::filesystem::remove(cfgprueba::ruta(FICHERO));
        ArrPuntero *set = carga();
        anota(set, "lay", guardadas);
        guarda(&set);
        std::string antes = cfgprueba::bytes(cfgprueba::ruta(FICHERO));

        set = carga();
        anota(set, "lay", caso.nuevas);
        const Fracciones &esperadas = caso.reemplaza ? caso.nuevas : guardadas;
        EXPECT_EQ(dame(set, "lay"), std::optional<Fracciones>(esperadas));
        guarda(&set);
        if (!caso.reemplaza) {
            EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), antes) << "rewritten without a change";
        }
        espera_fichero({{"lay", esperadas}});
    }
}

TEST_F(CfgDispPorc, StoreAndLookUpWorkOnCopies)
{
    ArrPuntero *set = arr_CreaPuntero(0);
    ArrDouble *entrada = arr_de({0.4, 0.6});
    cfgdispporc_anotaConfiguracion(set, "lay", entrada);
    // Changing and then destroying the input must not reach the set. The same is done below to the
    // array that the look-up returned.
    arr_SetDouble(entrada, 0, 0.9);
    arr_DestruyeDouble(&entrada);

    ArrDouble *salida = nullptr;
    ASSERT_EQ(cfgdispporc_dameConfiguracion(set, "lay", &salida), CIERTO);
    arr_SetDouble(salida, 0, 0.1);
    arr_AppendDouble(salida, 0.5);
    arr_DestruyeDouble(&salida);

    // A shared array would show here as 0.9 or 0.1 in first place, or as a third fraction.
    EXPECT_EQ(dame(set, "lay"), std::optional<Fracciones>({0.4, 0.6}));
    cfgdispporc_destruye_set(&set);
}

TEST_F(CfgDispPorc, TwoApplicationsBothFindTheirFractions)
{
    ArrPuntero *set = carga();
    anota(set, "comun", {0.5, 0.5});
    guarda(&set);

    // Both sets are loaded before either is saved, so app2 knows nothing of "uno". Its later save
    // must take that entry from the file to keep it.
    ArrPuntero *app1 = carga();
    ArrPuntero *app2 = carga();
    anota(app1, "uno", {0.1, 0.9});
    anota(app2, "dos", {0.2, -10., 0.8});
    guarda(&app1);
    guarda(&app2);

    espera_fichero({{"comun", {0.5, 0.5}}, {"uno", {0.1, 0.9}}, {"dos", {0.2, -10., 0.8}}});
}

TEST_F(CfgDispPorc, NewerHeaderVersionReadsEmptyAndAChangedSaveRewritesItAsVersion1)
{
    // Version 2 here is the header's: the load succeeds with an empty set. A record of version 2
    // under a version 1 header is refused instead.
    escribe_fichero({{"viejo", {0.5, 0.5}}}, 2);
    std::string antes = cfgprueba::bytes(cfgprueba::ruta(FICHERO));
    ArrPuntero *set = carga();
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    guarda(&set);
    EXPECT_EQ(cfgprueba::bytes(cfgprueba::ruta(FICHERO)), antes) << "rewritten without a change";

    // The changed save does not carry over "viejo": the rewritten file holds just the new entry.
    set = carga();
    anota(set, "nuevo", {0.6, 0.4});
    guarda(&set);
    EXPECT_EQ(cfgprueba::version_cabecera(FICHERO, TAG), 1);
    espera_fichero({{"nuevo", {0.6, 0.4}}});
}

TEST_F(CfgDispPorc, UnsortedAndRepeatedIdsAreSortedKeepingTheLastRecord)
{
    // Four records go in and three come out: the second "m" wins, with 0.7 and 0.3.
    escribe_fichero({{"m", {0.1, 0.9}}, {"b", {1.}}, {"m", {0.7, 0.3}}, {"a", {0.5, 0.5}}});
    espera_fichero({{"a", {0.5, 0.5}}, {"b", {1.}}, {"m", {0.7, 0.3}}});
}

TEST_F(CfgDispPorc, DamagedFilesAreRefusedAndLeftAsTheyWere)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char *nombre;
        std::vector<Registro> registros;
        ubulong cuenta;
    };
    // UB_ULONG_MAX writes the true number of records. A count of 2 over one record makes the file
    // end too early, and 0x7FFFFFFF claims over two thousand million records that are not there.
    const Caso casos[] = {
        {"record version 2", {{"a", {0.5, 0.5}}, {"b", {1.}, 2}}, UB_ULONG_MAX},
        {"not a number", {{"a", {nan, 0.5}}}, UB_ULONG_MAX},
        {"infinite", {{"a", {0.5, inf}}}, UB_ULONG_MAX},
        {"share above 1", {{"a", {1.5}}}, UB_ULONG_MAX},
        {"negative value of no meaning", {{"a", {-3., 0.5}}}, UB_ULONG_MAX},
        {"empty id", {{"", {0.5, 0.5}}}, UB_ULONG_MAX},
        {"no id", {{nullptr, {0.5, 0.5}}}, UB_ULONG_MAX},
        {"count above the records", {{"a", {0.5, 0.5}}}, 2},
        {"absurd count", {{"a", {0.5, 0.5}}}, 0x7FFFFFFF},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        escribe_fichero(caso.registros, 1, caso.cuenta);
        EXPECT_TRUE(cfgprueba::rechaza_fichero(MODULO));
    }

    SCOPED_TRACE("another tag");
    // The body is a valid empty array, so the tag is the one thing wrong with this file.
    cfgprueba::escribe(FICHERO, "pnvisib.cfg", 1, [](ubixsave_t *h) { ubixsave_graba_ulong(0, h); });
    EXPECT_TRUE(cfgprueba::rechaza_fichero(MODULO));
}

TEST_F(CfgDispPorc, AFileIsNotReadPastItsFirstRefusedRecord)
{
    const Registro rechazados[] = {
        {"a", {0.5, 0.5}, 2},
        {"a", {0.5, 1.5}},
    };
    // The helper writes a count of 16777216 and as many bytes of filler after the record. Peak
    // memory must grow by less than that number of bytes during the load and the failed save.
    for (const Registro &r : rechazados) {
        SCOPED_TRACE(::testing::Message() << "second fraction " << r.valores[1] << ", version " << r.version);
        EXPECT_TRUE(cfgprueba::rechaza_sin_seguir(MODULO, TAG, 1, [&](ubixsave_t *h) { graba_registro(h, r); }));
    }
}

TEST_F(CfgDispPorc, TruncatedFilesAreRefusedAndLeftAsTheyWere)
{
    // Two records put cuts inside the count, the ids and the arrays. The first cut leaves zero
    // bytes: an empty file is refused, whereas a missing one loads as an empty set.
    escribe_fichero({{"a", {0.5, 0.5}}, {"bb", {-10., 1.}}});
    EXPECT_TRUE(cfgprueba::rechaza_truncados(MODULO));
}

TEST_F(CfgDispPorc, ProgramErrorsAreInternalErrors)
{
    // The second argument of each check is the text of the condition that fails, so rewording a
    // condition in the module means changing it here.
    ArrPuntero *set = arr_CreaPuntero(0);
    EXPECT_ERROR_INTERNO(cfgdispporc_anotaConfiguracion(set, "a", nullptr), "(porcentajes) != NULL");
    EXPECT_ERROR_INTERNO(anota(set, nullptr, {0.5}), "(id) != NULL");
    EXPECT_ERROR_INTERNO(anota(set, "a", {std::nan("")}), "i_son_porcentajes_validos(porcentajes) == CIERTO");
    EXPECT_EQ(arr_NumElemsPuntero(set), 0u);
    // The set is still empty, so the null output pointer is reported even for an id that is not
    // stored.
    EXPECT_ERROR_INTERNO(cfgdispporc_dameConfiguracion(set, "a", nullptr), "(porcentajes_hijos) != NULL");
    EXPECT_ERROR_INTERNO(cfgdispporc_graba(nullptr), "(configuraciones) != NULL");
    cfgdispporc_destruye_set(&set);
}

} // namespace
