// Image handle: reference counts, copies and the forwarders to the image
// implementation (against a journaling fake table), and the headless layer's
// image implementation (empty images, copies, PNG).
#include "toolkit/vst_test_toolkit.h"

#include "graphics/imagen.h"

#include <companions/fichmem.h>
#include <companions/ubixspy.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- A fake implementation that journals every slot ----

// A fake native image: an id and a width (the height is the width + 1).
struct NativaFalsa {
    // Taken from g_siguiente_id and shown in the journal as "#1", "#2" and so on, which tells the
    // tests which image a slot received.
    int id;
    ubulong ancho;
};

// Holds one line for each slot call, in call order. Tests clear it before the step they study and
// compare the whole vector, so a surplus call fails just as a missing one does.
std::vector<std::string> g_diario;
// SetUp puts it back to 1, which lets the tests write expected ids as literals. Creating one more
// image early in a test shifts the ids after it.
int g_siguiente_id = 1;
// Raised by nueva and lowered by f_destruye. TearDown expects zero, so a leaked handle or a second
// release shows up there.
int g_vivas = 0;
// Answer of slot 6 (CIERTO: an image; FALSO: the bytes are refused).
bool g_recurso_valido = true;
// The bytes slot 6 last received.
std::string g_bytes_recibidos;
// What f_getFicheroMemoria answers, null unless a test sets it. The test side owns it and TearDown
// destroys it.
fichmem_t *g_fichero_nativo = nullptr;

// Creates a fake behind the opaque native type without writing to the journal, so handles made by
// crea leave no line. Only de() and f_destruye cast the pointer back.
ImagenNativa_t *nueva(ubulong ancho)
{
    g_vivas++;
    return reinterpret_cast<ImagenNativa_t *>(new NativaFalsa{g_siguiente_id++, ancho});
}

const NativaFalsa *de(const ImagenNativa_t *nat)
{
    return reinterpret_cast<const NativaFalsa *>(nat);
}

std::string id(const ImagenNativa_t *nat)
{
    // Null has a text of its own, so a slot can be journaled without reading through a null
    // pointer.
    return nat == nullptr ? "NULL" : "#" + std::to_string(de(nat)->id);
}

void anota(std::string linea)
{
    g_diario.push_back(std::move(linea));
}

std::string num(long long v)
{
    return std::to_string(v);
}

