// File-dialog filters: the shown texts, the filter that suits a file, the
// one-file and several-files roads to the native dialog (answered by the
// headless layer) and the one-call helpers.
#include "toolkit/vst_test_toolkit.h"

#include <headless/headless.h>
#include <vestrol/pnlfiw95.h>

#include <companions/arr.h>
#include <companions/ubixstr.h>

#include <string>
#include <vector>

namespace {

// The fixture holds the one filter a test works on and gives the tests two shortcuts: programa
// sets the answer the headless dialog will give, and lista turns a string array into a vector that
// gtest can compare by content. A test of the dialog calls programa first, then the library call,
// then checks the returned names and the last diary line, which records the masks and numbers that
// reached the dialog. A filter left in filtro_ is released in TearDown, so a failed assertion does
// not leak it.
class FiltroFich : public VstTestToolkit {
protected:
    void TearDown() override
    {
        // The null check is needed because pnlFiW95_DestruyeFiltro refuses a pointer that is
        // already null, as after DestroyClearsThePointer.
        if (filtro_ != nullptr)
            pnlFiW95_DestruyeFiltro(&filtro_);
        VstTestToolkit::TearDown();
    }

    // Sets the answer before the dialog call: respuesta 0 stands for cancel, and nombres are the
    // files offered as chosen. The local array is destroyed before any dialog runs, so the tests
    // count on the names outliving it.
    void programa(int respuesta, const std::vector<std::wstring> &nombres)
    {
        ArrCadenaU *ficheros = arr_CreaCadenaU(0);
        for (const std::wstring &n : nombres)
            arr_AppendCadenaU(ficheros, n.c_str());
        headless_programa_dialogo_ficheros(respuesta, ficheros);
        arr_DestruyeCadenaU(&ficheros);
    }

    static std::vector<std::wstring> lista(const ArrCadenaU *arr)
    {
        std::vector<std::wstring> v;
        for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++)
            v.push_back(arr_GetCadenaU(arr, i));
        return v;
    }

    pnlFiW95_filtro_t *filtro_ = nullptr;
};

// The two arrays run in parallel, one entry per filter. The shown text is composed, but the mask
// is stored as given, with its case and its semicolons.
TEST_F(FiltroFich, ShownTextIsTextAndMaskInParentheses)
{
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    pnlFiW95_AppendFiltro(filtro_, L"Planos", L"*.dwg;*.DXF");
    EXPECT_EQ(lista(filtro_->texto_filtro), (std::vector<std::wstring>{L"Dibujos (*.dxf)", L"Planos (*.dwg;*.DXF)"}));
    EXPECT_EQ(lista(filtro_->mascara_filtro), (std::vector<std::wstring>{L"*.dxf", L"*.dwg;*.DXF"}));
}

// The second macro argument quotes the failed condition, so rewording a condition in the library
// means changing it here too.
TEST_F(FiltroFich, EmptyOrMissingTextsAreRefused)
{
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    EXPECT_ERROR_INTERNO(pnlFiW95_AppendFiltro(filtro_, L"", L"*.dxf"), "widestr_longitud(texto_filtro) > 0");
    EXPECT_ERROR_INTERNO(pnlFiW95_AppendFiltro(filtro_, L"Planos", L""), "widestr_longitud(mascara_filtro) > 0");
    EXPECT_ERROR_INTERNO(pnlFiW95_AppendFiltro(filtro_, nullptr, L"*.dxf"), "(texto_filtro) != NULL");
    EXPECT_ERROR_INTERNO(pnlFiW95_AppendFiltro(filtro_, L"Planos", nullptr), "(mascara_filtro) != NULL");
    // Four refused calls must leave both arrays at the single entry from creation; an entry added
    // to just one would break their pairing.
    EXPECT_EQ(arr_NumElemsCadenaU(filtro_->texto_filtro), 1u);
    EXPECT_EQ(arr_NumElemsCadenaU(filtro_->mascara_filtro), 1u);
}

TEST_F(FiltroFich, DestroyClearsThePointer)
{
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    pnlFiW95_DestruyeFiltro(&filtro_);
    EXPECT_EQ(filtro_, nullptr);
    EXPECT_ERROR_INTERNO(pnlFiW95_DestruyeFiltro(&filtro_), "(*filtro) != NULL");
}

// One row of the table: each mask becomes a filter in that order, and indice is the expected
// zero-based position. mascaras needs at least one entry, since the first creates the filter.
struct CasoIndice {
    std::vector<std::wstring> mascaras;
    std::wstring fichero;
    ubulong indice;
};

