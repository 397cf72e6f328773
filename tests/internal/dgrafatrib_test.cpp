// Attribute snapshots over a memory context: pens and brushes read from the
// context are re-created as the same objects, and each object the selection
// functions replace is deleted while the context's own objects are not.
#include "base/vst_test_base.h"

#include "graphics/dgrafatrib.h"

#include <companions/arr.h>

#include <windows.h>

#include <cstddef>
#include <vector>

namespace {

// Exercises the dgrafatrib functions on a memory device context, where GDI can be asked which
// objects are selected and how they are described. The usual path is to select an object, take a
// snapshot of the context, delete the object, and let dgrafatrib_repon_y_destruye build and select
// new ones from the snapshot alone. SetUp keeps the initial pen and brush; the tests and TearDown
// select them back before deleting, because GDI objects must not be deleted while a context still
// holds them. The handles that come back belong to the test, which deletes them itself.
class DGrafAtribTest : public VstTestBase {
protected:
    void SetUp() override
    {
        VstTestBase::SetUp();
        // With NULL the context is made compatible with the screen, so no window is needed.
        hdc_ = CreateCompatibleDC(NULL);
        ASSERT_NE(nullptr, hdc_);
        pluma_inicial_ = GetCurrentObject(hdc_, OBJ_PEN);
        brocha_inicial_ = GetCurrentObject(hdc_, OBJ_BRUSH);
    }

    void TearDown() override
    {
        // Runs even when a test stopped at an ASSERT with its own pen or brush still selected, so
        // the context goes back to its initial objects before it is deleted.
        SelectObject(hdc_, pluma_inicial_);
        SelectObject(hdc_, brocha_inicial_);
        DeleteDC(hdc_);
        VstTestBase::TearDown();
    }

    // The description of the pen selected in the context, read straight from
    // the API.
    UbixPen_t pluma_seleccionada() const
    {
        UbixPen_t lp = {};
        HGDIOBJ h = GetCurrentObject(hdc_, OBJ_PEN);
        // The type is checked first because GetObject describes a plain pen with a LOGPEN, whose
        // layout differs, and the fields read below would then mean something else.
        EXPECT_EQ(OBJ_EXTPEN, GetObjectType(h));
        // The size passed must leave room for the style entries behind the fixed fields; GetObject
        // answers 0 when the buffer is too small for the pen.
        EXPECT_NE(0, GetObject(h, static_cast<int>(sizeof lp), &lp));
        return lp;
    }