// Width and height differ by one, so a forwarder that swapped the two outputs would be noticed.
void f_getDimension(const ImagenNativa_t *nat, ubulong *ancho, ubulong *alto)
{
    anota("getDimension " + id(nat));
    *ancho = de(nat)->ancho;
    *alto = de(nat)->ancho + 1;
}
// The two answers differ for the same reason: equal numbers would hide swapped outputs.
void f_getResolucionOriginal(const ImagenNativa_t *nat, ubulong *x, ubulong *y)
{
    anota("getResolucionOriginal " + id(nat));
    *x = 72;
    *y = 73;
}
void f_getInformacion(const ImagenNativa_t *nat, ubulong *a, ubulong *b, ubulong *c, ubulong *d)
{
    anota("getInformacion " + id(nat));
    *a = 1, *b = 2, *c = 3, *d = 4;
}
// The copy keeps the width but gets a fresh id, so copying #1 can give #2 and a copy of that copy
// is journaled as "copia #2".
ImagenNativa_t *f_copia(const ImagenNativa_t *nat)
{
    anota("copia " + id(nat));
    return nueva(de(nat)->ancho);
}
void f_destruye(ImagenNativa_t **nat)
{
    // Must come before the delete, because id() reads the object.
    anota("destruye " + id(*nat));
    delete reinterpret_cast<NativaFalsa *>(*nat);
    *nat = nullptr;
    g_vivas--;
}
void f_liberaRecursos(ImagenNativa_t *nat) { anota("liberaRecursos " + id(nat)); }
ImagenNativa_t *f_creaDeRecurso(const RecursoImagen_t *recurso, ubulong tamanyo)
{
    // The bytes are kept apart from the journal, whose line carries only type and size. Tests
    // compare them to learn which file an image was rebuilt from.
    g_bytes_recibidos.assign(reinterpret_cast<const char *>(recurso->datos->bytes), recurso->datos->tamanyo);
    anota("creaDeRecurso " + num(recurso->tipoImagen) + " " + num(tamanyo));
    // The refusal comes after the journal line, so a test can still see that the slot was asked.
    if (g_recurso_valido == false)
        return nullptr;
    // Size 0 means that the caller gave none, and the fake then answers with width 48. A later
    // copy asks for that width, which is why "creaDeRecurso 5 48" appears in the copy test.
    return nueva(tamanyo == 0 ? 48 : tamanyo);
}
ImagenNativa_t *f_creaPredefinida(ubulong tipo, ubulong ancho, ubulong alto)
{
    anota("creaPredefinida " + num(tipo) + " " + num(ancho) + " " + num(alto));
    return nueva(ancho);
}
// The answer is the same for any pair, so only the journal tells whether the slot was asked.
UBBOOL f_sonIguales(const ImagenNativa_t *a, const ImagenNativa_t *b)
{
    anota("sonIguales " + id(a) + " " + id(b));
    return CIERTO;
}
UBBOOL f_esValida(const ImagenNativa_t *nat)
{
    anota("esValida " + id(nat));
    return CIERTO;
}
// The slot returns the new native image and also hands out a file through the last parameter. The
// new handle keeps that file: the test finds its 4 bytes in c->fichero.
ImagenNativa_t *f_concatena(const ImagenNativa_t *a, const ImagenNativa_t *b, fichmem_t **fichero)
{
    anota("concatena " + id(a) + " " + id(b));
    *fichero = fichmem_crea_con_datos("lado", 4);
    return nueva(de(a)->ancho + de(b)->ancho);
}
ImagenNativa_t *f_sobrepone(const ImagenNativa_t *a, const ImagenNativa_t *b, fichmem_t **fichero)
{
    anota("sobrepone " + id(a) + " " + id(b));
    *fichero = fichmem_crea_con_datos("sobre", 5);
    return nueva(de(a)->ancho);
}
// The tests compare this address to see that the pointer is passed on unchanged.
unsigned char g_pixels[4] = {1, 2, 3, 4};
void f_getBits(ImagenNativa_t *nat, ubulong *bpp, ubulong *longitud, unsigned char **pixels, unsigned char **paleta,
               ubulong *colores, ubulong *ancho, ubulong *alto, UBBOOL decodifica)
{
    anota("getBits " + id(nat) + " " + num(decodifica));
    *bpp = 32, *longitud = 4, *pixels = g_pixels, *paleta = nullptr, *colores = 0, *ancho = 1, *alto = 1;
}
void f_getPuntoCaliente(const ImagenNativa_t *nat, ubulong *x, ubulong *y)
{
    anota("getPuntoCaliente " + id(nat));
    *x = 5, *y = 6;
}
// A fixed 5 that differs from the type 0 given to construye. When a copy is rebuilt with type 5,
// the type was asked of the native image and not remembered from construction.
ubulong f_getTipo(const ImagenNativa_t *nat)
{
    anota("getTipo " + id(nat));
    return 5;
}
// Only the address is used, as a recognisable result or argument. The value is never read.
int g_handle = 0;
void *f_creaHandleDeRecurso(const RecursoImagen_t *recurso, ubulong reservado)
{
    // A resource may arrive without data, and the journal then shows "NULL" in place of the bytes.
    std::string bytes = recurso->datos == nullptr ? "NULL"
        : std::string(reinterpret_cast<const char *>(recurso->datos->bytes), recurso->datos->tamanyo);
    anota("creaHandleDeRecurso " + num(recurso->tipoImagen) + " " + bytes + " " + num(reservado));
    return &g_handle;
}
void *f_creaIcono(const ImagenNativa_t *nat, ubulong reservado)
{
    anota("creaIcono " + id(nat) + " " + num(reservado));
    return &g_handle;
}
// Stands for a drawing context by its address alone. The journal prints " dc " when it arrives
// intact and " ? " otherwise.
int g_dc = 0;
// Every argument goes into the journal line, in parameter order, so one string comparison covers
// both the values and their positions.
void f_dibuja_escalado(const ImagenNativa_t *nat, void *dc, ublong x, ublong y, ublong w, ublong h, UBBOOL transp,
                       ubulong color, UBBOOL noDark, ubulong modo)
{
    anota("func_dibuja_escalado " + id(nat) + (dc == &g_dc ? " dc " : " ? ") + num(x) + " " + num(y) + " " + num(w)
          + " " + num(h) + " " + num(transp) + " " + num(color) + " " + num(noDark) + " " + num(modo));
}
void f_dibuja_rotado(const ImagenNativa_t *nat, void *ctx, ublong x1, ublong y1, ublong x2, ublong y2, ublong x3,
                     ublong y3)
{
    anota("dibuja_rotado_dado_3_puntos " + id(nat) + (ctx == &g_dc ? " dc " : " ? ") + num(x1) + " " + num(y1) + " "
          + num(x2) + " " + num(y2) + " " + num(x3) + " " + num(y3));
}
void f_dibuja_con_recorte(const ImagenNativa_t *nat, void *dc, ublong v1, ublong v2, ublong v3, ublong v4, ublong v5,
                          ublong v6, ublong v7, ublong v8, UBBOOL transp, ubulong color, ubulong modo)
{
    anota("dibuja_con_recorte " + id(nat) + (dc == &g_dc ? " dc " : " ? ") + num(v1) + " " + num(v2) + " " + num(v3)
          + " " + num(v4) + " " + num(v5) + " " + num(v6) + " " + num(v7) + " " + num(v8) + " " + num(transp) + " "
          + num(color) + " " + num(modo));
}
ubulong f_getColorFondoRGB(const ImagenNativa_t *nat)
{
    anota("getColorFondoRGB " + id(nat));
    return 0x123456;
}
// Lends the file without giving it away, and may answer null. The copy at a size has to cope with
// both.
const fichmem_t *f_getFicheroMemoria(const ImagenNativa_t *nat)
{
    anota("getFicheroMemoria " + id(nat));
    return g_fichero_nativo;
}
// Unlike f_getFicheroMemoria, this makes a new file on each call, and the caller must destroy it.
fichmem_t *f_getFicheroMemoriaParaRTF(const ImagenNativa_t *nat)
{
    anota("getFicheroMemoriaParaRTF " + id(nat));
    return fichmem_crea_con_datos("rtf", 3);
}
Imagen_t *f_comprime(const ImagenNativa_t *nat, UBBOOL a, UBBOOL b)
{
    anota("comprime " + id(nat) + " " + num(a) + " " + num(b));
    return nullptr;
}
// Wraps a fake in a full handle. The slots that create from a bitmap, a metafile or bits return an
// Imagen_t, whereas f_creaDeRecurso and f_creaPredefinida return the native image for the caller
// to wrap.
Imagen_t *f_nueva_imagen(ubulong ancho)
{
    ImagenNativa_t *nat = nueva(ancho);
    return imagen_crea_interna(&nat);
}
Imagen_t *f_creaDeBitmap(void *bitmap, void *dc, ubulong resolucion)
{
    anota(std::string("creaDeBitmap ") + (bitmap == &g_handle ? "bitmap" : "?") + (dc == &g_dc ? " dc " : " ? ")
          + num(resolucion));
    return f_nueva_imagen(7);
}
// This slot and f_creaDeMetafile have the same signature, so the compiler would accept them
// exchanged. Their different journal words are what tells them apart.
Imagen_t *f_creaDeEnhMetafile(void *metafile)
{
    anota(std::string("creaDeEnhMetafile ") + (metafile == &g_handle ? "handle" : "?"));
    return f_nueva_imagen(8);
}
Imagen_t *f_creaDeMetafile(void *metafile)
{
    anota(std::string("creaDeMetafile ") + (metafile == &g_handle ? "handle" : "?"));
    return f_nueva_imagen(9);
}
Imagen_t *f_creaDeBits(ubulong bpp, ubulong ancho, ubulong alto, const unsigned char *pixels, ubulong longitud,
                       const unsigned char *paleta, ubulong colores, ubulong resolucion)
{
    anota("creaDeBits " + num(bpp) + " " + num(ancho) + " " + num(alto) + (pixels == g_pixels ? " pixels " : " ? ")
          + num(longitud) + (paleta == nullptr ? " NULL " : " ? ") + num(colores) + " " + num(resolucion));
    return f_nueva_imagen(ancho);
}
void f_preparaParaWeb(ImagenNativa_t *nat, ubulong w, ubulong h)
{
    anota("preparaParaWeb " + id(nat) + " " + num(w) + " " + num(h));
}
Imagen_t *f_convierte(const ImagenNativa_t *nat, UBBOOL esBmp)
{
    anota("func_convierte_bitmap_a_imagen_png " + id(nat) + " " + num(esBmp));
    return nullptr;
}