TEST_F(FiltroFich, FilterThatSuitsAFile)
{
    const ubulong NINGUNO = UB_ULONG_MAX;
    // The first fitting filter wins and case is ignored: plano.DXF fits both filters of the first
    // row and gives 0. In the second row the blank after the semicolon does not hinder the match,
    // so plano.dxf gives 1.
    const CasoIndice casos[] = {
        {{L"*.dxf", L"*.dwg;*.DXF"}, L"plano.DXF", 0},
        {{L"*.dwg", L"*.txt; *.DXF"}, L"plano.dxf", 1},
        {{L"*.dxf"}, L"plano.dwg", NINGUNO},
        // a part of an extension is no extension
        {{L"*.dxf"}, L"plano.d", NINGUNO},
        {{L"*.dxf"}, L"plano.xf", NINGUNO},
        {{L"*.dxf"}, L"plano.dxfx", NINGUNO},
        // no extension: only the patterns for every file
        {{L"*.dxf"}, L"plano", NINGUNO},
        {{L"*.dxf"}, L"plano.", NINGUNO},
        {{L"*.dxf", L"*.*"}, L"plano", 1},
        {{L"*.dxf", L"*"}, L"plano", 1},
        {{L"*.txt", L"*.*"}, L"plano.dxf", 1},
        // the extension is that of the last component, after its last dot
        {{L"*.gz", L"*.tar"}, L"copia.tar.gz", 0},
        {{L"*.dxf"}, L"dir.dxf/plano", NINGUNO},
        {{L"*.dxf"}, L"C:\\obra.dxf\\plano", NINGUNO},
        {{L"*.dxf"}, L"/home/u/obra/plano.Dxf", 0},
        {{L"*.bashrc"}, L".bashrc", NINGUNO},
        {{L"*.dxf"}, L"", NINGUNO},
    };
    for (const CasoIndice &caso : casos) {
        pnlFiW95_filtro_t *filtro = pnlFiW95_CreaFiltro(L"F0", caso.mascaras[0].c_str());
        for (size_t i = 1; i < caso.mascaras.size(); i++)
            pnlFiW95_AppendFiltro(filtro, L"F", caso.mascaras[i].c_str());
        // EXPECT rather than ASSERT lets the loop go on to destroy this filter and try the
        // remaining rows. The file name is added to tell which row failed.
        EXPECT_EQ(pnlFiW95_DameIndiceFiltro(filtro, caso.fichero.c_str()), caso.indice)
                << std::string(caso.fichero.begin(), caso.fichero.end());
        pnlFiW95_DestruyeFiltro(&filtro);
    }
}

TEST_F(FiltroFich, OneFileRoad)
{
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    pnlFiW95_AppendFiltro(filtro_, L"Planos", L"*.dwg");
    // Two names are offered but the single-selection call must return just the first, with its
    // quotes, blanks and semicolon untouched.
    programa(1, {L"/obra/plano \"1\"; rm -rf.dwg", L"/obra/otro.dwg"});
    wchar_t *nombre = nullptr;
    EXPECT_EQ(pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Simple_Seleccion(nullptr, nullptr, nullptr, &nombre,
                                                                            nullptr, filtro_, 1, 7, 9, nullptr),
              1);
    ASSERT_NE(nombre, nullptr);
    EXPECT_STREQ(nombre, L"/obra/plano \"1\"; rm -rf.dwg");
    // The returned name belongs to the caller, which has to free it.
    widestr_destruye(&nombre);
    // After the two masks come the filter index 1, the several-files flag 0, and the 7 and 9
    // passed in.
    EXPECT_STREQ(headless_diario_ultima("lanzarDialogoFicheros"), "\"*.dxf\", \"*.dwg\", 1, 0, 7, 9");
}

TEST_F(FiltroFich, SeveralFilesRoad)
{
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    programa(2, {L"a.dxf", L"b.dxf"});
    ArrCadenaU *ficheros = nullptr;
    EXPECT_EQ(pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Multiple_Seleccion(nullptr, nullptr, nullptr, &ficheros,
                                                                              nullptr, filtro_, 0, 3, 40, nullptr),
              2);
    ASSERT_NE(ficheros, nullptr);
    EXPECT_EQ(lista(ficheros), (std::vector<std::wstring>{L"a.dxf", L"b.dxf"}));
    arr_DestruyeCadenaU(&ficheros);
    // the several-files flag is on and a9 reaches the dialog as 1
    EXPECT_STREQ(headless_diario_ultima("lanzarDialogoFicheros"), "\"*.dxf\", 0, 1, 3, 1");
}

// nombre only labels a failure; respuesta and nombres go to programa.
struct CasoCancela {
    const char *nombre;
    int respuesta;
    std::vector<std::wstring> nombres;
};

