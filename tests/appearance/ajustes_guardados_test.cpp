// Saved window placements, split fractions and panel visibility as a host
// sees them through the toolkit: what one run stores is there after a restart,
// what another application saved meanwhile survives the merge at shut-down,
// and a file the library cannot read is never replaced.
#include "toolkit/vst_test_toolkit.h"

#include <vestrol/toolkit.h>

#include <companions/arr.h>
#include <companions/ubixsave.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The fields follow the parameter order of toolkit_cfgvent_guarda. The tests fill them with
// positional braces, so moving a field would silently change what their tables mean.
struct Placement {
    ublong x, y;
    UBBOOL relativa;
    ubulong ancho, alto;
    UBBOOL maximizada, conMenu;
    // Flags are compared as stored numbers, not as truth values: a flag that came back non-zero
    // but different from CIERTO counts as unequal. PlacementFlagsReadBackAsCierto depends on that.
    bool operator==(const Placement &o) const
    {
        return x == o.x && y == o.y && relativa == o.relativa && ancho == o.ancho && alto == o.alto
               && maximizada == o.maximizada && conMenu == o.conMenu;
    }
};

// GoogleTest finds this by argument-dependent lookup and prints the values of a failed EXPECT_EQ
// with it, where it would otherwise dump raw bytes.
std::ostream &operator<<(std::ostream &os, const Placement &p)
{
    return os << "{" << p.x << ", " << p.y << ", rel " << p.relativa << ", " << p.ancho << "x" << p.alto << ", max "
              << p.maximizada << ", menu " << p.conMenu << "}";
}

void guarda_placement(const char *id, const Placement &p)
{
    toolkit_cfgvent_guarda(id, p.x, p.y, p.relativa, p.ancho, p.alto, p.maximizada, p.conMenu);
}

bool lee_placement(const char *id, Placement *p)
{
    return toolkit_cfgvent_lee(id, &p->x, &p->y, &p->relativa, &p->ancho, &p->alto, &p->maximizada, &p->conMenu)
           == CIERTO;
}

void guarda_fracciones(const char *id, const std::vector<double> &valores)
{
    ArrDouble *arr = arr_CreaDouble(0);
    for (double v : valores)
        arr_AppendDouble(arr, v);
    // If the store throws, the release after the block is skipped, so the handler frees the array
    // and rethrows. The tests that store invalid fractions still see the error and leak nothing.
    try {
        toolkit_cfgdispporc_guarda(id, arr);
    } catch (...) {
        arr_DestruyeDouble(&arr);
        throw;
    }
    arr_DestruyeDouble(&arr);
}

// The stored fractions; empty when the id is unknown.
std::vector<double> lee_fracciones(const char *id)
{
    // Starts as null so that a failed lookup can be checked to have handed back no array, which
    // also means there is nothing to free on that path.
    ArrDouble *arr = nullptr;
    std::vector<double> valores;
    if (toolkit_cfgdispporc_lee(id, &arr) == FALSO) {
        EXPECT_EQ(arr, nullptr);
        return valores;
    }
    for (ubulong i = 0; i < arr_NumElemsDouble(arr); i++)
        valores.push_back(arr_GetDouble(arr, i));
    // The array handed out belongs to the caller, so it is released here once its values are
    // copied.
    arr_DestruyeDouble(&arr);
    return valores;
}

// One kind of saved setting seen through the toolkit, with values numbered
// 1 and 2 (distinct) and 0 for an id that is not known.
struct Tipo {
    const char *nombre;
    const char *fichero;
    // Any number other than 1 stores value 2.
    std::function<void(const char *, int)> guarda;
    // Besides 0, 1 and 2 this may give a negative number, when what was read matches neither
    // value, so a corrupted setting is not mistaken for an unknown one.
    std::function<int(const char *)> lee;
};