ImagenImpl_t *tabla_completa()
{
    // The slots are positional, numbered from 0 for f_getDimension to 29 for f_convierte. A new
    // slot has to be placed at the same position here and in the two tables below.
    return imagen_creaImpl(f_getDimension, f_getResolucionOriginal, f_getInformacion, f_copia, f_destruye,
                           f_liberaRecursos, f_creaDeRecurso, f_creaPredefinida, f_sonIguales, f_esValida,
                           f_concatena, f_sobrepone, f_getBits, f_getPuntoCaliente, f_getTipo,
                           f_creaHandleDeRecurso, f_creaIcono, f_dibuja_escalado, f_dibuja_rotado,
                           f_dibuja_con_recorte, f_getColorFondoRGB, f_getFicheroMemoria,
                           f_getFicheroMemoriaParaRTF, f_comprime, f_creaDeBitmap, f_creaDeEnhMetafile,
                           f_creaDeMetafile, f_creaDeBits, f_preparaParaWeb, f_convierte);
}

ImagenImpl_t *tabla_minima()
{
    // Fills only slots 0, 3 and 4, which imagen_creaImpl demands. With this table handles can be
    // made and destroyed, while operations on the empty slots end in an internal error.
    return imagen_creaImpl(f_getDimension, nullptr, nullptr, f_copia, f_destruye, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr);
}

// A table lacking one of the required slots 0, 3 and 4.
void crea_tabla_sin(int slot)
{
    ImagenImpl_t *tabla = imagen_creaImpl(
        slot == 0 ? nullptr : f_getDimension, nullptr, nullptr, slot == 3 ? nullptr : f_copia,
        slot == 4 ? nullptr : f_destruye, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr);
    spy_free(tabla);
}

} // namespace

// The toolkit's image implementation is replaced by a fake table for the test
// and put back before the toolkit stops.
class ImagenFalsaTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        g_diario.clear();
        g_vivas = 0;
        g_siguiente_id = 1;
        g_recurso_valido = true;
        g_fichero_nativo = nullptr;
        // Saved by value, after the toolkit has started, because usa() overwrites the table in
        // place and a saved pointer would then show the fake one.
        guardada_ = *tk_getImplementacionImagen();
        usa(tabla_completa());
    }
    void TearDown() override
    {
        *tk_getImplementacionImagen() = guardada_;
        fichmem_destruye(&g_fichero_nativo);
        // The real table is already back here, and it knows nothing of the fakes. Test bodies must
        // therefore destroy all their handles themselves, before TearDown begins.
        EXPECT_EQ(g_vivas, 0) << "native images left";
        VstTestToolkit::TearDown();
    }
    // Copies the contents into the active table and then frees the given one, so the caller must
    // not use tabla afterwards.
    void usa(ImagenImpl_t *tabla)
    {
        *tk_getImplementacionImagen() = *tabla;
        spy_free(tabla);
    }
    // Makes a handle without file bytes. imagen_crea_interna takes the native image over and nulls
    // the caller's pointer, so there is only one owner.
    Imagen_t *crea(ubulong ancho)
    {
        ImagenNativa_t *nat = nueva(ancho);
        Imagen_t *imagen = imagen_crea_interna(&nat);
        EXPECT_EQ(nat, nullptr);
        return imagen;
    }
    // Makes a handle that keeps its file bytes. The file is taken over whether or not the
    // implementation accepts it, so the pointer is null even when the result is.
    Imagen_t *construye(const std::string &bytes, ubulong tipo)
    {
        fichmem_t *fichero = fichmem_crea_con_datos(bytes.data(), bytes.size());
        Imagen_t *imagen = imagen_construye(&fichero, tipo);
        EXPECT_EQ(fichero, nullptr);
        return imagen;
    }

    ImagenImpl_t guardada_{};
};

TEST_F(ImagenFalsaTest, EachHolderReleasesOnceAndOnlyTheLastDestroysTheNativeImage)
{
    Imagen_t *imagen = crea(10);
    // retain returns the count after the increase. A new handle starts at 1, so the two calls give
    // 2 and 3.
    EXPECT_EQ(imagen_retain(imagen), 2);
    EXPECT_EQ(imagen_retain(imagen), 3);
    // imagen_destruye nulls the variable it is given, so each of the three holders needs one of
    // its own.
    Imagen_t *holders[3] = {imagen, imagen, imagen};
    for (int i = 0; i < 3; i++) {
        // Checked before each release: the journal must be empty with 3, 2 and 1 holders left, and
        // the single "destruye #1" appears only after the last.
        EXPECT_TRUE(g_diario.empty()) << "destroyed with " << 3 - i << " holders left";
        imagen_destruye(&holders[i]);
        EXPECT_EQ(holders[i], nullptr);
    }
    EXPECT_EQ(g_diario, (std::vector<std::string>{"destruye #1"}));
    Imagen_t *vacia = nullptr;
    // The optional form accepts a null handle, but not a null address. The strict form refuses
    // both.
    imagen_destruye_opcional(&vacia);
    EXPECT_ERROR_INTERNO(imagen_destruye(&vacia), "(*imagen) != NULL");
    EXPECT_ERROR_INTERNO(imagen_destruye(nullptr), "(imagen) != NULL");
    EXPECT_ERROR_INTERNO(imagen_destruye_opcional(nullptr), "(imagen) != NULL");
}

