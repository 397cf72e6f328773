// Tabulated lists: what the four creators set up, the first selection when
// the window is made, acceptance of the edited copy, the may-finish check,
// the assistant format's icons and colours, updates and redraws reaching the
// native list, the mouse, and the settings the native layer reads.
#include "listab_prueba.h"

#include <headless/headless_dialogo.h>
#include <headless/headless_inyecta.h>
#include <vestrol/dialogo.h>
#include <vestrol/imagen.h>
#include <vestrol/pnpaleta.h>
#include <vestrol/tipofont.h>
#include <vestrol/vestrol_textos.h>

#include <companions/ubatexit.h>

namespace {

using namespace listabprueba;
using Lineas = std::vector<std::string>;

// The levels 0, 1, 1, 0, 1 give two lines that can fold: a over b and c, and d over e.
Documento *cinco()
{
    return nuevo({{"a", 0}, {"b", 1}, {"c", 1}, {"d", 0}, {"e", 1}});
}

ubulong numero_datextra(void *dato, void *datextra, UBBOOL modo)
{
    // Checks that the list passes the extra datum through unchanged; the tests hand over the
    // address of an int holding 7.
    EXPECT_EQ(*static_cast<int *>(datextra), 7);
    return numero(dato, modo);
}

// Has the form with the extra datum, which it ignores, and accepts in every case.
UBBOOL acepta_datextra(void *, void *, wchar_t **)
{
    return CIERTO;
}

using ListabCreacion = ListabTest;

// The pixels of the image that are not transparent, "x,y" row by row; each must be black.
Lineas opacos(Imagen_t *imagen)
{
    ubulong bits = 0, longitud = 0, ancho = 0, alto = 0, colores = 0;
    unsigned char *pixels = nullptr, *paleta = nullptr;
    imagen_getBitsImagen(imagen, &bits, &longitud, &pixels, &paleta, &colores, &ancho, &alto);
    Lineas out;
    // A readable image is four bytes per pixel; for anything else the returned word makes the
    // caller's comparison fail with a clear text.
    if (bits != 32 || pixels == nullptr)
        return {"unreadable"};
    for (ubulong y = 0; y < alto; y++)
        for (ubulong x = 0; x < ancho; x++) {
            // Rows follow each other without padding. In an image 12 wide, pixel 5,5 starts at
            // byte (5 * 12 + 5) * 4 = 260.
            const unsigned char *p = pixels + ((size_t)y * ancho + x) * 4;
            // The fourth byte is the opacity, and zero means fully transparent.
            if (p[3] == 0)
                continue;
            out.push_back(std::to_string(x) + "," + std::to_string(y));
            // The OR of the three colour bytes is zero just when all of them are, that is, for
            // black.
            EXPECT_EQ(p[0] | p[1] | p[2], 0) << "at " << out.back();
        }
    return out;
}

// Runs the four creators through one table and checks the same properties on each result. The
// lists are never put in the panel, so each pass destroys its own list and document.
TEST_F(ListabCreacion, EachCreatorSetsItsFlagsAndTakesTheBehavioursOver)
{
    enum Creador { EDITABLE, EDITABLE_DATEXTRA, NO_EDITABLE, NO_EDITABLE_DATEXTRA };
    struct Caso {
        const char *nombre;
        Creador creador;
        // Expected results, apart from modo, which is also the insertion mode the two editable
        // cases are created with. The read-only creators take no such argument and must report
        // FALSO.
        UBBOOL modo, editable, fondo_union, asistente;
    } casos[] = {
        {"editable", EDITABLE, CIERTO, CIERTO, CIERTO, FALSO},
        {"editable with extra datum", EDITABLE_DATEXTRA, CIERTO, CIERTO, CIERTO, FALSO},
        {"read-only", NO_EDITABLE, FALSO, FALSO, FALSO, CIERTO},
        {"read-only with extra datum", NO_EDITABLE_DATEXTRA, FALSO, FALSO, CIERTO, FALSO},
    };
    int extra = 7;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Documento *original = cinco();
        // The editable creators take the address of this variable. Keeping it apart from original
        // lets the test check later that creation did not redirect it.
        void *aplicacion = original;
        Comportamientos c;
        ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(iguales);
        listab *lt = nullptr;
        switch (caso.creador) {
        case EDITABLE:
            lt = listab_nousar_crea_editable("lt", "Doc", 300, 120, &aplicacion, CIERTO, destruye, copia, &compara,
                                             se_puede_aceptar, numero, LISTAB_PRUEBA_COMPORTAMIENTOS(c));
            break;
        case EDITABLE_DATEXTRA:
            lt = listab_nousar_crea_editable_datextra("lt", "Doc", 300, 120, &aplicacion, &extra, CIERTO, destruye,
                                                      copia, &compara, acepta_datextra, numero_datextra,
                                                      LISTAB_PRUEBA_COMPORTAMIENTOS(c));
            break;
        case NO_EDITABLE:
            lt = listab_nousar_crea_no_editable("lt", "Doc", 300, 120, original, destruye, copia, &compara,
                                                se_puede_aceptar, numero, LISTAB_PRUEBA_COMPORTAMIENTOS(c));
            break;
        case NO_EDITABLE_DATEXTRA:
            lt = listab_nousar_crea_no_editable_datextra("lt", "Doc", 300, 120, original, &extra, destruye, copia,
                                                         &compara, acepta_datextra, numero_datextra,
                                                         LISTAB_PRUEBA_COMPORTAMIENTOS(c));
            break;
        }
        EXPECT_EQ(compara, nullptr);
        // All thirteen pointers have to be null now. One left set would be an object that neither
        // the list nor the test would destroy.
        for (void *p : {(void *)c.borrar_duplicar, (void *)c.tabula, (void *)c.desple, (void *)c.selec,
                        (void *)c.lticono, (void *)c.marca, (void *)c.color, (void *)c.texto, (void *)c.correc,
                        (void *)c.mueve, (void *)c.lt_linea, (void *)c.lt_panel, (void *)c.botones})
            EXPECT_EQ(p, nullptr);
        Componente_t *comp = listab_getComponente(lt);
        // The way from list to component and back has to end at the same list.
        EXPECT_EQ(listab_getListaTabulada(comp), lt);
        EXPECT_EQ(comp->tipo, (TipoComponente_t)IT_LISTAB);
        EXPECT_EQ(listab_dameModoInsercion(lt), caso.modo);
        EXPECT_EQ(listab_esEditable(lt), caso.editable);
        EXPECT_EQ(listab_textoMultilinea(lt), CIERTO);
        EXPECT_EQ(listab_tooltipsParaTexto(lt), CIERTO);
        EXPECT_EQ(listab_focoComoFlecha(lt), 0u);
        EXPECT_EQ(listab_get_con_dibujo_fondo_union(lt), caso.fondo_union);
        EXPECT_EQ(listab_es_formato_asistente(lt), caso.asistente);
        EXPECT_EQ(listab_lineaSeleccionada(lt), UB_ULONG_MAX);
        EXPECT_EQ(listab_numeroMaximoDeLineas(lt), UB_ULONG_MAX);
        EXPECT_EQ(listab_separacion_superior(lt), 2u);
        ubulong ancho = 0, alto = 0;
        listab_getDimensionPreferida(lt, &ancho, &alto);
        EXPECT_EQ(ancho, 300u);
        EXPECT_EQ(alto, 120u);
        // Five lines, plus the empty one at the end in the two cases created in insertion mode.
        EXPECT_EQ(listab_numeroDelineas(lt), 5u + (caso.modo == CIERTO ? 1u : 0u));
        // A private copy: the application's document is neither used nor changed.
        EXPECT_NE(listab_nousar_getDatosEdicion(lt, "Doc"), (void *)original);
        EXPECT_EQ(aplicacion, (void *)original);
        // Every list offers its lines; only editable lists take lines.
        EXPECT_NE(comp->fuentesDrag, nullptr);
        EXPECT_EQ(comp->destinosDrop != nullptr, caso.editable == CIERTO);
        // Destroying the component destroys the list and its private copy. The application's
        // document remains with the test, which deletes it next.
        comp_destruye(&comp);
        delete original;
    }
}