// P1 and P2 differ in all seven values, so a mix of the two equals neither. They also sit at the
// limits: -9999 and 9999 are the outermost coordinates still remembered, and a width of 9999 is
// the largest accepted.
const Placement P1 = {-9999, 9999, CIERTO, 640, 480, FALSO, CIERTO};
const Placement P2 = {12, -34, FALSO, 9999, 1, CIERTO, FALSO};

// The order of the rows matters: ANewerFormatReadsAsEmpty picks its format tags and versions by
// position in this list.
std::vector<Tipo> tipos()
{
    return {
            {"window placements", "paneles3.cfg",
             [](const char *id, int n) { guarda_placement(id, n == 1 ? P1 : P2); },
             [](const char *id) {
                 Placement p = {};
                 if (!lee_placement(id, &p))
                     return 0;
                 return p == P1 ? 1 : p == P2 ? 2 : -1;
             }},
            {"split fractions", "dispporc2_01.cfg",
             [](const char *id, int n) {
                 guarda_fracciones(id, n == 1 ? std::vector<double>{0.25, 0.75} : std::vector<double>{-1, 0.5, -10});
             },
             [](const char *id) {
                 std::vector<double> v = lee_fracciones(id);
                 if (v.empty())
                     return 0;
                 // The exact comparison is sound because 0.25, 0.75 and 0.5 have exact binary
                 // representations, so no rounding can creep in.
                 if (v == std::vector<double>{0.25, 0.75})
                     return 1;
                 return v == std::vector<double>{-1, 0.5, -10} ? 2 : -1;
             }},
            {"panel visibility", "pnvisib_01.cfg",
             [](const char *id, int n) { toolkit_anotaConfiguracionVisiblidadPanel(id, n == 1 ? CIERTO : FALSO); },
             [](const char *id) {
                 // 7 stands for "not written": a lookup that reports an unknown id but still
                 // touches the output gives -2 instead of 0.
                 UBBOOL visible = 7;
                 if (toolkit_dameConfiguracionVisiblidadPanel(id, &visible) == FALSO)
                     return visible == 7 ? 0 : -2;
                 return visible == CIERTO ? 1 : visible == FALSO ? 2 : -1;
             }},
    };
}

// The settings files outlive each restart within a test. Another application is played by the
// toolkit itself: a run saves its file, the test keeps those bytes with lee, puts an earlier file
// back with escribe, and later drops the kept bytes in while a run is holding its own set.
class AjustesGuardadosTest : public VstTestToolkit {
protected:
    // Shut the toolkit down (saving the sets) and start it again.
    void reinicia()
    {
        // Shutting down comes first because that is when changed sets are written; the new start
        // then loads what is on disk.
        finaliza_toolkit();
        headless_reinicia();
        toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        // ASSERT macros need a void function, and a failure leaves only this helper: the calling
        // test goes on.
        ASSERT_NE(toolkit_, nullptr);
    }

    // The same with no settings file left from before.
    void reinicia_sin_ficheros()
    {
        finaliza_toolkit();
        // The files go between shut-down and start. Removed earlier, they could be written again
        // by the shut-down; removed later, the new run could already have loaded them. A file that
        // does not exist is no error for remove.
        for (const char *fichero : {"paneles3.cfg", "dispporc2_01.cfg", "pnvisib_01.cfg"})
            std::filesystem::remove(ruta(fichero));
        headless_reinicia();
        toolkit_ = toolkit_inicia(headless_carga_toolkit, nullptr, nullptr);
        ASSERT_NE(toolkit_, nullptr);
    }

    std::filesystem::path ruta(const char *fichero) const { return carpeta() / "temp" / fichero; }