TEST_F(ImagenFalsaTest, HandleWithFileBytesIsRebuiltAtItsWidthAndKeepsACopyOfTheBytes)
{
    Imagen_t *imagen = construye("ICONBYTES", 0);
    ASSERT_NE(imagen, nullptr);
    EXPECT_EQ(g_diario, (std::vector<std::string>{"creaDeRecurso 0 0"}));
    // The colour 0xFFFFFF is 16777215 in decimal, the number found in the journal line of the draw
    // below.
    imagen_setTransparente(imagen, CIERTO, 0xFFFFFF);
    imagen_set_no_aplicar_dark_mode(imagen);
    // Set directly on the handle to string literals, which outlive both the original and the copy.
    imagen->ficheroCreador = "modulo";
    imagen->nombre = "icono";

    g_diario.clear();
    g_bytes_recibidos.clear();
    Imagen_t *copia = imagen_copia(imagen);
    // Without a requested size the copy asks for the current width, 48, and the native type, 5,
    // and then rebuilds from the kept bytes. The copia slot is not used when there are bytes.
    EXPECT_EQ(g_diario, (std::vector<std::string>{"getDimension #1", "getTipo #1", "creaDeRecurso 5 48"}));
    EXPECT_EQ(g_bytes_recibidos, "ICONBYTES");
    ASSERT_NE(copia->fichero, nullptr);
    // Each handle has a file of its own, so destroying the original cannot take the copy's bytes
    // away.
    EXPECT_NE(copia->fichero, imagen->fichero);

    const char *creador = nullptr, *nombre = nullptr;
    imagen_get_nombre_ubix_file(copia, &creador, &nombre);
    EXPECT_STREQ(creador, "modulo");
    EXPECT_STREQ(nombre, "icono");
    // Either output may be null when the caller does not want it.
    imagen_get_nombre_ubix_file(copia, nullptr, nullptr);

    // The copy draws with the original's flags and lives on without it.
    imagen_destruye(&imagen);
    g_diario.clear();
    imagen_dibuja(copia, &g_dc, 1, 2, 3, 4);
    // The last four numbers are the transparency flag, the colour, the flag against dark mode and
    // the mode. The first three come from the settings made on the original before it was copied.
    EXPECT_EQ(g_diario, (std::vector<std::string>{"func_dibuja_escalado #2 dc 1 2 3 4 1 16777215 1 1"}));
    imagen_destruye(&copia);
}

TEST_F(ImagenFalsaTest, HandleWithoutFileBytesIsCopiedByTheImplementation)
{
    Imagen_t *imagen = crea(10);
    Imagen_t *copia = imagen_copia(imagen);
    Imagen_t *copia2 = imagen_copia(copia);
    EXPECT_EQ(copia->fichero, nullptr);
    // Creating #1 left no line, so the two copies are the whole journal. The second one starts
    // from #2, the first copy.
    EXPECT_EQ(g_diario, (std::vector<std::string>{"copia #1", "copia #2"}));
    EXPECT_EQ(imagen_copia_opcional(nullptr), nullptr);
    imagen_destruye(&imagen);
    imagen_destruye(&copia);
    imagen_destruye(&copia2);
    EXPECT_ERROR_INTERNO(imagen_copia(nullptr), "(original) != NULL");
}

TEST_F(ImagenFalsaTest, CopyAtASizeRebuildsFromTheKeptOrTheImplementationsBytes)
{
    Imagen_t *conBytes = construye("MULTI", 0);
    g_diario.clear();
    Imagen_t *grande = imagen_extraer_icono_grande(conBytes);
    Imagen_t *pequenya = imagen_extraer_icono_pequenyo(conBytes);
    Imagen_t *a24 = imagen_extraer_icono_tamanyo(conBytes, 24);
    // The requested size replaces the question about the width, so getDimension is missing here.
    // Large means 32, small means 16, and the third call passes its 24 through.
    EXPECT_EQ(g_diario, (std::vector<std::string>{"getTipo #1", "creaDeRecurso 5 32", "getTipo #1",
                                                  "creaDeRecurso 5 16", "getTipo #1", "creaDeRecurso 5 24"}));
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(grande, &ancho, &alto);
    EXPECT_EQ(ancho, 32u);
    ASSERT_NE(a24->fichero, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(fichmem_datos(a24->fichero)), fichmem_tamanyo(a24->fichero)),
              "MULTI");

    // Without kept bytes the implementation's are used; without either, no copy.
    Imagen_t *sinBytes = crea(10);
    g_diario.clear();
    // This first attempt asks the implementation for a file and gets null. No copy is possible,
    // and the copia slot is not tried as it could not change the size.
    EXPECT_EQ(imagen_copiaConTamanyo(sinBytes, 16), nullptr);
    g_fichero_nativo = fichmem_crea_con_datos("NATIVO", 6);
    g_bytes_recibidos.clear();
    Imagen_t *deNativo = imagen_copiaConTamanyo(sinBytes, 16);
    ASSERT_NE(deNativo, nullptr);
    EXPECT_EQ(g_bytes_recibidos, "NATIVO");
    // The journal covers both attempts: the first line is the failed one, the other three the
    // successful one. The image is #5 because #1 to #4 are conBytes and its three copies.
    EXPECT_EQ(g_diario, (std::vector<std::string>{"getFicheroMemoria #5", "getFicheroMemoria #5", "getTipo #5",
                                                  "creaDeRecurso 5 16"}));
    for (Imagen_t *i : {conBytes, grande, pequenya, a24, sinBytes, deNativo})
        imagen_destruye(&i);
}