TEST_F(FiltroFich, CancelOrChosenWithoutFileGivesNoName)
{
    // The last two rows answer "chosen" yet carry no usable name, so the calls must still return
    // 0, the same as a cancel.
    const CasoCancela casos[] = {
        {"cancelled", 0, {}},
        {"cancelled with names", 0, {L"a.dxf"}},
        {"chosen without file", 1, {}},
        {"chosen with an empty name", 2, {L""}},
    };
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    for (const CasoCancela &caso : casos) {
        // Set once per row, this answer serves all three dialog calls below.
        programa(caso.respuesta, caso.nombres);
        // A non-null start value that is never dereferenced: finding nullptr afterwards proves
        // that the call itself cleared the output.
        wchar_t *nombre = reinterpret_cast<wchar_t *>(this);
        EXPECT_EQ(pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Simple_Seleccion(nullptr, nullptr, nullptr, &nombre,
                                                                                nullptr, filtro_, 0, 0, 0, nullptr),
                  0) << caso.nombre;
        EXPECT_EQ(nombre, nullptr) << caso.nombre;
        ArrCadenaU *ficheros = reinterpret_cast<ArrCadenaU *>(this);
        EXPECT_EQ(pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Multiple_Seleccion(nullptr, nullptr, nullptr, &ficheros,
                                                                                  nullptr, filtro_, 0, 0, 0, nullptr),
                  0) << caso.nombre;
        EXPECT_EQ(ficheros, nullptr) << caso.nombre;
        // This helper has no return code, so a null pointer is its only sign that nothing was
        // chosen.
        wchar_t *elegido = pnlFiW95_SeleccionaUnFicheroConUnFiltro(nullptr, nullptr, nullptr, nullptr, L"Dibujos",
                                                                   L"*.dxf", 0, 0);
        EXPECT_EQ(elegido, nullptr) << caso.nombre;
    }
}

// With one filter the only valid index is 0, so 1 is the first value past the end.
TEST_F(FiltroFich, FilterIndexOutOfRangeIsRefused)
{
    filtro_ = pnlFiW95_CreaFiltro(L"Dibujos", L"*.dxf");
    wchar_t *nombre = nullptr;
    EXPECT_ERROR_INTERNO(pnlFiW95_Lanzar_Dialogo_Estandar_de_Ficheros_Simple_Seleccion(
                                 nullptr, nullptr, nullptr, &nombre, nullptr, filtro_, 1, 0, 0, nullptr),
                         "indice_filtro < arr_NumElemsCadenaU(filtro->texto_filtro)");
    // No diary entry means the index was refused before the dialog was launched.
    EXPECT_EQ(headless_diario_cuenta("lanzarDialogoFicheros"), 0u);
}

TEST_F(FiltroFich, OneCallHelpers)
{
    programa(1, {L"/obra/plano.dxf"});
    // The helper takes the text and mask directly, so filtro_ stays null in this test.
    wchar_t *elegido = pnlFiW95_SeleccionaUnFicheroConUnFiltro(nullptr, nullptr, nullptr, nullptr, L"Dibujos",
                                                               L"*.dxf", 5, 6);
    ASSERT_NE(elegido, nullptr);
    EXPECT_STREQ(elegido, L"/obra/plano.dxf");
    widestr_destruye(&elegido);
    EXPECT_STREQ(headless_diario_ultima("lanzarDialogoFicheros"), "\"*.dxf\", 0, 0, 5, 6");

    ArrCadenaU *textos = arr_CreaCadenaU(0);
    ArrCadenaU *mascaras = arr_CreaCadenaU(0);
    arr_AppendCadenaU(textos, L"Planos");
    arr_AppendCadenaU(mascaras, L"*.dwg");
    arr_AppendCadenaU(textos, L"Dibujos");
    arr_AppendCadenaU(mascaras, L"*.dxf");
    // The answer set at the start still applies here. What matters is the diary line: both masks
    // in array order, with index 0 preselected.
    elegido = pnlFiW95_SeleccionaUnFicheroConVariosFiltros(nullptr, nullptr, nullptr, nullptr, textos, mascaras, 0, 0);
    ASSERT_NE(elegido, nullptr);
    widestr_destruye(&elegido);
    EXPECT_STREQ(headless_diario_ultima("lanzarDialogoFicheros"), "\"*.dwg\", \"*.dxf\", 0, 0, 0, 0");

    // Now three texts face two masks, and the helper must refuse the uneven pair.
    arr_AppendCadenaU(textos, L"Sin máscara");
    EXPECT_ERROR_INTERNO(pnlFiW95_SeleccionaUnFicheroConVariosFiltros(nullptr, nullptr, nullptr, nullptr, textos,
                                                                      mascaras, 0, 0),
                         "num_filtros == arr_NumElemsCadenaU(textos)");
    // The helper leaves both arrays with the caller, even after a refusal, so they are released
    // here.
    arr_DestruyeCadenaU(&textos);
    arr_DestruyeCadenaU(&mascaras);
}

} // namespace