    HDC hdc_ = NULL;
    HGDIOBJ pluma_inicial_ = NULL;
    HGDIOBJ brocha_inicial_ = NULL;
};

// The fields up to trazos make the pen, tipo_pluma goes into the snapshot call, and the last two
// say what must come back. They can differ from the input because even a plain pen is re-created
// as an extended one.
struct CasoPluma {
    const char *nombre;
    bool extendida;             // made with ExtCreatePen, else CreatePen
    DWORD estilo;               // as given to the creation call
    DWORD ancho;
    std::vector<DWORD> trazos;  // user pattern of an extended pen
    ubulong tipo_pluma;         // given when reading a plain pen
    DWORD estilo_recreada;      // the re-created pen's style, type bits included
    DWORD ancho_recreada;
};

TEST_F(DGrafAtribTest, PenOfTheContextIsRecreatedAsTheSameExtendedPen)
{
    const COLORREF color = RGB(0x20, 0x80, 0xC0);
    // The cases trace how the new pen's type is chosen. Dashed or dotted pens of width 0 or 1
    // become cosmetic with width 1; solid, wide and inside-frame pens become geometric; a user
    // pattern becomes geometric even when it was cosmetic. PS_COSMETIC is 0, so writing it in the
    // expected style only makes the choice visible.
    const CasoPluma casos[] = {
        {"dashed plain pen of width 1, type 0: cosmetic", false, PS_DASH, 1, {}, 0, PS_COSMETIC | PS_DASH, 1},
        {"dashed plain pen of width 0: cosmetic of width 1", false, PS_DASH, 0, {}, 0, PS_COSMETIC | PS_DASH, 1},
        {"dotted plain pen read as geometric, width 1: cosmetic", false, PS_DOT, 1, {}, PS_GEOMETRIC,
         PS_COSMETIC | PS_DOT, 1},
        {"solid plain pen of width 1: geometric", false, PS_SOLID, 1, {}, 0, PS_GEOMETRIC | PS_SOLID, 1},
        {"wide dotted plain pen: geometric", false, PS_DOT, 3, {}, 0, PS_GEOMETRIC | PS_DOT, 3},
        {"inside-frame plain pen: geometric", false, PS_INSIDEFRAME, 2, {}, 0, PS_GEOMETRIC | PS_INSIDEFRAME, 2},
        {"cosmetic extended dash-dot", true, PS_COSMETIC | PS_DASHDOT, 1, {}, 0, PS_COSMETIC | PS_DASHDOT, 1},
        {"geometric extended pen keeps caps and joins", true,
         PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, {}, 0,
         PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5},
        {"geometric user pattern", true, PS_GEOMETRIC | PS_USERSTYLE, 2, {4, 2, 1, 3}, 0,
         PS_GEOMETRIC | PS_USERSTYLE, 2},
        {"cosmetic user pattern: geometric", true, PS_COSMETIC | PS_USERSTYLE, 1, {1, 2, 3}, 0,
         PS_GEOMETRIC | PS_USERSTYLE, 1},
        {"user pattern of sixteen entries", true, PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE, 4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 0,
         PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE, 4},
    };
    for (const CasoPluma &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        HPEN origen;
        if (caso.extendida) {
            LOGBRUSH lb = {BS_SOLID, color, 0};
            // ExtCreatePen wants a count of 0 and a null pattern unless the style is PS_USERSTYLE,
            // and data() of an empty vector need not be null.
            origen = ExtCreatePen(caso.estilo, caso.ancho, &lb, static_cast<DWORD>(caso.trazos.size()),
                                  caso.trazos.empty() ? NULL : caso.trazos.data());
        } else
            origen = CreatePen(static_cast<int>(caso.estilo), static_cast<int>(caso.ancho), color);
        ASSERT_NE(nullptr, origen);
        SelectObject(hdc_, origen);

        DGrafAtrib_t *atrib = dgrafatrib_crea_de_hdc(hdc_, caso.tipo_pluma, NULL);
        ASSERT_NE(nullptr, atrib);
        if (!caso.extendida) {
            // A plain pen carries no type bits, so the given type is merged into its style. The
            // third case holds PS_DOT with PS_GEOMETRIC here and still ends as a cosmetic pen, so
            // the final choice is made on re-creation.
            EXPECT_EQ(caso.estilo | caso.tipo_pluma, atrib->pluma.elpPenStyle);
        }
        // Pens without a user pattern have an empty trazos and must give 0 entries.
        EXPECT_EQ(caso.trazos.size(), atrib->pluma.elpNumEntries);

        // Takes the source pen out of the context so that it can be deleted. From here on the
        // snapshot is the only description left, and a snapshot that merely kept the handle would
        // fail.
        SelectObject(hdc_, GetStockObject(BLACK_PEN));
        DeleteObject(origen);
        // Null handles tell the function that there is no earlier pen or brush of its own to
        // delete.
        HPEN hPen = NULL;
        HBRUSH hBrush = NULL;
        ArrULong *trazos = NULL;
        dgrafatrib_repon_y_destruye(hdc_, &hPen, &hBrush, &trazos, &atrib);
        EXPECT_EQ(nullptr, atrib);
        // The snapshot was made without a dash array, so none is handed back.
        EXPECT_EQ(nullptr, trazos);
        ASSERT_NE(nullptr, hPen);
        EXPECT_EQ(static_cast<HGDIOBJ>(hPen), GetCurrentObject(hdc_, OBJ_PEN));

        UbixPen_t lp = pluma_seleccionada();
        EXPECT_EQ(caso.estilo_recreada, lp.elpPenStyle);
        EXPECT_EQ(caso.ancho_recreada, lp.elpWidth);
        EXPECT_EQ(static_cast<UINT>(BS_SOLID), lp.elpBrushStyle);
        EXPECT_EQ(color, lp.elpColor);
        // Compares the count along with the values, since the second vector is cut at
        // elpNumEntries.
        EXPECT_EQ(std::vector<DWORD>(caso.trazos), std::vector<DWORD>(lp.elpStyleEntry, lp.elpStyleEntry + lp.elpNumEntries));

        // Both new objects are still selected; they leave the context before being deleted.
        SelectObject(hdc_, pluma_inicial_);
        SelectObject(hdc_, brocha_inicial_);
        DeleteObject(hPen);
        DeleteObject(hBrush);
    }
}

TEST_F(DGrafAtribTest, BrushOfTheContextIsRecreatedWithItsDescription)
{
    // A solid and a hatched brush: the second shows that the hatch value is carried over as well
    // as style and colour.
    const LOGBRUSH casos[] = {
        {BS_SOLID, RGB(0x10, 0x20, 0x30), 0},
        {BS_HATCHED, RGB(0xF0, 0x00, 0x80), 4 /* cross hatch */},
    };
    for (const LOGBRUSH &caso : casos) {
        SCOPED_TRACE(caso.lbStyle);
        HBRUSH origen = CreateBrushIndirect(&caso);
        ASSERT_NE(nullptr, origen);
        SelectObject(hdc_, origen);
        DGrafAtrib_t *atrib = dgrafatrib_crea_de_hdc(hdc_, 0, NULL);
        // The source brush is released and deleted before the re-creation, so the new one can come
        // only from the snapshot.
        SelectObject(hdc_, brocha_inicial_);
        DeleteObject(origen);

        HPEN hPen = NULL;
        HBRUSH hBrush = NULL;
        ArrULong *trazos = NULL;
        dgrafatrib_repon_y_destruye(hdc_, &hPen, &hBrush, &trazos, &atrib);
        ASSERT_NE(nullptr, hBrush);
        EXPECT_EQ(static_cast<HGDIOBJ>(hBrush), GetCurrentObject(hdc_, OBJ_BRUSH));
        LOGBRUSH lb = {};
        ASSERT_NE(0, GetObject(hBrush, static_cast<int>(sizeof lb), &lb));
        EXPECT_EQ(caso.lbStyle, lb.lbStyle);
        EXPECT_EQ(caso.lbColor, lb.lbColor);
        EXPECT_EQ(caso.lbHatch, lb.lbHatch);

        SelectObject(hdc_, pluma_inicial_);
        SelectObject(hdc_, brocha_inicial_);
        DeleteObject(hPen);
        DeleteObject(hBrush);
    }
}

TEST_F(DGrafAtribTest, DashArrayIsCopiedIntoTheSnapshotAndHandedBack)
{
    ArrULong *guiones = arr_CreaULong(0);
    arr_AppendULong(guiones, 6);
    arr_AppendULong(guiones, 2);
    // Only the array is of interest here; the pen and brush are whatever the context holds at the
    // start.
    DGrafAtrib_t *atrib = dgrafatrib_crea_de_hdc(hdc_, 0, guiones);
    arr_SetULong(guiones, 0, 99); // the snapshot keeps its own copy

    HPEN hPen = NULL;
    HBRUSH hBrush = NULL;
    ArrULong *trazos = NULL;
    // Hands the snapshot's array to the caller, who must destroy it. The 6 in first place, and not
    // 99, proves the copy.
    dgrafatrib_repon_y_destruye(hdc_, &hPen, &hBrush, &trazos, &atrib);
    ASSERT_NE(nullptr, trazos);
    ASSERT_EQ(2u, arr_NumElemsULong(trazos));
    EXPECT_EQ(6u, arr_GetULong(trazos, 0));
    EXPECT_EQ(2u, arr_GetULong(trazos, 1));
    arr_DestruyeULong(&trazos);
    arr_DestruyeULong(&guiones);

    // Made from descriptions, the snapshot takes the array over.
    UbixPen_t lp = {};
    LOGBRUSH lb = {BS_SOLID, 0, 0};
    ArrULong *propio = arr_CreaULong(3);
    // Takes the address of the array pointer and nulls it, unlike dgrafatrib_crea_de_hdc, which
    // copies. After this the test has no array of its own to free.
    atrib = dgrafatrib_crea(&lp, &lb, &propio);
    EXPECT_EQ(nullptr, propio);
    EXPECT_EQ(3u, arr_NumElemsULong(atrib->trazos));
    dgrafatrib_destruye(&atrib);
    EXPECT_EQ(nullptr, atrib);

    // hPen and hBrush come from the re-creation further up and have stayed selected since.
    SelectObject(hdc_, pluma_inicial_);
    SelectObject(hdc_, brocha_inicial_);
    DeleteObject(hPen);
    DeleteObject(hBrush);
}

TEST_F(DGrafAtribTest, EachReplacedObjectIsDeletedAndTheContextsOwnAreKept)
{
    // These two stand for objects the context's owner selected, not the functions under test.
    HPEN propia = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH propia_brocha = CreateSolidBrush(RGB(4, 5, 6));
    SelectObject(hdc_, propia);
    SelectObject(hdc_, propia_brocha);

    // Starting from null is what marks the context's current objects as foreign: in the first pass
    // the functions replace them but have nothing of their own to delete.
    HPEN hPen = NULL;
    HBRUSH hBrush = NULL;
    std::vector<HPEN> plumas;
    std::vector<HBRUSH> brochas;
    // The first pass deletes nothing, the second deletes pen and brush 0, the third deletes pen
    // and brush 1. Only the last pair is alive after the loop.
    for (int i = 0; i < 3; i++) {
        UbixPen_t lp = {};
        lp.elpPenStyle = PS_DASH;
        lp.elpWidth = 1;
        lp.elpBrushStyle = BS_SOLID;
        lp.elpColor = RGB(i, 0, 0);
        dgrafatrib_selecciona_pluma(hdc_, &hPen, &lp);
        LOGBRUSH lb = {BS_SOLID, RGB(0, i, 0), 0};
        dgrafatrib_selecciona_brocha(hdc_, &hBrush, &lb);
        // Keeps the handle values after the objects are gone, so that the later passes can ask
        // about them.
        plumas.push_back(hPen);
        brochas.push_back(hBrush);
        EXPECT_EQ(static_cast<HGDIOBJ>(hPen), GetCurrentObject(hdc_, OBJ_PEN));
        EXPECT_EQ(static_cast<HGDIOBJ>(hBrush), GetCurrentObject(hdc_, OBJ_BRUSH));
        for (int j = 0; j < i; j++) {
            // GetObjectType answers 0 for a handle that no longer names an object. All earlier
            // ones are checked in each pass, not just the latest.
            EXPECT_EQ(0u, GetObjectType(plumas[j])) << i << " " << j;
            EXPECT_EQ(0u, GetObjectType(brochas[j])) << i << " " << j;
        }
        // The owner's pen and brush must still exist after each replacement, though no longer
        // selected.
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(propia));
        EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(propia_brocha));
    }
    SelectObject(hdc_, pluma_inicial_);
    SelectObject(hdc_, brocha_inicial_);
    // Successful deletion shows that the functions had not already deleted the last pair or the
    // owner's objects.
    EXPECT_NE(FALSE, DeleteObject(hPen));
    EXPECT_NE(FALSE, DeleteObject(hBrush));
    EXPECT_NE(FALSE, DeleteObject(propia));
    EXPECT_NE(FALSE, DeleteObject(propia_brocha));
}