TEST_F(ImagenFalsaTest, BytesTheImplementationRefusesGiveNoHandle)
{
    g_recurso_valido = false;
    // construye also checks that the file was taken over although no handle came back.
    EXPECT_EQ(construye("DAMAGED", 7), nullptr);
    fichmem_t *fichero = fichmem_crea_con_datos("DAMAGED", 7);
    // This function receives the plain pointer and leaves the file with the caller, who destroys
    // it on the next line.
    EXPECT_EQ(imagen_carga_imagen_desde_memoria(fichero, 7), nullptr);
    fichmem_destruye(&fichero);
    EXPECT_EQ(g_diario, (std::vector<std::string>{"creaDeRecurso 7 0", "creaDeRecurso 7 0"}));
}

TEST_F(ImagenFalsaTest, EveryOperationReachesItsSlot)
{
    Imagen_t *a = crea(10); // #1
    Imagen_t *b = crea(20); // #2
    ubulong u1 = 0, u2 = 0, u3 = 0, u4 = 0, u5 = 0, u6 = 0;
    unsigned char *pixels = nullptr, *paleta = nullptr;
    // Handles created by the cases are collected and destroyed at the end. Destroying them inside
    // a case would add "destruye" lines to its journal.
    std::vector<Imagen_t *> nuevas;
    auto guarda = [&](Imagen_t *i) { if (i != nullptr) nuevas.push_back(i); };

    // One call together with the exact journal it must leave. An empty list means that the handle
    // layer answers by itself, as when an image is compared with itself or a null image is tested
    // for validity.
    struct Caso {
        std::function<void()> llamada;
        std::vector<std::string> diario;
    };
    // The order matters in one place: the case that expects no file from imagen_dameFichMem must
    // run before the last case, which sets g_fichero_nativo. The lambdas capture by reference, so
    // the outputs are shared between cases.
    std::vector<Caso> casos = {
        {[&] { imagen_getDimension(a, &u1, &u2); EXPECT_EQ(u2, 11u); }, {"getDimension #1"}},
        {[&] { imagen_getResolucionOriginal(a, &u1, &u2); EXPECT_EQ(u1, 72u); EXPECT_EQ(u2, 73u); },
         {"getResolucionOriginal #1"}},
        {[&] { imagen_getInformacion(a, &u1, &u2, &u3, &u4); EXPECT_EQ(u1 + u2 + u3 + u4, 10u); },
         {"getInformacion #1"}},
        {[&] { imagen_libera_recursos(b); }, {"liberaRecursos #2"}},
        {[&] { guarda(imagen_creaPredefinida(IMAGEN_PREDEFINIDA_PREGUNTA, 32, 33)); }, {"creaPredefinida 3 32 33"}},
        {[&] { EXPECT_EQ(imagen_sonIguales(a, b), CIERTO); }, {"sonIguales #1 #2"}},
        {[&] { EXPECT_EQ(imagen_sonIguales(a, a), CIERTO); }, {}},
        {[&] { EXPECT_EQ(imagen_esValida(a), CIERTO); }, {"esValida #1"}},
        {[&] { EXPECT_EQ(imagen_esValida(nullptr), FALSO); }, {}},
        {[&] {
             // The fatal assertion below ends only this lambda. The loop then still compares the
             // journal and goes on with the next case.
             Imagen_t *c = imagen_dame_concatenada(a, b);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(fichmem_tamanyo(c->fichero), 4u);
             guarda(c);
         },
         {"concatena #1 #2"}},
        {[&] { guarda(imagen_dame_sobrepuesta(b, a)); }, {"sobrepone #2 #1"}},
        {[&] { imagen_getBitsImagen(a, &u1, &u2, &pixels, &paleta, &u3, &u4, &u5); EXPECT_EQ(pixels, g_pixels); },
         {"getBits #1 0"}},
        {[&] { imagen_getBitsImagenDecodeJPG(a, &u1, &u2, &pixels, &paleta, &u3, &u4, &u5, CIERTO); },
         {"getBits #1 1"}},
        {[&] { imagen_dame_punto_caliente(a, &u5, &u6); EXPECT_EQ(u6, 6u); }, {"getPuntoCaliente #1"}},
        {[&] { EXPECT_EQ(imagen_get_tipo(a), 5u); }, {"getTipo #1"}},
        {[&] { EXPECT_EQ(imagen_creaIcon(a), &g_handle); }, {"creaIcono #1 0"}},
        {[&] { imagen_dibuja_ex(a, &g_dc, -1, 2, 30, 40, IMAGEN_MODO_GRIS); },
         {"func_dibuja_escalado #1 dc -1 2 30 40 0 4294967295 0 3"}},
        {[&] { imagen_dibuja_rotado_dado_3_puntos(a, &g_dc, 1, 2, 3, 4, 5, 6); },
         {"dibuja_rotado_dado_3_puntos #1 dc 1 2 3 4 5 6"}},
        {[&] { imagen_dibuja_con_recorte(a, &g_dc, 1, 2, 3, 4, 5, 6, 7, 8); },
         {"dibuja_con_recorte #1 dc 1 2 3 4 5 6 7 8 0 4294967295 1"}},
        {[&] { EXPECT_EQ(imagen_dame_color_fondo_rgb(a), 0x123456u); }, {"getColorFondoRGB #1"}},
        {[&] { EXPECT_EQ(imagen_dameFichMem(a), nullptr); }, {"getFicheroMemoria #1"}},
        {[&] {
             fichmem_t *rtf = imagen_dameFichMemImagenParaRTF(a);
             EXPECT_EQ(fichmem_tamanyo(rtf), 3u);
             fichmem_destruye(&rtf);
         },
         {"getFicheroMemoriaParaRTF #1"}},
        {[&] { guarda(imagen_creaImagenDeBitmap(&g_handle, &g_dc, 300)); }, {"creaDeBitmap bitmap dc 300"}},
        {[&] { guarda(imagen_crea_de_enhmetafile(&g_handle)); }, {"creaDeEnhMetafile handle"}},
        {[&] { guarda(imagen_crea_de_metafile(&g_handle)); }, {"creaDeMetafile handle"}},
        {[&] { guarda(imagen_crea_imagen_de_Bits(32, 2, 3, g_pixels, 4, nullptr, 0, 96)); },
         {"creaDeBits 32 2 3 pixels 4 NULL 0 96"}},
        {[&] {
             EXPECT_EQ(imagen_LeeImagen([](RecursoImagen_t *r) {
                 // Static because the resource keeps a pointer to it, and the slot reads the bytes
                 // only after this callback has returned.
                 static const DatosRecurso_t datos = {reinterpret_cast<const unsigned char *>("CUR"), 3, 0};
                 r->tipoImagen = 2;
                 r->datos = &datos;
             }), &g_handle);
         },
         {"creaHandleDeRecurso 2 CUR 0"}},
        {[&] {
             // The slot that makes the handle reads the implementation's file here, since a has no
             // bytes of its own. TearDown releases the file.
             g_fichero_nativo = fichmem_crea_con_datos("EMF", 3);
             EXPECT_EQ(imagen_creaMetafile(a), &g_handle);
         },
         {"getTipo #1", "getFicheroMemoria #1", "creaHandleDeRecurso 5 EMF 0"}},
    };
    for (size_t i = 0; i < casos.size(); i++) {
        g_diario.clear();
        casos[i].llamada();
        EXPECT_EQ(g_diario, casos[i].diario) << "case " << i;
    }
    // Slots 23, 28 and 29 serve the derived images; the table keeps them in order.
    const ImagenImpl_t *tabla = tk_getImplementacionImagen();
    g_diario.clear();
    EXPECT_EQ(tabla->comprime(a->imagen, CIERTO, FALSO), nullptr);
    // The largest ubulong must arrive unchanged. num() takes a long long, so it is printed as
    // 4294967295 and not as a negative number.
    tabla->preparaParaWeb(a->imagen, 100, UB_ULONG_MAX);
    EXPECT_EQ(tabla->func_convierte_bitmap_a_imagen_png(a->imagen, CIERTO), nullptr);
    EXPECT_EQ(g_diario, (std::vector<std::string>{"comprime #1 1 0", "preparaParaWeb #1 100 4294967295",
                                                  "func_convierte_bitmap_a_imagen_png #1 1"}));

    for (Imagen_t *i : nuevas)
        imagen_destruye(&i);
    imagen_destruye(&a);
    imagen_destruye(&b);
}