// Two refused creations: one without the line count callback that its form requires, one without
// the address of the application's document. Both stop at an internal error naming the failed
// condition.
TEST_F(ListabCreacion, TheLineCountCallbacksMustComeInOneForm)
{
    Documento *d = cinco();
    void *aplicacion = d;
    int extra = 7;
    // One set serves both refused calls. As no list comes out of them, the test destroys the
    // comparison and the thirteen behaviours itself.
    Comportamientos c;
    ltcompar_t *compara = ltcompar_nousar_crea_compara_con_iguales(iguales);
    EXPECT_ERROR_INTERNO(listab_nousar_crea_editable_datextra("lt", "Doc", 1, 1, &aplicacion, &extra, FALSO, destruye,
                                                              copia, &compara, acepta_datextra, nullptr,
                                                              LISTAB_PRUEBA_COMPORTAMIENTOS(c)),
                         "(numero_de_lineas_datextra) != NULL");
    EXPECT_ERROR_INTERNO(listab_nousar_crea_editable("lt", "Doc", 1, 1, nullptr, FALSO, destruye, copia, &compara,
                                                     se_puede_aceptar, numero, LISTAB_PRUEBA_COMPORTAMIENTOS(c)),
                         "(datoOriginal) != NULL");
    ltcompar_destruye(&compara);
    ltbordup_destruye(&c.borrar_duplicar);
    lttabula_destruye(&c.tabula);
    ltdesple_destruye(&c.desple);
    ltselec_destruye(&c.selec);
    lticono_destruye(&c.lticono);
    ltmarca_destruye(&c.marca);
    ltcolor_destruye(&c.color);
    lttexto_destruye(&c.texto);
    ltcorrec_destruye(&c.correc);
    ltmueve_destruye(&c.mueve);
    ltlinea_destruye(&c.lt_linea);
    ltpanel_destruye(&c.lt_panel);
    ltboton_destruye(&c.botones);
    delete d;
}