    std::string lee(const char *fichero) const
    {
        // Binary mode keeps the bytes exact for comparing and writing back. A file that cannot be
        // opened reads as an empty string.
        std::ifstream f(ruta(fichero), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // Writes the file as another application would have left it.
    void escribe(const char *fichero, const std::string &bytes) const
    {
        // The stream closes when the function returns, so the bytes are on disk before the restart
        // that follows.
        std::ofstream f(ruta(fichero), std::ios::binary | std::ios::trunc);
        f << bytes;
    }
};

TEST_F(AjustesGuardadosTest, WhatARunStoresIsThereAfterARestart)
{
    for (const Tipo &tipo : tipos()) {
        SCOPED_TRACE(tipo.nombre);
        // Ids stored out of order: every one is found again.
        tipo.guarda("m", 1);
        tipo.guarda("b", 2);
        tipo.guarda("z", 1);
        tipo.guarda("a", 2);
        EXPECT_EQ(tipo.lee("b"), 2) << "before the restart";
        reinicia();
        EXPECT_TRUE(std::filesystem::exists(ruta(tipo.fichero)));
        EXPECT_EQ(tipo.lee("a"), 2);
        EXPECT_EQ(tipo.lee("b"), 2);
        EXPECT_EQ(tipo.lee("m"), 1);
        EXPECT_EQ(tipo.lee("z"), 1);
        // Two kinds of miss: "n" would sort between the stored "m" and "z", and "zz" after the
        // last id.
        EXPECT_EQ(tipo.lee("n"), 0);
        EXPECT_EQ(tipo.lee("zz"), 0);
        // A change of the next run replaces the stored value.
        tipo.guarda("m", 2);
        reinicia();
        EXPECT_EQ(tipo.lee("m"), 2);
        EXPECT_EQ(tipo.lee("z"), 1);
    }
}

// Another application shuts down while this run holds its set: at this run's
// shut-down only what this run changed replaces the file's values.
TEST_F(AjustesGuardadosTest, ShutDownMergesWithWhatAnotherApplicationSavedMeanwhile)
{
    for (const Tipo &tipo : tipos()) {
        SCOPED_TRACE(tipo.nombre);
        tipo.guarda("comun", 1);
        tipo.guarda("ajeno", 1);
        reinicia();
        const std::string antes = lee(tipo.fichero);

        // The other application's run: it changes "ajeno", adds "suyo" and "disputado".
        tipo.guarda("ajeno", 2);
        tipo.guarda("suyo", 2);
        tipo.guarda("disputado", 2);
        reinicia();
        const std::string del_otro = lee(tipo.fichero);
        // The run now alive loaded the other application's file but changes nothing, so the
        // shut-down in the next restart leaves these earlier bytes alone and the new run loads
        // them.
        escribe(tipo.fichero, antes);
        reinicia();

        // This run: loads the earlier file, stores "comun" unchanged, adds
        // "mio" and its own "disputado"; the other application saves now.
        EXPECT_EQ(tipo.lee("ajeno"), 1);
        EXPECT_EQ(tipo.lee("suyo"), 0);
        tipo.guarda("comun", 1);
        tipo.guarda("ajeno", 1);
        tipo.guarda("mio", 2);
        tipo.guarda("disputado", 1);
        // Must come after this run's stores and right before the restart, so that the merge at
        // shut-down meets a file that differs from the one loaded.
        escribe(tipo.fichero, del_otro);
        reinicia();

        EXPECT_EQ(tipo.lee("comun"), 1);
        // Traced: "ajeno" was loaded as 1 and stored as 1, which is no change, so the 2 in the
        // other application's file wins. "disputado" was unknown at load and stored as 1, which is
        // a change, so it beats the file's 2.
        EXPECT_EQ(tipo.lee("ajeno"), 2) << "a value stored again unchanged overwrote the other application's";
        EXPECT_EQ(tipo.lee("suyo"), 2);
        EXPECT_EQ(tipo.lee("mio"), 2);
        EXPECT_EQ(tipo.lee("disputado"), 1) << "this run's change is the later one";
    }
}

TEST_F(AjustesGuardadosTest, ARunThatChangesNothingLeavesTheFileAsItIs)
{
    for (const Tipo &tipo : tipos()) {
        SCOPED_TRACE(tipo.nombre);
        tipo.guarda("a", 1);
        reinicia();
        // The other application's file differs; this run only reads and
        // stores the value it read.
        const std::string mio = lee(tipo.fichero);
        tipo.guarda("b", 2);
        reinicia();
        const std::string del_otro = lee(tipo.fichero);
        // If both files were equal, the final comparison would hold even when the wrong one had
        // been kept.
        ASSERT_NE(mio, del_otro);
        escribe(tipo.fichero, mio);
        reinicia();
        EXPECT_EQ(tipo.lee("a"), 1);
        tipo.guarda("a", 1);
        escribe(tipo.fichero, del_otro);
        reinicia();
        // Compares bytes, not values: a rewrite with the same settings but another layout would
        // fail too.
        EXPECT_EQ(lee(tipo.fichero), del_otro);
    }
}

// A file that is not one the library wrote: the run starts with nothing
// stored and the file is never replaced, not even by this run's changes.
TEST_F(AjustesGuardadosTest, AnUnreadableFileGivesNothingAndIsNotReplaced)
{
    for (const Tipo &tipo : tipos()) {
        tipo.guarda("a", 1);
        tipo.guarda("b", 2);
        reinicia();
        const std::string bueno = lee(tipo.fichero);
        // Keeps the cuts below meaningful: taking 3 from a smaller unsigned size could wrap round,
        // and half of the file must not be empty. With 9 bytes the cuts leave 6 and 4.
        ASSERT_GT(bueno.size(), 8u);
        struct Caso {
            const char *nombre;
            std::string bytes;
        } casos[] = {
                {"empty", std::string()},
                {"not a settings file", std::string("no es un fichero de ajustes")},
                {"cut in the last record", bueno.substr(0, bueno.size() - 3)},
                {"cut after the header", bueno.substr(0, bueno.size() / 2)},
                {"trailing bytes", bueno + std::string("\x01\x02", 2)},
        };
        for (const Caso &caso : casos) {
            SCOPED_TRACE(::testing::Message() << tipo.nombre << ", " << caso.nombre);
            escribe(tipo.fichero, caso.bytes);
            reinicia();
            EXPECT_EQ(tipo.lee("a"), 0);
            EXPECT_EQ(tipo.lee("b"), 0);
            // The run can still store and read its own values in memory; only the save at
            // shut-down is withheld, as the byte comparison after the restart shows.
            tipo.guarda("c", 1);
            EXPECT_EQ(tipo.lee("c"), 1);
            reinicia();
            EXPECT_EQ(lee(tipo.fichero), caso.bytes);
        }
        escribe(tipo.fichero, bueno);
        reinicia();
        EXPECT_EQ(tipo.lee("a"), 1) << tipo.nombre << ": the good file reads again";
    }
}

// A file of a newer format (written by a later program) reads as empty; a run
// that changes something rewrites it in the current format with this run's
// values only, and a run that changes nothing leaves it alone.
TEST_F(AjustesGuardadosTest, ANewerFormatReadsAsEmpty)
{
    struct Formato {
        const Tipo tipo;
        const char *tag;
        unsigned short version_actual;
    };
    std::vector<Tipo> t = tipos();
    const Formato formatos[] = {{t[0], "Panel.cfg", 3}, {t[1], "dispporc.cfg", 1}, {t[2], "pnvisib.cfg", 1}};
    for (const Formato &formato : formatos) {
        SCOPED_TRACE(formato.tipo.nombre);
        const std::filesystem::path p = ruta(formato.tipo.fichero);
        // One version above the current one: 4 for window placements, 2 for the other two kinds.
        FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
                p.wstring().c_str(), formato.tag, nullptr, (unsigned short)(formato.version_actual + 1));
        ASSERT_NE(f, nullptr);
        std::fputs("a later layout", f);
        // The file has to be closed before it is read back, since buffered output may not be on
        // disk until then.
        ASSERT_EQ(ubixbin_cierra_fichero_abierto_para_escritura(&f), CIERTO);
        const std::string nuevo = lee(formato.tipo.fichero);

        reinicia();
        EXPECT_EQ(formato.tipo.lee("a"), 0);
        // The first restart loads the newer file; this second one ends a run that had it loaded
        // and changed nothing, which is the shut-down under test.
        reinicia();
        EXPECT_EQ(lee(formato.tipo.fichero), nuevo);

        formato.tipo.guarda("c", 2);
        reinicia();
        EXPECT_EQ(formato.tipo.lee("c"), 2);
        // Starts at 0 and is filled in on opening, so the last check shows that the file was
        // rewritten in the current format.
        unsigned short version = 0;
        FILE *leido = ubixbin_abre_fichero_para_lectura_sin_cabecera_version_programa_u(
                p.wstring().c_str(), formato.tag, 1000, &version, nullptr);
        ASSERT_NE(leido, nullptr);
        ubixbin_cierra_fichero_abierto_para_lectura_u(&leido);
        EXPECT_EQ(version, formato.version_actual);
    }
}

TEST_F(AjustesGuardadosTest, PlacementsFarOffEveryScreenAreNotRemembered)
{
    // The limit is tested on each side of both axes with the other coordinate at 0: 9999 and -9999
    // are kept, 10000 and -10000 are not. The last row is out on both axes.
    struct Caso {
        ublong x, y;
        bool guardada;
    } casos[] = {
            {-10000, 0, false}, {10000, 0, false}, {0, -10000, false}, {0, 10000, false},
            {-9999, 0, true},   {9999, 0, true},   {0, -9999, true},   {0, 9999, true},
            {-20000, 30000, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(::testing::Message() << "x " << caso.x << ", y " << caso.y);
        const Placement antes = {5, 6, FALSO, 100, 200, FALSO, FALSO};
        guarda_placement("dlg", antes);
        const Placement nueva = {caso.x, caso.y, CIERTO, 300, 400, CIERTO, CIERTO};
        // "dlg" already has a placement and "otro" has none. A rejected one must leave the first
        // as it was, not erase it, and must not create the second.
        guarda_placement("dlg", nueva);
        guarda_placement("otro", nueva);
        reinicia();
        Placement leida = {};
        ASSERT_TRUE(lee_placement("dlg", &leida));
        EXPECT_EQ(leida, caso.guardada ? nueva : antes);
        EXPECT_EQ(lee_placement("otro", &leida), caso.guardada);
        // Without this, the last row would find the "otro" that the row before it saved, and fail.
        reinicia_sin_ficheros();
    }
}

TEST_F(AjustesGuardadosTest, PlacementSizesOf10000AreInternalErrors)
{
    EXPECT_ERROR_INTERNO_CONTIENE(toolkit_cfgvent_guarda("dlg", 0, 0, FALSO, 10000, 10, FALSO, FALSO), "valor < 10000");
    EXPECT_ERROR_INTERNO_CONTIENE(toolkit_cfgvent_guarda("dlg", 0, 0, FALSO, 10, 10000, FALSO, FALSO), "valor < 10000");
    Placement leida = {};
    // Neither rejected call may leave a partial record behind.
    EXPECT_FALSE(lee_placement("dlg", &leida));
}

// Fractions within 0.001 of the stored ones are the stored ones: they change
// nothing, so the file keeps what another application saved meanwhile.
TEST_F(AjustesGuardadosTest, FractionsWithinAThousandthChangeNothing)
{
    // Against a stored 0.3 and 0.7: 0.2991 is off by 0.0009 and changes nothing, while 0.698 is
    // off by 0.002 and does. A different number of values is also a change.
    struct Caso {
        std::vector<double> nuevas;
        bool cambia;
    } casos[] = {
            {{0.3004, 0.6996}, false}, {{0.3, 0.7}, false},      {{0.2991, 0.7009}, false},
            {{0.31, 0.69}, true},      {{0.3, 0.698}, true},     {{0.3, 0.7, 0.0}, true},
            {{0.3}, true},             {{-1, 0.7}, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(::testing::Message() << "storing " << ::testing::PrintToString(caso.nuevas));
        guarda_fracciones("split", {0.3, 0.7});
        reinicia();
        const std::string mio = lee("dispporc2_01.cfg");
        guarda_fracciones("split", {0.5, 0.5});
        reinicia();
        const std::string del_otro = lee("dispporc2_01.cfg");
        escribe("dispporc2_01.cfg", mio);
        reinicia();

        guarda_fracciones("split", caso.nuevas);
        // A store within the tolerance keeps the old numbers exactly: after storing 0.3004 and
        // 0.6996 the run still reads 0.3 and 0.7.
        EXPECT_EQ(lee_fracciones("split"), caso.cambia ? caso.nuevas : std::vector<double>({0.3, 0.7}));
        escribe("dispporc2_01.cfg", del_otro);
        reinicia();
        EXPECT_EQ(lee_fracciones("split"), caso.cambia ? caso.nuevas : std::vector<double>({0.5, 0.5}));
        reinicia_sin_ficheros();
    }
}

TEST_F(AjustesGuardadosTest, FractionsOtherThanSharesAndMarkersAreInternalErrors)
{
    // Values just outside the range from 0 to 1 and around the whole-number markers. NaN is listed
    // because every ordered comparison with it is false, so a check has to be written to reject
    // it.
    for (double valor : {1.0002, -0.0002, -1.001, -1.999, -3.0, -10.01, 2.0, std::nan("")}) {
        SCOPED_TRACE(valor);
        EXPECT_ERROR_INTERNO_CONTIENE(guarda_fracciones("split", {0.5, valor}), "i_son_porcentajes_validos");
    }
    // The valid 0.5 in front of each bad value was not stored either: an array is taken whole or
    // not at all.
    EXPECT_EQ(lee_fracciones("split"), std::vector<double>());
    guarda_fracciones("split", {0.0, 1.0, -1, -2, -10});
    EXPECT_EQ(lee_fracciones("split"), std::vector<double>({0.0, 1.0, -1, -2, -10}));
}

TEST_F(AjustesGuardadosTest, TheFractionsReadAreTheCallersCopy)
{
    guarda_fracciones("split", {0.25, 0.75});
    ArrDouble *arr = nullptr;
    ASSERT_EQ(toolkit_cfgdispporc_lee("split", &arr), CIERTO);
    // Alters, extends and then frees the returned array; the final read would show the damage if
    // it shared storage with the library's set.
    arr_SetDouble(arr, 0, 0.9);
    arr_AppendDouble(arr, 0.1);
    arr_DestruyeDouble(&arr);
    EXPECT_EQ(lee_fracciones("split"), std::vector<double>({0.25, 0.75}));
}

// Each value of a placement on its own: a change of any one is a change.
TEST_F(AjustesGuardadosTest, AChangeOfAnyOneValueOfAPlacementIsKept)
{
    const Placement base = {100, 200, FALSO, 300, 400, FALSO, FALSO};
    struct Caso {
        const char *nombre;
        Placement nueva;
    } casos[] = {
            {"x", {101, 200, FALSO, 300, 400, FALSO, FALSO}},
            {"y", {100, 199, FALSO, 300, 400, FALSO, FALSO}},
            {"relative", {100, 200, CIERTO, 300, 400, FALSO, FALSO}},
            {"width", {100, 200, FALSO, 301, 400, FALSO, FALSO}},
            {"height", {100, 200, FALSO, 300, 401, FALSO, FALSO}},
            {"maximised", {100, 200, FALSO, 300, 400, CIERTO, FALSO}},
            {"menu bar", {100, 200, FALSO, 300, 400, FALSO, CIERTO}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        guarda_placement("dlg", base);
        reinicia();
        const std::string mio = lee("paneles3.cfg");
        // Gives the other application's file a record this run never sees, so the end of the case
        // can tell a merge from a plain overwrite.
        guarda_placement("otro", base);
        reinicia();
        const std::string del_otro = lee("paneles3.cfg");
        escribe("paneles3.cfg", mio);
        reinicia();

        Placement leida = {};
        ASSERT_TRUE(lee_placement("dlg", &leida));
        guarda_placement("dlg", caso.nueva);
        escribe("paneles3.cfg", del_otro);
        reinicia();
        ASSERT_TRUE(lee_placement("dlg", &leida));
        EXPECT_EQ(leida, caso.nueva);
        EXPECT_TRUE(lee_placement("otro", &leida)) << "the other application's placement was lost";
        // A leftover "otro" would be loaded by the next case's run too, and its check for a lost
        // placement would prove nothing.
        reinicia_sin_ficheros();
    }
}

// A host may pass any non-zero value as true: it reads back as CIERTO, and
// against a stored CIERTO it is no change.
TEST_F(AjustesGuardadosTest, PlacementFlagsReadBackAsCierto)
{
    // 0x100 has a zero low byte, so cutting the flag down to one byte would turn it into FALSO.
    guarda_placement("dlg", {1, 2, 2, 3, 4, 5, 0x100});
    Placement leida = {};
    ASSERT_TRUE(lee_placement("dlg", &leida));
    EXPECT_EQ(leida, (Placement{1, 2, CIERTO, 3, 4, CIERTO, CIERTO}));
    reinicia();
    const std::string mio = lee("paneles3.cfg");
    ASSERT_TRUE(lee_placement("dlg", &leida));
    EXPECT_EQ(leida, (Placement{1, 2, CIERTO, 3, 4, CIERTO, CIERTO}));
    guarda_placement("dlg", P2);
    reinicia();
    const std::string del_otro = lee("paneles3.cfg");
    escribe("paneles3.cfg", mio);
    reinicia();
    ASSERT_TRUE(lee_placement("dlg", &leida));
    // The same placement with 3 for each flag. Compared as raw numbers it would look changed and
    // overwrite P2, which the other application has stored by then.
    guarda_placement("dlg", {1, 2, 3, 3, 4, 3, 3});
    escribe("paneles3.cfg", del_otro);
    reinicia();
    ASSERT_TRUE(lee_placement("dlg", &leida));
    EXPECT_EQ(leida, P2) << "an unchanged placement replaced the other application's";
}

struct Visibilidad {
    const char *id;
    bool visible;
};

// Callback that writes one record; the order of the three writes is the layout in the file.
void graba_visibilidad(const void *elem, ubixsave_t *h)
{
    const Visibilidad *v = static_cast<const Visibilidad *>(elem);
    ubixsave_graba_ushort(1, h);
    ubixsave_graba_cadena(v->id, h);
    ubixsave_graba_bool(v->visible ? CIERTO : FALSO, h);
}

// Files of the stored layout that the library itself never writes.
TEST_F(AjustesGuardadosTest, PanelVisibilityFilesWrittenByOthers)
{
    struct Caso {
        const char *nombre;
        std::vector<Visibilidad> registros;
        bool legible;
        std::vector<Visibilidad> esperados;
    } casos[] = {
            {"in order", {{"a", true}, {"b", false}}, true, {{"a", true}, {"b", false}}},
            {"out of order", {{"c", false}, {"a", true}, {"b", false}}, true, {{"a", true}, {"b", false}, {"c", false}}},
            {"one id twice: the later counts", {{"b", true}, {"a", true}, {"b", false}}, true, {{"a", true}, {"b", false}}},
            {"an empty id", {{"a", true}, {"", false}}, false, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        {
            // The array only borrows pointers into caso.registros, which outlives it. The
            // const_cast fits the array's element type, and the callback turns each pointer back
            // to const.
            ArrPuntero *arr = arr_CreaPuntero(0);
            for (const Visibilidad &v : caso.registros)
                arr_AppendPuntero(arr, const_cast<Visibilidad *>(&v));
            FILE *f = ubixbin_abre_fichero_para_escritura_sin_cabecera_version_programa_u(
                    ruta("pnvisib_01.cfg").wstring().c_str(), "pnvisib.cfg", L"pnvisib.cfg", 1);
            ASSERT_NE(f, nullptr);
            ubixsave_t *h = ubixsave_registra_bin(f);
            ubixsave_graba_arr_punteros(arr, h, graba_visibilidad);
            ubixsave_libera(&h);
            ASSERT_EQ(ubixbin_cierra_fichero_abierto_para_escritura(&f), CIERTO);
            arr_DestruyePuntero(&arr);
        }
        const std::string escrito = lee("pnvisib_01.cfg");
        reinicia();
        for (const Visibilidad &v : caso.esperados) {
            UBBOOL visible = 7;
            ASSERT_EQ(toolkit_dameConfiguracionVisiblidadPanel(v.id, &visible), CIERTO) << v.id;
            EXPECT_EQ(visible, v.visible ? CIERTO : FALSO) << v.id;
        }
        UBBOOL visible = 7;
        // "a" is in every row, so whether it is found tells whether the file was accepted. One
        // empty id makes the whole file unreadable, valid records included.
        EXPECT_EQ(toolkit_dameConfiguracionVisiblidadPanel("a", &visible), caso.legible ? CIERTO : FALSO);
        // A change is needed to make the next shut-down save: readable files are then merged and
        // rewritten, and the damaged one must keep its bytes.
        toolkit_anotaConfiguracionVisiblidadPanel("nuevo", CIERTO);
        reinicia();
        if (!caso.legible) {
            EXPECT_EQ(lee("pnvisib_01.cfg"), escrito) << "a damaged file was replaced";
        }
        EXPECT_EQ(toolkit_dameConfiguracionVisiblidadPanel("nuevo", &visible), caso.legible ? CIERTO : FALSO);
        for (const Visibilidad &v : caso.esperados) {
            ASSERT_EQ(toolkit_dameConfiguracionVisiblidadPanel(v.id, &visible), CIERTO) << v.id << " after a save";
            EXPECT_EQ(visible, v.visible ? CIERTO : FALSO) << v.id << " after a save";
        }
        reinicia_sin_ficheros();
    }
}

// A folder where the file should be: nothing is read, nothing is written, and
// the folder stays as it was.
TEST_F(AjustesGuardadosTest, AFolderInPlaceOfTheFileIsLeftAlone)
{
    for (const Tipo &tipo : tipos()) {
        SCOPED_TRACE(tipo.nombre);
        // The inner folder makes the outer one non-empty, so a plain remove or rename over it
        // cannot succeed unnoticed.
        std::filesystem::create_directories(ruta(tipo.fichero) / "dentro");
        reinicia();
        EXPECT_EQ(tipo.lee("a"), 0);
        tipo.guarda("a", 1);
        reinicia();
        EXPECT_TRUE(std::filesystem::is_directory(ruta(tipo.fichero) / "dentro"));
        EXPECT_EQ(tipo.lee("a"), 0);
        std::vector<std::string> nombres;
        // Lock and log files are left out; anything else besides the folder itself would be a
        // leftover of the failed save.
        for (const auto &entrada : std::filesystem::directory_iterator(carpeta() / "temp"))
            if (entrada.path().extension() != ".lock" && entrada.path().extension() != ".log")
                nombres.push_back(entrada.path().filename().string());
        EXPECT_EQ(nombres, std::vector<std::string>{tipo.fichero}) << "a temporary file was left behind";
        finaliza_toolkit();
        // The folder has to go before the next kind's turn, whose listing expects a single name.
        std::filesystem::remove_all(ruta(tipo.fichero));
        reinicia();
    }
}

} // namespace