TEST_F(ImagenFalsaTest, MissingSlotsAndArgumentsAreInternalErrors)
{
    // Replaces the full table that SetUp installed. It has to be in place before the calls below,
    // which look for the empty slots.
    usa(tabla_minima());
    Imagen_t *a = crea(10);
    Imagen_t *b = crea(20);
    // Pairs a call with the text of the condition that must fail, which names the missing slot or
    // the null argument.
    struct Caso {
        std::function<void()> llamada;
        const char *expresion;
    };
    const std::vector<Caso> casos = {
        {[&] { imagen_dibuja(a, &g_dc, 0, 0, 1, 1); }, "(implementacion->func_dibuja_escalado) != NULL"},
        {[&] { imagen_dibuja_con_recorte(a, &g_dc, 0, 0, 0, 0, 0, 0, 0, 0); },
         "(implementacion->dibuja_con_recorte) != NULL"},
        {[&] { imagen_dibuja_rotado_dado_3_puntos(a, &g_dc, 0, 0, 0, 0, 0, 0); },
         "(implementacion->dibuja_rotado_dado_3_puntos) != NULL"},
        {[&] { imagen_get_tipo(a); }, "(implementacion->getTipo) != NULL"},
        {[&] { imagen_sonIguales(a, b); }, "(implementacion->sonIguales) != NULL"},
        {[&] { imagen_getDimension(nullptr, nullptr, nullptr); }, "(imagen) != NULL"},
        {[&] { imagen_retain(nullptr); }, "(imagen) != NULL"},
        {[&] { imagen_dame_concatenada(nullptr, a); }, "(imagen_izquierda) != NULL"},
        {[&] { imagen_dame_concatenada(a, nullptr); }, "(imagen_derecha) != NULL"},
        {[&] { imagen_dame_sobrepuesta(nullptr, a); }, "(imagen_base) != NULL"},
        {[&] { imagen_dame_sobrepuesta(a, nullptr); }, "(imagen_sobrepuesta) != NULL"},
        {[&] { imagen_LeeImagen(nullptr); }, "(func_recursoImagen) != NULL"},
        {[&] {
             // The address is valid and the pointer behind it is null, so the second of the two
             // possible null checks has to catch it.
             fichmem_t *f = nullptr;
             imagen_construye(&f, 0);
         },
         "(*fichmem) != NULL"},
        {[&] {
             // The same rule for a native image: a handle is not created around nothing.
             ImagenNativa_t *n = nullptr;
             imagen_crea_interna(&n);
         },
         "(*nat) != NULL"},
        {[&] { imagen_carga_imagen_desde_memoria(nullptr, 0); }, "(fichero) != NULL"},
        {[] { crea_tabla_sin(0); }, "(getDimension) != NULL"},
        {[] { crea_tabla_sin(3); }, "(copia) != NULL"},
        {[] { crea_tabla_sin(4); }, "(destruye) != NULL"},
    };
    for (size_t i = 0; i < casos.size(); i++)
        EXPECT_ERROR_INTERNO(casos[i].llamada(), casos[i].expresion) << "case " << i;
    // Possible with the minimal table, because destruye is one of its three slots. The count of
    // living fakes returns to zero.
    imagen_destruye(&a);
    imagen_destruye(&b);
}

// ---- The headless layer's image implementation ----