TEST_F(ListabCreacion, AskingForTheCopyUnderAnotherTypeIsAnInternalError)
{
    listab *lt = editable(cinco());
    EXPECT_NE(listab_nousar_getDatosEdicion(lt, "Doc"), nullptr);
    // The copy travels as a void pointer, so the type name given at creation is the one check that
    // the caller casts it to the right type.
    EXPECT_ERROR_INTERNO(listab_nousar_getDatosEdicion(lt, "Otro"), "cad_cadenas_iguales(listab->tipo, tipo) == CIERTO");
}

// The colour is chosen when the list is created, so the mode is set before the list is built.
TEST_F(ListabCreacion, InDarkModeTheListTakesTheThemesBackground)
{
    struct Caso {
        UBBOOL oscuro;
    } casos[] = {{FALSO}, {CIERTO}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.oscuro == CIERTO ? "dark" : "light");
        pnpaleta_set_dark_mode(caso.oscuro);
        listab *lt = editable(cinco());
        ubulong fondo = (ubulong)listab_getComponente(lt)->colorFondo;
        // The expected colour is asked for while the case's mode is still in force, since it
        // depends on that mode.
        ubulong esperado = pnpaleta_color_rgbe_tema_fondo(144);
        // The mode is global. It is put back before the checks, so that a failing case cannot
        // leave the following tests in dark mode.
        pnpaleta_set_dark_mode(FALSO);
        if (caso.oscuro == CIERTO)
            EXPECT_EQ(fondo, esperado);
        else
            EXPECT_EQ(fondo, UB_ULONG_MAX) << "left to the component's default";
        // Gives each case a fresh panel and document. The last SetUp leaves a state that the
        // framework's own TearDown can clean up.
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------------------
// The first selection, when the window is made

TEST_F(ListabTest, TheWindowAnnouncesTheLineAskedForOrTheDocumentsCurrentLine)
{
    // Each case sets up a document, may ask for a line before the window exists, and lists the
    // selection and the events expected once it opens.
    struct Caso {
        const char *nombre;
        size_t lineas;
        ubulong actual;
        ubulong irA; // before the window; ULONG_MAX: not called
        ubulong seleccionada;
        Lineas sucesos;
    } casos[] = {
        {"the current line", 5, 2, UB_ULONG_MAX, 2, {"select ->2 code"}},
        {"a line asked for", 5, 2, 4, 4, {"select ->4 code"}},
        {"a line beyond the last is clamped", 5, 2, 9, 4, {"select ->4 code"}},
        {"an empty document selects nothing", 0, 0, UB_ULONG_MAX, UB_ULONG_MAX, {}},
        {"a line asked for in an empty document", 0, 0, 3, UB_ULONG_MAX, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Documento *d = cinco();
        // cinco has five lines, so a size of 5 changes nothing and 0 empties the document.
        d->lineas.resize(caso.lineas);
        d->actual = caso.actual;
        listab *lt = editable(d);
        if (caso.irA != UB_ULONG_MAX) {
            // Without a window the number is kept unchecked: 9 reads back as 9 and is brought down
            // to 4, the last of five lines, when the window opens. In an empty document it ends as
            // no line.
            listab_irALaLinea(lt, caso.irA);
            EXPECT_EQ(listab_lineaSeleccionada(lt), caso.irA) << "stored only";
        }
        sucesos().clear();
        // Opens the panel directly, because abre would clear the very event this test looks for.
        comp_abrir(panel_getComp(panel_));
        EXPECT_EQ(listab_lineaSeleccionada(lt), caso.seleccionada);
        EXPECT_EQ(sucesos(), caso.sucesos);
        TearDown();
        SetUp();
    }
}

TEST_F(ListabTest, GoingToALineWithTheWindowAsksTheNativeListAndRefreshes)
{
    listab *lt = editable(cinco());
    abre();
    // The headless list records the request without moving the selection, so the selected line is
    // still 0, the document's current line, and no event appears.
    listab_irALaLinea(lt, 3);
    EXPECT_EQ(nativos(), Lineas({"ir_a_linea 3", "redibuja"}));
    EXPECT_EQ(listab_lineaSeleccionada(lt), 0u) << "the native layer reports the selection itself";
    EXPECT_TRUE(sucesos().empty());
}

// ---------------------------------------------------------------------------
// Acceptance and the may-finish check

TEST_F(ListabTest, AcceptanceHandsAChangedCopyBackOnce)
{
    listab *lt = editable(cinco());
    abre();
    listab_poneTextoDeLinea(lt, L"cambiado", 1);
    EXPECT_EQ(textos(documentos_.back()), Lineas({"a", "b", "c", "d", "e"})) << "the list edits its own copy";

    comp_aceptaDatosComponente(panel_getComp(panel_));
    // Acceptance changes the pointer stored in documentos_, so it has to be read again; the
    // pointer from before is no longer the application's document.
    Documento *despues = documentos_.back();
    EXPECT_NE(despues, copia_de(lt)) << "a copy, not the list's own";
    EXPECT_EQ(textos(despues), Lineas({"a", "cambiado", "c", "d", "e"}));

    // Accepting again without an edit finds both equal and changes nothing.
    llamadas().clear();
    comp_aceptaDatosComponente(panel_getComp(panel_));
    EXPECT_EQ(documentos_.back(), despues);
    // The log holds the comparison and nothing else: having found both equal, the list took no
    // further step that calls the document.
    EXPECT_EQ(llamadas(), Lineas({"iguales"}));

    // The list keeps editing its own copy.
    listab_poneTextoDeLinea(lt, L"otra vez", 0);
    // The accepted document and the working copy are separate objects, so an edit made after
    // acceptance does not show until the next one.
    EXPECT_EQ(textos(documentos_.back())[0], "a");
}

TEST_F(ListabTest, AcceptanceIntoAnEmptyApplicationDocumentStoresACopyWithoutComparing)
{
    listab *lt = editable(cinco());
    abre();
    // Plays an application that has no document at the moment. The list knows the address of the
    // entry, not its old content, so it can still store a result there.
    delete documentos_.back();
    documentos_.back() = nullptr;
    comp_aceptaDatosComponente(panel_getComp(panel_));
    ASSERT_NE(documentos_.back(), nullptr);
    EXPECT_EQ(textos(documentos_.back()), textos(copia_de(lt)));
    // iguales logs itself when called, so an empty log proves that the null document was not
    // compared.
    EXPECT_TRUE(llamadas().empty()) << "no comparison";
}

TEST_F(ListabTest, ARefusalToAcceptShowsTheApplicationsTextAndKeepsTheDialogOpen)
{
    listab *lt = editable(cinco());
    abre();
    listab_poneTextoDeLinea(lt, L"cambiado", 1);
    refusa_aceptar() = L"Line 2 is not finished";
    std::wstring visto;
    // Queued beforehand because the refusal opens a dialog inside the call below. The function
    // runs on that dialog, copies its text out through dato, and clicks OK so that the call can
    // return.
    headless_dialogo_encola_funcion(
        [](Dialogo_t *d, void *dato) {
            Componente_t *comp = dialogo_getComponente(d);
            // If the text component is not found, "(none)" is stored and the comparison after the
            // call fails, instead of a null pointer being read.
            Componente_t *texto = vsttest::busca(comp, "dlgavis_editTexto");
            *static_cast<std::wstring *>(dato) = texto != nullptr ? comp_getTexto_u(texto) : L"(none)";
            comp_hacerClick(vsttest::busca(comp, "okcan_ok"), nullptr, CIERTO);
        },
        &visto);
    EXPECT_EQ(comp_seAceptaDatosComponente(panel_getComp(panel_)), FALSO);
    EXPECT_EQ(visto, L"Line 2 is not finished");
    EXPECT_EQ(textos(documentos_.back())[1], "b") << "nothing accepted";

    // With the refusal gone the same edit is accepted, so the refused attempt did not lose the
    // user's change.
    refusa_aceptar().clear();
    EXPECT_EQ(comp_seAceptaDatosComponente(panel_getComp(panel_)), CIERTO);
    EXPECT_EQ(textos(documentos_.back())[1], "cambiado");
}

TEST_F(ListabTest, AReadOnlyListNeverHandsItsCopyBack)
{
    listab *lt = no_editable(cinco());
    abre();
    Documento *aplicacion = documentos_.back();
    // Changes the working copy directly, so that it differs from the application's document and a
    // handover would be noticed.
    copia_de(lt)->lineas[0].texto = "tocado";
    comp_aceptaDatosComponente(panel_getComp(panel_));
    EXPECT_EQ(documentos_.back(), aplicacion);
    EXPECT_EQ(aplicacion->lineas[0].texto, "a");
}

// ---------------------------------------------------------------------------
// Assistant format

TEST_F(ListabTest, InTheAssistantFormatEveryLineShowsAnIcon)
{
    Documento *d = cinco();
    d->actual = 1;
    Imagen_t *propio = imagen_dame_imagen_blanco();
    Imagen_t *defecto = imagen_dame_imagen_erronea();
    d->lineas[3].icono = propio;
    listab *lt = editable(d);
    abre();
    ASSERT_EQ(listab_lineaSeleccionada(lt), 1u);

    // Outside the assistant format only lines with an icon of their own show one.
    Imagen_t *icono = reinterpret_cast<Imagen_t *>(&icono);
    // icono starts as a value that is not null, so finding it null proves that the call wrote to
    // it even while answering FALSO.
    EXPECT_EQ(listab_hayIconoDeLinea(lt, 0, &icono), FALSO);
    EXPECT_EQ(icono, nullptr);
    EXPECT_EQ(listab_hayIconoDeLinea(lt, 3, &icono), CIERTO);
    // The document's own image comes back, not a copy.
    EXPECT_EQ(icono, propio);

    // No colour and no default icon are given, so the theme's colour and the list's bullet are
    // used.
    listab_establece_formato_asistente(lt, UB_ULONG_MAX, nullptr);
    // Turns the icon of a line into a text: "own" for the document's image, otherwise the image's
    // name and size. It also checks that the line has an icon at all.
    auto nombre = [&](ubulong l) {
        Imagen_t *i = nullptr;
        EXPECT_EQ(listab_hayIconoDeLinea(lt, l, &i), CIERTO);
        if (i == propio)
            return std::string("own");
        if (i == nullptr)
            return std::string("none");
        const char *creador = nullptr, *n = nullptr;
        imagen_get_nombre_ubix_file(i, &creador, &n);
        ubulong ancho = 0, alto = 0;
        imagen_getDimension(i, &ancho, &alto);
        return std::string(n != nullptr ? n : "?") + " " + std::to_string(ancho) + "x" + std::to_string(alto);
    };
    // The order of choice shows here: the selected line takes the focus image, another line its
    // own icon, and the rest the bullet.
    EXPECT_EQ(nombre(1), "imgfoco 14x14");
    EXPECT_EQ(nombre(3), "own");
    EXPECT_EQ(nombre(0), "1 12x16") << "the list's bullet";
    Imagen_t *bala = nullptr;
    listab_hayIconoDeLinea(lt, 0, &bala);
    // Twelve pixels in four rows of 2, 4, 4 and 2, a small round dot. The list is exact, so one
    // more or one less opaque pixel fails.
    EXPECT_EQ(opacos(bala), Lineas({"5,5", "6,5", "4,6", "5,6", "6,6", "7,6", "4,7", "5,7", "6,7", "7,7", "5,8", "6,8"}))
        << "a black dot, every other pixel transparent";
    EXPECT_EQ(listab_dameModoInsercion(lt), FALSO);
    // Lists are created with multi-line text on, so this shows that the assistant format switches
    // it off.
    EXPECT_EQ(listab_textoMultilinea(lt), FALSO);

    // With a default icon, lines without their own show it.
    listab_establece_formato_asistente(lt, 0x123456, defecto);
    Imagen_t *i = nullptr;
    listab_hayIconoDeLinea(lt, 0, &i);
    ubulong ancho = 0, alto = 0;
    imagen_getDimension(i, &ancho, &alto);
    EXPECT_EQ(ancho, 14u) << "the error image's copy";
    EXPECT_EQ(nombre(1), "imgfoco 14x14");
    EXPECT_ERROR_INTERNO(listab_establece_formato_asistente(lt, 0x123456, defecto),
                         "listab->icono_defecto_linea == NULL");

    // Both images still belong to the test: the document just points to propio, and the list made
    // its own copy of defecto.
    imagen_destruye(&propio);
    imagen_destruye(&defecto);
    // The shared icons live until process exit.
    ubatexit_ejecuta_ahora();
}

TEST_F(ListabTest, InTheAssistantFormatTheSelectedLineTakesItsOwnBackground)
{
    // UB_ULONG_MAX as colour asks for the theme's border colour; any other value is used as given.
    struct Caso {
        const char *nombre;
        ubulong color;
        ubulong esperado;
    } casos[] = {
        {"a colour given", 0xABCDEF, 0xABCDEF},
        {"the theme's border colour", UB_ULONG_MAX, pnpaleta_color_rgbc_tema_borde(0xCEE7E7)},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Documento *d = cinco();
        d->actual = 2;
        listab *lt = editable(d);
        abre();
        ubulong fondo, texto, linea;
        listab_color_de_linea(lt, 2, &fondo, &texto, &linea);
        EXPECT_EQ(fondo, 0x100002u) << "the behaviour's colour outside the assistant format";
        listab_establece_formato_asistente(lt, caso.color, nullptr);
        listab_color_de_linea(lt, 2, &fondo, &texto, &linea);
        EXPECT_EQ(fondo, caso.esperado);
        // The assistant format replaces the background alone; the text colour still comes from the
        // behaviour.
        EXPECT_EQ(texto, 0x200002u);
        EXPECT_EQ(linea, UB_ULONG_MAX);
        listab_color_de_linea(lt, 3, &fondo, &texto, &linea);
        EXPECT_EQ(fondo, 0x100003u);
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------------------
// Updates, redraws and the mouse

TEST_F(ListabTest, UpdatesAndRedrawsReachTheNativeListAndEmptyTheCacheAsAsked)
{
    // Each operation is paired with the native call it should cause and with whether it empties
    // the list's cache.
    struct Caso {
        const char *nombre;
        void (*operacion)(listab *);
        Lineas nativos;
        bool vacia;
    } casos[] = {
        {"update", listab_actualizar, {"actualiza"}, false},
        {"empty the cache and update", listab_libera_cache_y_actualiza, {"actualiza"}, true},
        {"redraw", listab_redibuja, {"redibuja"}, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        listab *lt = editable(cinco());
        // Before the window only the cache is touched.
        caso.operacion(lt);
        EXPECT_TRUE(nativos().empty());
        abre();
        listab_numeroTabuladores(lt, 1);
        limpia();
        caso.operacion(lt);
        EXPECT_EQ(nativos(), caso.nativos);
        listab_numeroTabuladores(lt, 1);
        // The second question reaches the behaviour just when the operation emptied the cache.
        // After a plain update the list answers by itself and the log stays empty.
        EXPECT_EQ(llamadas(), caso.vacia ? Lineas({"tabuladores 1"}) : Lineas());
        TearDown();
        SetUp();
    }
}

// Three steps: a change without a window is stored silently, setting the same value again with the
// window open does nothing, and a real change redraws once.
TEST_F(ListabTest, MultiLineModeRefreshesOnlyWhenItChangesWithTheWindowOpen)
{
    listab *lt = editable(cinco());
    listab_cambiaModoMultilinea(lt, FALSO);
    EXPECT_EQ(listab_textoMultilinea(lt), FALSO);
    abre();
    listab_cambiaModoMultilinea(lt, FALSO);
    EXPECT_TRUE(nativos().empty());
    listab_cambiaModoMultilinea(lt, CIERTO);
    EXPECT_EQ(nativos(), Lineas({"redibuja"}));
    EXPECT_EQ(listab_textoMultilinea(lt), CIERTO);
}

// The same injected events are sent without a window, with an active list and with an inactive
// one; just the active list with a window passes them on.
TEST_F(ListabTest, ClicksAndPressesReachTheNativeListWhileTheListIsActive)
{
    listab *lt = editable(cinco());
    Componente_t *comp = listab_getComponente(lt);
    // Without a window the mouse reaches nothing.
    headless_inyecta_raton(comp, 3, 1, 7, 8, 0, 0, nullptr);
    EXPECT_TRUE(nativos().empty());
    abre();
    headless_inyecta_raton(comp, 3, 1, 7, 8, 0, 0, nullptr);
    headless_inyecta_raton(comp, 1, 1, 9, 4, 0, 0, nullptr);
    headless_inyecta_raton(comp, 4, 1, 9, 4, 0, 0, nullptr);
    // Three events went in and two calls came out: the one injected with 3 as a click, the one
    // with 1 as a press. The one with 4 causes none of the recorded calls.
    EXPECT_EQ(nativos(), Lineas({"raton_clic 7, 8", "raton_pulsado 9, 4"}));
    limpia();
    // The window stays open here, so the missing calls are due to the inactive state alone.
    comp_setActivo(comp, FALSO);
    headless_inyecta_raton(comp, 3, 1, 7, 8, 0, 0, nullptr);
    headless_inyecta_raton(comp, 1, 1, 9, 4, 0, 0, nullptr);
    EXPECT_TRUE(nativos().empty());
}

// ---------------------------------------------------------------------------
// Settings kept for the native layer

TEST_F(ListabTest, FontsByLevelAndTheFinalImageAreTakenOver)
{
    listab *lt = editable(cinco());
    // Points at itself to begin with, so that the null found below must have been written by the
    // call.
    const ArrULong *niveles = reinterpret_cast<const ArrULong *>(&niveles);
    EXPECT_EQ(listab_tipos_de_letra_por_nivel(lt, &niveles), nullptr);
    EXPECT_EQ(niveles, nullptr);
    // Added in the order 2, 0 to show that the levels are kept in order of arrival and not sorted.
    for (ubulong nivel : {2u, 0u}) {
        TipoFont_t *font = tipofont_crea_u(L"DejaVu Sans", FALSO, FALSO, FALSO, FALSO, FALSO, 0);
        listab_anyate_tipo_letra_por_nivel(lt, nivel, &font);
        // The list took the font over and cleared the pointer, so the test must not destroy it.
        EXPECT_EQ(font, nullptr);
    }
    const ArrPuntero *fonts = listab_tipos_de_letra_por_nivel(lt, &niveles);
    ASSERT_NE(fonts, nullptr);
    ASSERT_NE(niveles, nullptr);
    // Fonts and levels are parallel arrays: the font at a position belongs to the level at the
    // same position.
    EXPECT_EQ(arr_NumElemsPuntero(fonts), 2u);
    EXPECT_EQ(arr_GetULong(niveles, 0), 2u);
    EXPECT_EQ(arr_GetULong(niveles, 1), 0u);

    EXPECT_EQ(listab_imagen_final(lt), nullptr);
    Imagen_t *imagen = imagen_dame_imagen_blanco();
    // Remembers the address, because the call clears imagen and the test still has to recognise
    // the image.
    Imagen_t *puesta = imagen;
    listab_pon_imagen_final(lt, &imagen);
    EXPECT_EQ(imagen, nullptr);
    EXPECT_EQ(listab_imagen_final(lt), puesta);
    Imagen_t *otra = imagen_dame_imagen_blanco();
    // The final image can be set once. The refused image stays with the test, which destroys it.
    EXPECT_ERROR_INTERNO(listab_pon_imagen_final(lt, &otra), "listab->imagen_final == NULL");
    imagen_destruye(&otra);
}

// Each value differs from what an editable list starts with, such as 6 against a separation of 2,
// so a setter without effect would be noticed.
TEST_F(ListabTest, TheSettingsOfTheNativeLayerAreKept)
{
    listab *lt = editable(cinco());
    listab_estableceNumeroMaximoDeLineasParaMultilineas(lt, 3);
    listab_muestraTooltipsParaTexto(lt, FALSO);
    listab_tipoDeFocoAMostrar(lt, 2);
    listab_set_con_dibujo_fondo_union(lt, FALSO);
    listab_set_separacion_superior(lt, 6);
    listab_establece_color_fondo_rgb(lt, 0x102030);
    EXPECT_EQ(listab_numeroMaximoDeLineas(lt), 3u);
    EXPECT_EQ(listab_tooltipsParaTexto(lt), FALSO);
    EXPECT_EQ(listab_focoComoFlecha(lt), 2u);
    EXPECT_EQ(listab_get_con_dibujo_fondo_union(lt), FALSO);
    EXPECT_EQ(listab_separacion_superior(lt), 6u);
    EXPECT_EQ((ubulong)listab_getComponente(lt)->colorFondo, 0x102030u);
}

} // namespace