TEST_F(DGrafAtribTest, UserPatternsBeyondTheSystemLimitCannotBeMade)
{
    // The description holds up to 25 entries, but the system makes user
    // patterns of at most 16.
    UbixPen_t lp = {};
    lp.elpPenStyle = PS_USERSTYLE;
    lp.elpWidth = 1;
    lp.elpBrushStyle = BS_SOLID;
    // 17 is one above what the system makes and well within the 25 the description holds, so it is
    // the creation call that fails. The pen test above covers the 16 that still work.
    lp.elpNumEntries = 17;
    for (DWORD i = 0; i < lp.elpNumEntries; i++)
        lp.elpStyleEntry[i] = i + 1;
    HPEN hPen = NULL;
    EXPECT_ERROR_INTERNO(dgrafatrib_selecciona_pluma(hdc_, &hPen, &lp), "newPen");
    // The failure comes before the caller's handle is changed, so there is nothing to delete here.
    EXPECT_EQ(nullptr, hPen);
}

TEST_F(DGrafAtribTest, MissingArgumentsAreInternalErrors)
{
    UbixPen_t lp = {};
    LOGBRUSH lb = {BS_SOLID, 0, 0};
    ArrULong *trazos = NULL;
    HPEN hPen = NULL;
    // A null address for the snapshot pointer, which is not the same as the address of a null
    // snapshot.
    DGrafAtrib_t **sin_atrib = NULL;
    // Each call leaves out one argument and passes valid addresses for the others, so the text of
    // the failed condition must name exactly that one. trazos and hPen are null themselves, but
    // their addresses are valid and must not be reported.
    EXPECT_ERROR_INTERNO(dgrafatrib_crea(NULL, &lb, &trazos), "(lp) != NULL");
    EXPECT_ERROR_INTERNO(dgrafatrib_crea(&lp, NULL, &trazos), "(lb) != NULL");
    EXPECT_ERROR_INTERNO(dgrafatrib_destruye(sin_atrib), "(dgrafatrib) != NULL");
    EXPECT_ERROR_INTERNO(dgrafatrib_selecciona_brocha(hdc_, NULL, &lb), "(hBrushActual) != NULL");
    EXPECT_ERROR_INTERNO(dgrafatrib_selecciona_pluma(hdc_, NULL, &lp), "(hPenActual) != NULL");
    EXPECT_ERROR_INTERNO(dgrafatrib_selecciona_pluma(hdc_, &hPen, NULL), "(lp) != NULL");
}

} // namespace