namespace {

// A 32-bit image of w x h with a pattern of its own.
Imagen_t *imagen_de_patron(ubulong ancho, ubulong alto)
{
    // The buffer ends with this function, so the image has to hold its own copy of the pixels.
    // Four bytes per pixel match the 32 bits passed below.
    std::vector<unsigned char> pixels(ancho * alto * 4);
    // Adding the pixel number i / 4 makes neighbouring pixels differ in more than a constant step.
    // Bytes 0 to 4 are 0, 7, 14, 21 and 29, and the cast wraps at 256, so byte 36 (252 + 9 = 261)
    // becomes 5.
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] = (unsigned char)(i * 7 + i / 4);
    return imagen_crea_imagen_de_Bits(32, ancho, alto, pixels.data(), (ubulong)pixels.size(), nullptr, 0, 96);
}

[[maybe_unused]] std::vector<unsigned char> bytes_de(const fichmem_t *fichero)
{
    // Copies the bytes out, so the result stays valid after the image that owns the file is
    // destroyed.
    return std::vector<unsigned char>(fichmem_datos(fichero), fichmem_datos(fichero) + fichmem_tamanyo(fichero));
}

// The CRC-32 that PNG puts after each chunk: it starts with all bits set, works from the low bit
// up and inverts the result.
uint32_t crc_png(const unsigned char *p, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        // Shifts one bit out per round. 0 minus the low bit is either zero or all ones, so the
        // polynomial is applied only when a 1 falls out: 2 becomes 1, while 1 becomes 0xEDB88320.
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void pon32be(std::vector<unsigned char> &v, uint32_t x)
{
    // PNG stores integers with the highest byte first, so 13 is written as 0, 0, 0, 13. The
    // counter must be signed for the loop to end after the shift by 0.
    for (int s = 24; s >= 0; s -= 8)
        v.push_back((unsigned char)(x >> s));
}

// The signature and a correct header chunk of w x h, 8-bit RGBA; nothing more.
std::vector<unsigned char> cabecera_png(uint32_t ancho, uint32_t alto)
{
    std::vector<unsigned char> v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Kept apart from the output because the checksum covers the chunk type and its data, but not
    // the length before them.
    std::vector<unsigned char> chunk = {'I', 'H', 'D', 'R'};
    pon32be(chunk, ancho);
    pon32be(chunk, alto);
    for (unsigned char b : {8, 6, 0, 0, 0})
        chunk.push_back(b);
    // Counts the data alone: 4 bytes of width, 4 of height and the 5 single bytes. The four
    // letters of the type are not included.
    pon32be(v, 13);
    v.insert(v.end(), chunk.begin(), chunk.end());
    pon32be(v, crc_png(chunk.data(), chunk.size()));
    return v;
}

} // namespace

using ImagenHeadlessTest = VstTestToolkit;

TEST_F(ImagenHeadlessTest, ImageOfASizeHasThatSizeAndCopiesEqually)
{
    // Null pixels with length 0 ask for an image of that size without supplying contents. This is
    // a valid request, not a refusal.
    Imagen_t *vacia = imagen_crea_imagen_de_Bits(32, 20, 10, nullptr, 0, nullptr, 0, 96);
    ASSERT_NE(vacia, nullptr);
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(vacia, &ancho, &alto);
    EXPECT_EQ(ancho, 20u);
    EXPECT_EQ(alto, 10u);
    EXPECT_EQ(imagen_get_tipo(vacia), 1u);
    EXPECT_EQ(imagen_esValida(vacia), CIERTO);
    // An image made from bits has no encoded file, so its copy below goes through the
    // implementation's copia slot.
    EXPECT_EQ(imagen_dameFichMem(vacia), nullptr);

    Imagen_t *patron = imagen_de_patron(20, 10);
    Imagen_t *copia = imagen_copia(patron);
    EXPECT_EQ(imagen_sonIguales(patron, copia), CIERTO);
    EXPECT_EQ(imagen_sonIguales(patron, vacia), FALSO);

    // The copy is independent: changing its pixels leaves the original.
    ubulong bpp = 0, longitud = 0, colores = 0;
    unsigned char *pixels = nullptr, *paleta = nullptr;
    // Hands out the image's own pixel memory, not a copy. That is why a write through it changes
    // the image, and why nothing is freed here.
    imagen_getBitsImagen(copia, &bpp, &longitud, &pixels, &paleta, &colores, &ancho, &alto);
    EXPECT_EQ(bpp, 32u);
    ASSERT_EQ(longitud, 20u * 10u * 4u);
    // Flips one byte out of 800, which is enough for the comparison to fail.
    pixels[0] ^= 0xFF;
    EXPECT_EQ(imagen_sonIguales(patron, copia), FALSO);

    for (Imagen_t *i : {vacia, patron, copia})
        imagen_destruye(&i);
}

TEST_F(ImagenHeadlessTest, ImagesOfBitsOutsideTheBoundsAreRefused)
{
    unsigned char cuatro[4] = {};
    // Each row breaks one rule. With 32-bit arithmetic, 0xFFFFFFFF times itself would wrap round
    // to 1 and look like a single pixel, so the sides must be judged before they are multiplied.
    // 30000 x 30000 is 900 million pixels and tests the limit on the area.
    struct Caso {
        ubulong bpp, ancho, alto;
        const unsigned char *pixels;
        ubulong longitud;
    } casos[] = {
        {24, 1, 1, nullptr, 0},           // only 32-bit pixels
        {32, 2, 1, cuatro, 4},            // length not width x height x 4
        {32, 40000, 1, nullptr, 0},       // side over the bound
        {32, 0xFFFFFFFFu, 0xFFFFFFFFu, nullptr, 0},
        {32, 30000, 30000, nullptr, 0},   // pixels over the bound
    };
    for (const Caso &c : casos)
        EXPECT_EQ(imagen_crea_imagen_de_Bits(c.bpp, c.ancho, c.alto, c.pixels, c.longitud, nullptr, 0, 96), nullptr)
            << c.ancho << "x" << c.alto;
}

