// System cursors by id and cursors read once from built-in resources.
#include "toolkit/vst_test_toolkit.h"

#include <companions/ubatexit.h>
#include <vestrol/cursor.h>
#include <vestrol/imagen.h>

#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

using CursorTest = VstTestToolkit;

TEST_F(CursorTest, EachIdGivesItsSystemCursor)
{
    // Pairs each toolkit id with the resource number that Windows uses for the same cursor.
    struct Caso {
        ubulong id;
        WORD sistema;
    };
    const Caso casos[] = {
        {CURSOR_SISTEMA_FLECHA, 32512},           {CURSOR_SISTEMA_ESPERA, 32514},
        {CURSOR_SISTEMA_CRUZ, 32515},             {CURSOR_SISTEMA_FLECHA_ESPERA, 32650},
        {CURSOR_SISTEMA_TAMANO_OESTE_ESTE, 32644}, {CURSOR_SISTEMA_TAMANO_NORTE_SUR, 32645},
        {CURSOR_SISTEMA_TAMANO_TODO, 32646},      {CURSOR_SISTEMA_NO_PERMITIDO, 32648},
        {CURSOR_SISTEMA_AYUDA, 32651},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        void *cursor = cursor_sistema(c.id);
        ASSERT_NE(cursor, nullptr);
        // Windows shares its system cursors, so loading one again gives the same handle. The
        // handles can be compared directly and must not be destroyed.
        EXPECT_EQ(cursor, (void *)LoadCursorA(NULL, MAKEINTRESOURCEA(c.sistema)));
    }
    // An id without a system cursor is an internal error, not a null result.
    EXPECT_ERROR_INTERNO(cursor_sistema(9), "");
    EXPECT_ERROR_INTERNO(cursor_sistema(UB_ULONG_MAX), "");
}

// Resource functions that count how often they are read.
int g_lecturas_a = 0;
int g_lecturas_b = 0;
int g_lecturas_danyado = 0;
// Owns the bytes that g_datos points to, so it must keep its contents while a resource may still
// be read.
std::vector<unsigned char> g_fichero;
DatosRecurso_t g_datos;

// Writes the low byte first and drops anything above 16 bits, as the file format expects.
void pon16(std::vector<unsigned char> &b, uint32_t v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

// The low half goes first: 0xFF0000FF becomes the bytes FF 00 00 FF.
void pon32(std::vector<unsigned char> &b, uint32_t v)
{
    pon16(b, v & 0xFFFF);
    pon16(b, v >> 16);
}

// A cursor file of 8 x 8 opaque pixels with its hot spot at (3, 5).
std::vector<unsigned char> fichero_cursor()
{
    // The image is built before the file header because the directory entry needs its size.
    std::vector<unsigned char> dib;
    // Header size, width and height. The height is 16 for 8 rows because this format counts the
    // colour rows and the mask rows together.
    for (uint32_t v : {40u, 8u, 16u})
        pon32(dib, v);
    pon16(dib, 1);
    pon16(dib, 32);
    for (int i = 0; i < 6; i++)
        pon32(dib, 0);
    for (int i = 0; i < 64; i++)
        pon32(dib, 0xFF0000FFu);
    // The mask has one bit per pixel and rows padded to 4 bytes, so 8 rows take 32 bytes; zero
    // bits leave the pixels opaque.
    dib.resize(dib.size() + 8 * 4, 0);
    std::vector<unsigned char> b;
    for (uint32_t v : {0u, 2u, 1u})
        pon16(b, v);
    for (unsigned char c : {8, 8, 0, 0})
        b.push_back(c);
    // In a cursor's directory entry these two words hold the hot spot, x before y.
    pon16(b, 3);
    pon16(b, 5);
    pon32(b, (uint32_t)dib.size());
    // The image starts after the 6-byte header and one 16-byte entry, at 22.
    pon32(b, 22);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

void recurso_a(RecursoImagen_t *recurso)
{
    g_lecturas_a++;
    recurso->tipoImagen = IMAGEN_CUR;
    recurso->datos = &g_datos;
}

// Gives the same bytes as recurso_a through another function, so the test can tell whether cursors
// are kept by function or by content.
void recurso_b(RecursoImagen_t *recurso)
{
    g_lecturas_b++;
    recurso->tipoImagen = IMAGEN_CUR;
    recurso->datos = &g_datos;
}

void recurso_danyado(RecursoImagen_t *recurso)
{
    // Announces one cursor but ends inside its directory entry. It is static because the resource
    // keeps only a pointer to it.
    static const unsigned char basura[] = {0, 0, 2, 0, 1, 0, 9};
    static const DatosRecurso_t datos = {basura, sizeof(basura), 0};
    g_lecturas_danyado++;
    recurso->tipoImagen = IMAGEN_CUR;
    recurso->datos = &datos;
}

// GetIconInfo fails for a destroyed handle. On success it creates bitmaps that the caller must
// delete. The hot spot is compared too, so another cursor would not pass for this one.
bool es_cursor_vivo(void *cursor)
{
    ICONINFO info = {};
    if (!GetIconInfo((HCURSOR)cursor, &info))
        return false;
    DeleteObject(info.hbmMask);
    if (info.hbmColor != NULL)
        DeleteObject(info.hbmColor);
    return info.fIcon == FALSE && info.xHotspot == 3 && info.yHotspot == 5;
}

TEST_F(CursorTest, ResourceCursorsAreReadOnceAndDestroyedAtExit)
{
    g_fichero = fichero_cursor();
    g_datos = {g_fichero.data(), g_fichero.size(), 0};
    g_lecturas_a = g_lecturas_b = g_lecturas_danyado = 0;

    void *a = nousar_definido(recurso_a);
    void *b = nousar_definido(recurso_b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(nousar_definido(recurso_a), a);
    EXPECT_EQ(nousar_definido(recurso_b), b);
    // Asked again after recurso_b, to show that the cache holds more than the last cursor.
    EXPECT_EQ(nousar_definido(recurso_a), a);
    EXPECT_EQ(g_lecturas_a, 1);
    EXPECT_EQ(g_lecturas_b, 1);
    EXPECT_TRUE(es_cursor_vivo(a));

    // A resource that gives no cursor is not kept: it is read again next time.
    EXPECT_EQ(nousar_definido(recurso_danyado), nullptr);
    EXPECT_EQ(nousar_definido(recurso_danyado), nullptr);
    EXPECT_EQ(g_lecturas_danyado, 2);
    // The failed reads must not disturb the cursors already kept.
    EXPECT_EQ(nousar_definido(recurso_a), a);

    EXPECT_ERROR_INTERNO(nousar_definido(nullptr), "(func_recursoImagen) != NULL");

    // Process exit destroys every cursor of the cache; a later call starts a new one.
    ubatexit_ejecuta_ahora();
    EXPECT_FALSE(es_cursor_vivo(a));
    EXPECT_FALSE(es_cursor_vivo(b));
    // The cache is empty now, so the resource is read again and its counter reaches 2.
    void *otra = nousar_definido(recurso_a);
    EXPECT_TRUE(es_cursor_vivo(otra));
    EXPECT_EQ(g_lecturas_a, 2);
    // Destroys the cursor just made, so nothing of the new cache outlives the test.
    ubatexit_ejecuta_ahora();
}

} // namespace