TEST_F(ImagenHeadlessTest, PngRoundTripKeepsPixelsAndBytes)
{
    Imagen_t *bitmap = imagen_de_patron(13, 7);
    const ImagenImpl_t *tabla = tk_getImplementacionImagen();
    // Called through the table directly, on the native image. The result is a complete handle that
    // the test must destroy.
    Imagen_t *png = tabla->func_convierte_bitmap_a_imagen_png(bitmap->imagen, CIERTO);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(imagen_get_tipo(png), 7u);
    ASSERT_NE(imagen_dameFichMem(png), nullptr);
    std::vector<unsigned char> bytes = bytes_de(imagen_dameFichMem(png));
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG", 4), 0);

    // Decoded again from the bytes: the same pixels, the bytes kept.
    fichmem_t *fichero = fichmem_crea_con_datos(bytes.data(), bytes.size());
    Imagen_t *leida = imagen_construye(&fichero, 7);
    ASSERT_NE(leida, nullptr);
    ubulong ancho = 0, alto = 0, x = 0, y = 0;
    imagen_getDimension(leida, &ancho, &alto);
    EXPECT_EQ(ancho, 13u);
    EXPECT_EQ(alto, 7u);
    imagen_getResolucionOriginal(leida, &x, &y);
    // The same 96 that imagen_de_patron gave to the bitmap.
    EXPECT_EQ(x, 96u);
    EXPECT_EQ(imagen_sonIguales(leida, bitmap), CIERTO);
    // The decoder keeps the file exactly as received and does not encode the pixels again.
    EXPECT_EQ(bytes_de(imagen_dameFichMem(leida)), bytes);

    // Its copy is rebuilt from the kept bytes.
    Imagen_t *copia = imagen_copia(leida);
    EXPECT_EQ(imagen_sonIguales(copia, bitmap), CIERTO);
    ASSERT_NE(copia->fichero, nullptr);
    EXPECT_EQ(bytes_de(copia->fichero), bytes);

    // A physical-size chunk after the header gives the resolution in dots per
    // inch (11811 and 5906 pixels per metre).
    std::vector<unsigned char> chunk = {'p', 'H', 'Y', 's'};
    pon32be(chunk, 11811);
    pon32be(chunk, 5906);
    // Unit 1 tells that the two numbers are pixels per metre.
    chunk.push_back(1);
    // The first 33 bytes are the signature (8) and the whole header chunk: length 4, type 4, data
    // 13 and checksum 4. The new chunk goes right behind them, since it must come before the pixel
    // data.
    std::vector<unsigned char> conResolucion(bytes.begin(), bytes.begin() + 33);
    // The data is two 4-byte numbers and the unit byte, 9 in all.
    pon32be(conResolucion, 9);
    conResolucion.insert(conResolucion.end(), chunk.begin(), chunk.end());
    pon32be(conResolucion, crc_png(chunk.data(), chunk.size()));
    conResolucion.insert(conResolucion.end(), bytes.begin() + 33, bytes.end());
    fichero = fichmem_crea_con_datos(conResolucion.data(), conResolucion.size());
    Imagen_t *a300 = imagen_construye(&fichero, 7);
    ASSERT_NE(a300, nullptr);
    imagen_getResolucionOriginal(a300, &x, &y);
    // One inch is 0.0254 m, so 11811 gives 299.9994 and 5906 gives 150.0124. The result must be
    // rounded to the nearest number, as cutting it off would give 299.
    EXPECT_EQ(x, 300u);
    EXPECT_EQ(y, 150u);

    for (Imagen_t *i : {bitmap, png, leida, copia, a300})
        imagen_destruye(&i);
}

TEST_F(ImagenHeadlessTest, DamagedOrOversizedPngGivesNoImage)
{
    std::vector<unsigned char> valido;
    {
        // The valid file is produced by the encoder itself, and both images go as soon as the
        // bytes are copied. The damaged variants below start from this copy.
        Imagen_t *bitmap = imagen_de_patron(16, 16);
        Imagen_t *png = tk_getImplementacionImagen()->func_convierte_bitmap_a_imagen_png(bitmap->imagen, CIERTO);
        ASSERT_NE(png, nullptr);
        valido = bytes_de(imagen_dameFichMem(png));
        imagen_destruye(&bitmap);
        imagen_destruye(&png);
    }
    std::vector<unsigned char> truncado(valido.begin(), valido.begin() + valido.size() / 2);
    std::vector<unsigned char> cruzado = valido;
    // The changed byte lies 20 from the end, ahead of the 12-byte closing chunk and the 4-byte
    // checksum before it. The size check keeps the index inside the file.
    if (cruzado.size() > 40)
        cruzado[cruzado.size() - 20] ^= 0x5A;
    // The rows run from bytes without a signature to headers with impossible sizes. cabecera_png
    // writes a matching checksum, so its rows are not refused for a wrong one.
    struct Caso {
        const char *nombre;
        std::vector<unsigned char> bytes;
    } casos[] = {
        {"not a PNG", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
        {"signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"truncated", truncado},
        {"damaged data", cruzado},
        {"header without data", cabecera_png(16, 16)},
        {"side over the bound", cabecera_png(40000, 1)},
        {"pixels over the bound", cabecera_png(30000, 30000)},
        {"zero width", cabecera_png(0, 5)},
    };
    for (const Caso &c : casos) {
        if (c.bytes.empty())
            continue;
        fichmem_t *fichero = fichmem_crea_con_datos(c.bytes.data(), c.bytes.size());
        Imagen_t *imagen = imagen_construye(&fichero, 7);
        EXPECT_EQ(imagen, nullptr) << c.nombre;
        // The file is consumed although decoding failed, so there is nothing for the test to
        // destroy on this path.
        EXPECT_EQ(fichero, nullptr) << c.nombre;
        // Does nothing for the expected null, but releases the image if one was created after all,
        // so that a failed row does not leak as well.
        imagen_destruye_opcional(&imagen);
    }
}
