// Columns whose value is not a plain field: drop-downs over pairs, stored
// values, callbacks and codes; generic columns over the host's callbacks;
// calculated columns; icon, button and ribbon-cell columns. Their records,
// the texts their cells show, what reaches the host's functions, and the
// refusals of wrong arguments and wrong item types.
#include "toolkit/vst_test_toolkit.h"

#include "lists/lista_int.h"

#include <headless/headless_lista.h>

#include <vestrol/columna.h>
#include <vestrol/imagen.h>
#include <vestrol/lista.h>
#include <vestrol/listarcp.h>
#include <vestrol/rcpaccion.h>
#include <vestrol/toolkit_numeros.h>

#include <companions/callback.h>
#include <companions/ubixspy.h>
#include <companions/ubixstr.h>
#include <companions/utm.h>

#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A host object reached through a pointer stored in the item.
struct Objeto_t {
    // Fixed storage, so setters write in place. The fixture clears the whole object first and
    // set_cadena writes at most 15 characters, which keeps the last byte as the terminator.
    char texto[16];
    ubulong n;
    double d;
    UBBOOL b;
};

// Packed, so that the fields lie at offsets their types do not align to.
#pragma pack(push, 1)
struct Item_t {
    // One byte in front is enough to put codigo at offset 1. Code that read it through an aligned
    // pointer would be wrong here, which is what the packed layout is meant to bring out.
    char marca;
    ubulong codigo;
    ubulong ul;
    // Points into the fixture's objetos_ and is not owned by the item. Generic columns over this
    // field pass the pointer itself to the host's callbacks.
    Objeto_t *objeto;
    char campo[8]; // a field handed by address to COLUMNA_GENERICA callbacks
};
#pragma pack(pop)

// The texts read from the list belong to the caller, so this copies the text and releases it. Null
// comes back as "<NULL>", which keeps it apart from the empty text that many of the cells below
// are expected to show.
std::wstring texto_de(wchar_t *texto)
{
    std::wstring s = texto != nullptr ? texto : L"<NULL>";
    widestr_destruye(&texto);
    return s;
}

// The array belongs to the caller. Passing a null in the list is not meant here: an option without
// text is shown by an empty string.
ArrCadenaU *textos_u(std::initializer_list<const wchar_t *> textos)
{
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    for (const wchar_t *t : textos)
        arr_AppendCadenaU(arr, t);
    return arr;
}

ArrCadena *textos_8(std::initializer_list<const char *> textos)
{
    ArrCadena *arr = arr_CreaCadena(0);
    for (const char *t : textos)
        arr_AppendCadena(arr, t);
    return arr;
}

ArrULong *valores_ul(std::initializer_list<ubulong> valores)
{
    ArrULong *arr = arr_CreaULong(0);
    for (ubulong v : valores)
        arr_AppendULong(arr, v);
    return arr;
}

// Gives num small pictures in a new array. The icon constructors take such an array by address, so
// a test that passes it on must not release it. The number of pictures sets the column's range: 4
// pictures give 0 to 3.
ArrPuntero *imagenes(ubulong num)
{
    ArrPuntero *arr = arr_CreaPuntero(0);
    for (ubulong i = 0; i < num; i++)
        arr_AppendPuntero(arr, imagen_creaPredefinida(0, 2, 2));
    return arr;
}

void nada(void *) {}

// A callback for tests that look only at whether a column accepts it and who owns it afterwards.
// The cast fits the generic function type that callback_nousar_crea takes.
callback_t *callback_vacio()
{
    return callback_nousar_crea(reinterpret_cast<void (*)(void)>(nada), nullptr);
}

void accion_nada(EventoAccion_t *, void *) {}

// Host callbacks of generic columns: what they were handed is kept so that
// a test can check it.
struct Registro {
    // valores holds the pointers the getters received, in the order of the calls, so a test can
    // tell a field's address from the object it points to. guardados holds only what reached a
    // setter; a refused value never gets there.
    std::vector<void *> valores;
    std::vector<std::string> guardados;
    bool rechazar = false;
};

// The datum must be a Registro: it is cast without a check. Columns that use this getter therefore
// cannot be given a null datum, unlike those over get_d, get_l and get_b.
ubulong get_ul(void *valor, void *dato)
{
    static_cast<Registro *>(dato)->valores.push_back(valor);
    return static_cast<Objeto_t *>(valor)->n;
}
void set_ul(void *valor, void *dato, ubulong n)
{
    static_cast<Registro *>(dato)->guardados.push_back(std::to_string(n));
    static_cast<Objeto_t *>(valor)->n = n;
}
UBBOOL valida_ul(ubulong n, void *dato, char **mensaje)
{
    // A refusal has to supply a message as well as FALSO. The message is a fresh copy that this
    // function gives up to whoever called it.
    if (!static_cast<Registro *>(dato)->rechazar)
        return CIERTO;
    *mensaje = cad_copia_cadena("fuera");
    (void)n;
    return FALSO;
}
double get_d(void *valor, void *) { return static_cast<Objeto_t *>(valor)->d; }
void set_d(void *valor, void *, double d) { static_cast<Objeto_t *>(valor)->d = d; }
UBBOOL get_b(void *valor, void *) { return static_cast<Objeto_t *>(valor)->b; }
void set_b(void *valor, void *, UBBOOL b) { static_cast<Objeto_t *>(valor)->b = b; }
// Reads the unsigned field as a negative number, so a signed column can share the object: n = 7 is
// shown as -7. set_l undoes it, and storing -42 leaves n = 42.
ublong get_l(void *valor, void *) { return -static_cast<ublong>(static_cast<Objeto_t *>(valor)->n); }
void set_l(void *valor, void *, ublong l) { static_cast<Objeto_t *>(valor)->n = static_cast<ubulong>(-l); }
// Constructors that require a comparison only check that there is one. No test here sorts by it,
// so treating all objects as equal is enough.
ublong compara(void *, void *, void *) { return 0; }

// COLUMNA_GENERICA_CADENA: the object's text.
char *get_cadena(void *valor, void *dato)
{
    static_cast<Registro *>(dato)->valores.push_back(valor);
    // The getter gives away a copy, never the object's own buffer: the receiver releases what it
    // gets, and the buffer lies inside objetos_.
    return cad_copia_cadena(static_cast<Objeto_t *>(valor)->texto);
}
// Stores the text in capitals, so that the cell must show what is kept.
void set_cadena(void *valor, void *dato, const char *texto)
{
    static_cast<Registro *>(dato)->guardados.push_back(texto);
    Objeto_t *obj = static_cast<Objeto_t *>(valor);
    // At most 15 characters are copied, and strncpy adds no terminator when the text fills them;
    // the zero in the last byte ends it. Each character goes through unsigned char because toupper
    // is not defined for negative values.
    std::strncpy(obj->texto, texto, sizeof obj->texto - 1);
    for (char *c = obj->texto; *c != '\0'; c++)
        *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}
UBBOOL valida_cadena(const char *texto, void *dato, char **mensaje)
{
    (void)dato;
    // The limit lies below the size of the buffer: "nuevo", with 5 characters, passes, and
    // "demasiado largo", with 15, is refused before the setter sees it.
    if (std::strlen(texto) < 10)
        return CIERTO;
    *mensaje = cad_copia_cadena("largo");
    return FALSO;
}
// COLUMNA_GENERICA / COLUMNA_GENERICA_UNICODE: the field at the offset.
char *get_campo(void *valor, void *dato)
{
    static_cast<Registro *>(dato)->valores.push_back(valor);
    char copia[8];
    // valor must point to 8 readable bytes, as the field campo does. The last one is overwritten
    // in the copy, so the text ends even if the field were full.
    std::memcpy(copia, valor, sizeof copia);
    copia[7] = '\0';
    return cad_copia_cadena(copia);
}
void set_campo(void *valor, void *, const char *texto)
{
    // The buffer starts cleared and takes at most 7 characters, so the 8 bytes written back always
    // end in zero and nothing remains of a longer earlier text.
    char copia[8] = {};
    std::strncpy(copia, texto, 7);
    std::memcpy(valor, copia, sizeof copia);
}
wchar_t *get_campo_u(void *valor, void *dato)
{
    // Goes through get_campo, so the address is recorded in the Registro for this variant too. The
    // 8-bit text is only a step on the way and is released once converted.
    char *t = get_campo(valor, dato);
    wchar_t *u = unicode_convierte_ANSI_a_UNICODE(t);
    ubixstr_destruye(&t);
    return u;
}
void set_campo_u(void *valor, void *dato, const wchar_t *texto)
{
    char *t = unicode_UNICODE_a_ANSI(texto);
    set_campo(valor, dato, t);
    ubixstr_destruye(&t);
}
// The same for a datum that is not a Registro.
wchar_t *get_campo_u_libre(void *valor, void *)
{
    // The column built with a datum of its own passes a raw block here, which must not be read as
    // a Registro. A temporary one takes the record and is thrown away.
    Registro otro;
    return get_campo_u(valor, &otro);
}

// Stands for an object without a date. The cell must then show an empty text.
struct tm *get_tm_nada(void *, void *) { return nullptr; }
void set_tm(void *, void *, const struct tm *) {}

// Counts how often a datum was released, to prove that a column does it once and no sooner than
// its own destruction. SetUp puts it back to 0.
int g_destruidos = 0;
void destruye_dato(void **dato)
{
    g_destruidos++;
    spy_free_double_puntero(dato);
}

// Coded column: the code is ten times the option index.
ubulong decodifica(ubulong codigo, void *) { return codigo / 10; }
// The inverse of decodifica: index 2 is stored as code 20, and 20 gives 2 again. Codes between two
// tens round down, so 25 would also read as option 2.
ubulong codifica(ubulong indice, void *) { return indice * 10; }

// Options of a drop-down by item: 21 options named after the item's code.
ArrCadenaU *opciones_de_item(const void *item)
{
    // The field is copied byte by byte because the item is packed and codigo is not aligned.
    ubulong codigo;
    std::memcpy(&codigo, static_cast<const char *>(item) + offsetof(Item_t, codigo), sizeof codigo);
    ArrCadenaU *arr = arr_CreaCadenaU(0);
    // The options are numbered 0 to 20, so a stored value of 20 still has its text and 30 has
    // none. The item's code is part of each text, which shows from which row the options were
    // made.
    for (ubulong i = 0; i <= 20; i++)
        arr_AppendCadenaU(arr, (L"i" + std::to_wstring(codigo) + L"-op" + std::to_wstring(i)).c_str());
    return arr;
}

// For the columns whose construction alone is checked. It can be called for each row once the
// column is in a list, and leaves the cell as it is.
void calcula_nada(Lista_t *, ubulong, ubulong, void *) {}

// Calculations: what they were given, and a text from the row's item.
struct Calculo {
    std::vector<std::vector<ubulong>> llamadas; // row, visible position
    // Filled by calcula_extra alone, with the datum it was handed on each call.
    std::vector<void *> datos;
};
// Global because calcula receives no datum through which it could reach the test. SetUp clears it,
// and a test clears llamadas again before each step it wants to look at by itself.
Calculo g_calculo;

// A calculation does not return its value: it writes it into the cell it was called for. nVisible
// is the position among the visible columns, the same kind of index lista_celdaSetCadena expects,
// so it is passed on unchanged.
void calcula(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura)
{
    g_calculo.llamadas.push_back({fila, nVisible});
    ubulong codigo;
    std::memcpy(&codigo, static_cast<char *>(estructura) + offsetof(Item_t, codigo), sizeof codigo);
    lista_celdaSetCadena(lista, fila, nVisible, ("c" + std::to_string(codigo)).c_str());
}

void calcula_extra(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura, void *dato)
{
    g_calculo.datos.push_back(dato);
    ubulong codigo;
    std::memcpy(&codigo, static_cast<char *>(estructura) + offsetof(Item_t, codigo), sizeof codigo);
    // Half the code: 0, 20 and 30 give 0.0, 10.0 and 15.0.
    lista_celdaSetDouble(lista, fila, nVisible, codigo * 0.5);
}

void calcula_check(Lista_t *lista, ubulong fila, ubulong nVisible, void *estructura, void *dato)
{
    (void)dato;
    ubulong codigo;
    std::memcpy(&codigo, static_cast<char *>(estructura) + offsetof(Item_t, codigo), sizeof codigo);
    // With the fixture's codes 0, 20 and 30 the first row is unchecked and the other two are
    // checked.
    lista_celdaSetBool(lista, fila, nVisible, codigo > 10 ? CIERTO : FALSO);
}

// Three items and the three objects they point to live inside the fixture, and datos_ holds
// pointers to them. A test can thus change a field in items_ directly and see the new value after
// refreshing the row, or store through the list and read the result in objetos_.
class ColumnaTiposTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        // The expected texts use a point for the decimals, as in "-2.25", so the separators are
        // fixed here and not left to the machine's settings.
        toolkit_setSeparadoresMillaresYDecimales(',', '.');
        g_calculo = Calculo();
        g_destruidos = 0;
        datos_ = arr_CreaPuntero(0);
        // Chosen to reach the edges: code 30 lies beyond the options by item, 25 has no text in
        // the drop-downs over stored values, and the last value is the greatest unsigned number,
        // which also serves as the mark for "undefined".
        const ubulong codigos[3] = {0, 20, 30};
        const ubulong uls[3] = {20, 25, 4294967295u};
        const char *textos[3] = {"uno", "dos", "tres"};
        for (int i = 0; i < 3; i++) {
            // Clearing the object first guarantees the zero at the end of texto that the text
            // setter depends on.
            objetos_[i] = {};
            std::strcpy(objetos_[i].texto, textos[i]);
            objetos_[i].n = 7u * static_cast<ubulong>(i);
            objetos_[i].d = 1.5 * i;
            objetos_[i].b = i == 1 ? CIERTO : FALSO;
            Item_t item = {};
            item.marca = 'x';
            item.codigo = codigos[i];
            item.ul = uls[i];
            item.objeto = &objetos_[i];
            // The terminator is copied as well. The texts have at most 4 characters, so they fit
            // in the 8 bytes of campo.
            std::memcpy(item.campo, textos[i], std::strlen(textos[i]) + 1);
            items_[i] = item;
            arr_AppendPuntero(datos_, &items_[i]);
        }
    }
    void TearDown() override
    {
        // The list refers to datos_, so it is destroyed before the array. The items and objects
        // are members and stay alive through both steps.
        comp_destruye(&comp_);
        arr_DestruyePuntero(&datos_);
        VstTestToolkit::TearDown();
    }

    // The items are members of the fixture and were never allocated one by one, so the list must
    // not release them.
    static void destruye_nada(lista_item_fila_t **) {}

    // Drops the earlier list together with its columns, then keeps the new one in lista_. Column
    // pointers and indexes taken before the call are no longer valid. A column already built but
    // not yet added is not affected.
    Lista_t *crea_lista(UBBOOL editable = CIERTO)
    {
        comp_destruye(&comp_);
        Lista_t *lista = nullptr;
        comp_ = lista_nousar_crea("lista", datos_, nullptr, nullptr, "Item_t", 200, 100, nullptr, nullptr,
                                  destruye_nada, nullptr, CIERTO, nullptr, &lista, editable);
        lista_ = lista;
        return lista;
    }

    // Adds the column (the list then owns it) and answers its index.
    ubulong anade(Columna_t *columna)
    {
        // Lets a test add its first column without making a list first. Tests that need the list
        // itself, or a fresh one, call crea_lista.
        if (lista_ == nullptr)
            crea_lista();
        lista_columnaAnade(lista_, columna);
        // The column goes in at the end, so its index is the new count less one. This is the index
        // among all columns; with hidden ones it differs from the visible position.
        return lista_->num_columnas - 1;
    }

    // Reads exactly the fixture's three rows, by column index and not by visible position. It must
    // not be used on a list whose rows were removed.
    std::vector<std::wstring> textos_columna(ubulong nColumna)
    {
        std::vector<std::wstring> v;
        for (ubulong f = 0; f < 3; f++)
            v.push_back(texto_de(lista_getCadenaExt_u(lista_, f, nColumna)));
        return v;
    }

    Componente_t *comp_ = nullptr;
    Lista_t *lista_ = nullptr;
    ArrPuntero *datos_ = nullptr;
    Objeto_t objetos_[3];
    Item_t items_[3];
    Registro registro_;
};

// The offset that means "no field in the item". Calculated columns carry it, and the first-column
// icons use it when callbacks provide them.
const uint64_t SIN = LISTA_COLUMNA_SIN_OFFSET;

TEST_F(ColumnaTiposTest, EveryConstructorGivesItsKindCellRangeAndFlags)
{
    crea_lista();
    Registro *r = &registro_;
    ArrCadenaU *tres = textos_u({L"a", L"b", L"c"});
    ArrCadena *dos = textos_8({"x", "y"});
    ArrULong *valores = valores_ul({10, 20});
    ArrCadena *dos2 = textos_8({"p", "q"});
    ArrCadenaU *dosU = textos_u({L"p", L"q"});
    // Each constructor that takes pictures gets its own array, because it keeps the array and
    // clears the variable. Sharing one would hand a null to the second.
    ArrPuntero *img4 = imagenes(4), *img2 = imagenes(2), *img3 = imagenes(3), *img1 = imagenes(1);
    callback_t *indice = callback_vacio(), *rellena = callback_vacio(), *otro = callback_vacio();
    // Allocated with the spy allocator since destruye_dato releases it with the matching function.
    // The block is never read as a Registro, which is why its column uses get_campo_u_libre.
    void *datoU = ubixspy_nousar_calloc(1, 8);
    int extra = 0;
    const uint64_t OBJ = offsetof(Item_t, objeto), UL = offsetof(Item_t, ul);

    // calculada means that the column has no offset into the item. conTipo is false for the
    // generic columns: their constructors take no item type name, so there is nothing for the list
    // to compare.
    struct Caso {
        const char *nombre;
        Columna_t *columna;
        ubulong tipoDato, tipoItemCelda;
        double minimo, maximo, precision;
        bool editable, receptoresTitulo, calculada, conTipo; // receptoresTitulo: sort on click or the check menu
    };
    // The ranges follow from what each column can show. Pairs go up to their highest value, here
    // 5. Stored values count options: two texts and the undefined one give 0 to 2. Where the
    // number of options is not known beforehand, as with options by item or a coded column without
    // texts, the range is the whole unsigned one. Pictures give their count less one, so a single
    // picture leaves 0 to 0.
    const Caso casos[] = {
        {"Popup", lista_nousar_columnaCreaPopup("P", "Item_t", UL, nullptr, COLUMNA_ULONG, 2, "dos", 2, "cinco", 5,
                                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                0, nullptr, 0, CIERTO),
         COLUMNA_ULONG, LISTA_COL_TIPO_CAJASEL, 0, 5, 1, true, true, false, true},
        {"Popup_u", lista_nousar_columnaCreaPopup_u(L"P", "Item_t", UL, nullptr, COLUMNA_ULONG, 3, L"a", 0, L"b", 1,
                                                    L"c", 3, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                    0, nullptr, 0, FALSO),
         COLUMNA_ULONG, LISTA_COL_TIPO_CAJASEL, 0, 3, 1, false, true, false, true},
        {"PopupArr_TU", lista_nousar_columnaCreaPopupArr_TU(L"P", "Item_t", UL, nullptr, opciones_de_item,
                                                            COLUMNA_ULONG, CIERTO),
         COLUMNA_ULONG, LISTA_COL_TIPO_CAJASEL, 0, 4294967295., 1, true, true, false, true},
        {"PopupNoCorrelativo", lista_nousar_columnaCreaPopupNoCorrelativo("P", "Item_t", UL, dos, valores, CIERTO,
                                                                          "?", CIERTO),
         COLUMNA_ULONG, LISTA_COL_TIPO_CAJASEL, 0, 2, 1, true, true, false, true},
        {"PopupNoCorrelativo_u", lista_nousar_columnaCreaPopupNoCorrelativo_u(L"P", "Item_t", UL, dosU, valores,
                                                                              FALSO, nullptr, CIERTO),
         COLUMNA_ULONG, LISTA_COL_TIPO_CAJASEL, 0, 1, 1, true, true, false, true},
        {"Codificada", lista_nousar_columnaCreaCodificada("C", "Item_t", UL, nullptr, decodifica, codifica, dos2,
                                                          nullptr, CIERTO, FALSO),
         COLUMNA_CODIFICADA, LISTA_COL_TIPO_CAJASEL, 0, 1, 1, true, false, false, true},
        {"Codificada sin textos", lista_nousar_columnaCreaCodificada("C", "Item_t", UL, nullptr, decodifica,
                                                                     codifica, nullptr, nullptr, CIERTO, CIERTO),
         COLUMNA_CODIFICADA, LISTA_COL_TIPO_CAJASEL, 0, 4294967295., 1, true, true, false, true},
        {"GenPopupArr_u", lista_nousar_columnaCreaGenPopupArr_u(L"G", OBJ, nullptr, tres, get_ul, set_ul, nullptr,
                                                                nullptr, nullptr, compara, CIERTO, CIERTO, r),
         COLUMNA_GENERICA_ULONG, LISTA_COL_TIPO_CAJASEL, 0, 2, 1, true, true, false, false},
        {"GenBool", lista_nousar_columnaCreaGenBool("G", OBJ, nullptr, get_b, set_b, nullptr, nullptr, nullptr,
                                                    compara, CIERTO, FALSO, r),
         COLUMNA_GENERICA_BOOL, LISTA_COL_TIPO_CHECK, 0, 1, 1, true, false, false, false},
        {"GenBoolUnicode", lista_nousar_columnaCreaGenBoolUnicode(L"G", OBJ, nullptr, get_b, set_b, nullptr,
                                                                  nullptr, nullptr, compara, FALSO, CIERTO, r),
         COLUMNA_GENERICA_BOOL, LISTA_COL_TIPO_CHECK, 0, 1, 1, false, true, false, false},
        {"GenDouble", lista_nousar_columnaCreaGenDouble("G", OBJ, nullptr, get_d, set_d, nullptr, nullptr, nullptr,
                                                        compara, -5, 5, 0.01, LISTA_COLUMNA_SIN_UNIDADES, CIERTO,
                                                        CIERTO, r),
         COLUMNA_GENERICA_DOUBLE, LISTA_COL_TIPO_TEXTO, -5, 5, 0.01, true, true, false, false},
        {"GenDouble_u", lista_nousar_columnaCreaGenDouble_u(L"G", OBJ, nullptr, get_d, set_d, nullptr, nullptr,
                                                            nullptr, compara, 0, 9, 0.5, LISTA_COLUMNA_SIN_UNIDADES,
                                                            CIERTO, FALSO, r),
         COLUMNA_GENERICA_DOUBLE, LISTA_COL_TIPO_TEXTO, 0, 9, 0.5, true, false, false, false},
        {"GenLong_u", lista_nousar_columnaCreaGenLong_u(L"G", OBJ, nullptr, get_l, set_l, nullptr, nullptr, nullptr,
                                                        compara, -100, 100, CIERTO, FALSO, r),
         COLUMNA_GENERICA_LONG, LISTA_COL_TIPO_TEXTO, -100, 100, 1, true, false, false, false},
        {"GenULong_u", lista_nousar_columnaCreaGenULong_u(L"G", OBJ, nullptr, get_ul, set_ul, valida_ul, nullptr,
                                                          nullptr, compara, 0, 1000, CIERTO, CIERTO, r),
         COLUMNA_GENERICA_ULONG, LISTA_COL_TIPO_TEXTO, 0, 1000, 1, true, true, false, false},
        {"GenTM", lista_nousar_columnaCreaGenTM("G", OBJ, nullptr, get_tm_nada, set_tm, nullptr, nullptr, nullptr,
                                                CIERTO, FALSO, CIERTO, r),
         COLUMNA_GENERICA_TM, LISTA_COL_TIPO_FECHA, 0, 0, 1, true, false, false, false},
        {"GenTM_u", lista_nousar_columnaCreaGenTM_u(L"G", OBJ, nullptr, get_tm_nada, set_tm, nullptr, nullptr,
                                                    nullptr, FALSO, CIERTO, FALSO, r),
         COLUMNA_GENERICA_TM, LISTA_COL_TIPO_FECHA, 0, 0, 1, false, true, false, false},
        {"GenCadena_u", lista_nousar_columnaCreaGenCadena_u(L"G", OBJ, nullptr, get_cadena, set_cadena,
                                                            valida_cadena, nullptr, nullptr, compara, CIERTO,
                                                            CIERTO, r),
         COLUMNA_GENERICA_CADENA, LISTA_COL_TIPO_TEXTO, 0, 0, 1, true, true, false, false},
        {"GenCadena_U", lista_nousar_columnaCreaGenCadena_U(L"G", OBJ, nullptr, get_campo_u, set_campo_u, nullptr,
                                                            nullptr, nullptr, nullptr, CIERTO, FALSO, r),
         COLUMNA_GENERICA_CADENA_UNICODE, LISTA_COL_TIPO_TEXTO, 0, 0, 1, true, false, false, false},
        {"GenericaConDatoExtra_u",
         lista_nousar_columnaCreaGenericaConDatoExtra_u(L"G", offsetof(Item_t, campo), nullptr, get_campo,
                                                        set_campo, nullptr, nullptr, nullptr, nullptr, CIERTO,
                                                        FALSO, r),
         COLUMNA_GENERICA, LISTA_COL_TIPO_TEXTO, 0, 0, 1, true, false, false, false},
        {"GenericaUConDatoExtra_u",
         lista_nousar_columnaCreaGenericaUConDatoExtra_u(L"G", offsetof(Item_t, campo), nullptr, get_campo_u,
                                                         set_campo_u, nullptr, nullptr, nullptr, compara, FALSO,
                                                         CIERTO, r),
         COLUMNA_GENERICA_UNICODE, LISTA_COL_TIPO_TEXTO, 0, 0, 1, false, true, false, false},
        {"GenericaUnicode", lista_nousar_columnaCreaGenericaUnicode(L"G", offsetof(Item_t, campo), destruye_dato,
                                                                    nullptr, get_campo_u_libre, set_campo_u, nullptr,
                                                                    nullptr, nullptr, nullptr, CIERTO, FALSO,
                                                                    &datoU),
         COLUMNA_GENERICA_UNICODE, LISTA_COL_TIPO_TEXTO, 0, 0, 1, true, false, false, false},
        {"Calculada2", lista_nousar_columnaCreaCalculada2("K", "Item_t", COLUMNA_CADENA, calcula, nullptr, nullptr,
                                                          nullptr),
         COLUMNA_CADENA, LISTA_COL_TIPO_TEXTO, 0, 1, 1, false, true, true, true},
        {"Calculada2U", lista_nousar_columnaCreaCalculada2U(L"K", "Item_t", COLUMNA_DOUBLE, nullptr, calcula_extra,
                                                            nullptr, "int"),
         COLUMNA_DOUBLE, LISTA_COL_TIPO_TEXTO, 0, 1, 1, false, true, true, true},
        {"CalculadaNum2", lista_nousar_columnaCreaCalculadaNum2("K", "Item_t", COLUMNA_DOUBLE, -1, 99, 0.1,
                                                                LISTA_COLUMNA_SIN_UNIDADES, CIERTO, nullptr,
                                                                calcula_extra, &extra, "int"),
         COLUMNA_DOUBLE, LISTA_COL_TIPO_TEXTO, -1, 99, 0.1, false, true, true, true},
        {"CalculadaNum2_U", lista_nousar_columnaCreaCalculadaNum2_U(L"K", "Item_t", COLUMNA_DOUBLE, 0, 10, 0.25,
                                                                    LISTA_COLUMNA_SIN_UNIDADES, FALSO, nullptr,
                                                                    calcula_extra, &extra, "int"),
         COLUMNA_DOUBLE, LISTA_COL_TIPO_TEXTO, 0, 10, 0.25, false, true, true, true},
        {"CalculadaLong2", lista_nousar_columnaCreaCalculadaLong2("K", "Item_t", -3, 3, calcula_nada, nullptr, nullptr,
                                                                  nullptr),
         COLUMNA_LONG, LISTA_COL_TIPO_TEXTO, -3, 3, 1, false, true, true, true},
        {"CalculadaLong2U", lista_nousar_columnaCreaCalculadaLong2U(L"K", "Item_t", -4, 4, calcula_nada, nullptr,
                                                                    nullptr, nullptr),
         COLUMNA_LONG, LISTA_COL_TIPO_TEXTO, -4, 4, 1, false, true, true, true},
        {"CalculadaULong2", lista_nousar_columnaCreaCalculadaULong2("K", "Item_t", 1, 7, calcula_nada, nullptr,
                                                                    nullptr, nullptr),
         COLUMNA_ULONG, LISTA_COL_TIPO_TEXTO, 1, 7, 1, false, true, true, true},
        {"CalculadaULong2U", lista_nousar_columnaCreaCalculadaULong2U(L"K", "Item_t", 0, 4294967295u, calcula_nada,
                                                                      nullptr, nullptr, nullptr),
         COLUMNA_ULONG, LISTA_COL_TIPO_TEXTO, 0, 4294967295., 1, false, true, true, true},
        {"CalculadaCheckBox2", lista_nousar_columnaCreaCalculadaCheckBox2("K", "Item_t", calcula_check, nullptr,
                                                                          nullptr),
         COLUMNA_BOOL, LISTA_COL_TIPO_CHECK, 0, 1, 1, false, true, true, true},
        {"CalculadaCheckBox2_U", lista_nosuar_columnaCreaCalculadaCheckBox2_U(L"K", "Item_t", calcula_check,
                                                                              &extra, "int"),
         COLUMNA_BOOL, LISTA_COL_TIPO_CHECK, 0, 1, 1, false, true, true, true},
        {"CalculadaIconoBool2_U", lista_nousar_columnaCreaCalculadaIconoBool2_U(L"K", "Item_t", calcula_check,
                                                                                nullptr, nullptr, &img2),
         COLUMNA_BOOL, LISTA_COL_TIPO_ICONO, 0, 1, 1, false, true, true, true},
        {"Icono2", lista_nousar_columnaCreaIcono2("I", COLUMNA_USHORT, "Item_t", UL, nullptr, &img4, CIERTO, CIERTO),
         COLUMNA_USHORT, LISTA_COL_TIPO_ICONO, 0, 3, 1, true, true, false, true},
        {"Icono_u", lista_nousar_columnaCreaIcono_u(L"I", COLUMNA_BOOL, "Item_t", UL, nullptr, &img1, FALSO, FALSO),
         COLUMNA_BOOL, LISTA_COL_TIPO_ICONO, 0, 0, 1, false, true, false, true},
        {"IconoCalculado_u", lista_nousar_columnaCreaIconoCalculado_u(L"I", "Item_t", &img3, &indice),
         COLUMNA_ULONG, LISTA_COL_TIPO_ICONO, 0, 2, 1, false, false, true, true},
        {"Boton", lista_nousar_columnaCreaBoton("B", "Pulsar", nullptr, rcpaccion_creaConDato(accion_nada, nullptr),
                                                "Item_t"),
         COLUMNA_CADENA, LISTA_COL_TIPO_BOTON, 0, 1, 1, false, true, true, true},
        {"Boton_u", lista_nousar_columnaCreaBoton_u(L"B", nullptr, nullptr,
                                                    rcpaccion_creaConDato(accion_nada, nullptr), "Item_t"),
         COLUMNA_CADENA, LISTA_COL_TIPO_BOTON, 0, 1, 1, false, true, true, true},
        {"CeldaRibbon", lista_nousar_columnaCreaCeldaRibbon(L"R", "Item_t", &rellena, &otro),
         COLUMNA_CADENA_UNICODE, LISTA_COL_TIPO_CELDA_RIBBON, 0, 1, 1, false, false, true, true},
    };
    // Texts and values were passed by plain pointer, so the test still owns them. Releasing them
    // this early also proves that no column points into them when the cells are drawn later.
    arr_DestruyeCadenaU(&tres);
    arr_DestruyeCadena(&dos);
    arr_DestruyeULong(&valores);
    arr_DestruyeCadena(&dos2);
    arr_DestruyeCadenaU(&dosU);
    // Everything handed over by address was taken.
    EXPECT_EQ(img4, nullptr);
    EXPECT_EQ(img2, nullptr);
    EXPECT_EQ(img3, nullptr);
    EXPECT_EQ(img1, nullptr);
    EXPECT_EQ(indice, nullptr);
    EXPECT_EQ(rellena, nullptr);
    EXPECT_EQ(otro, nullptr);
    EXPECT_EQ(datoU, nullptr);

    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Columna_t *c = caso.columna;
        EXPECT_EQ(c->tipoDato, caso.tipoDato);
        EXPECT_EQ(c->tipoItemCelda, caso.tipoItemCelda);
        EXPECT_DOUBLE_EQ(c->rangoMinimo, caso.minimo);
        EXPECT_DOUBLE_EQ(c->rangoMaximo, caso.maximo);
        EXPECT_DOUBLE_EQ(c->precision, caso.precision);
        EXPECT_EQ(c->esEditable == CIERTO, caso.editable);
        EXPECT_EQ(listarcp_hayReceptores2(c->receptoresTitulo) == CIERTO, caso.receptoresTitulo);
        // Icons over a field have an offset, while calculated icons, buttons and ribbon cells have
        // none and must be recognised as calculated.
        EXPECT_EQ(c->offset == SIN, caso.calculada);
        EXPECT_EQ(c->tipoDatos != nullptr, caso.conTipo);
        EXPECT_EQ(c->esVisible, CIERTO);
        EXPECT_EQ(c->unidades, LISTA_COLUMNA_SIN_UNIDADES);
    }
    // Finds a column by the name of its case. A misspelt name is reported as a failure and the
    // first column is returned, so that the checks after it do not follow a null pointer.
    auto columna = [&casos](const std::string &nombre) {
        for (const Caso &caso : casos)
            if (nombre == caso.nombre)
                return caso.columna;
        ADD_FAILURE() << nombre;
        return casos[0].columna;
    };
    // The shown kind of the drop-downs is text; ribbon cells are generic.
    EXPECT_EQ(lista_getTipoMostradoExt(columna("Codificada")), static_cast<ubulong>(COLUMNA_CADENA));
    EXPECT_EQ(lista_getTipoMostradoExt(columna("CeldaRibbon")), static_cast<ubulong>(COLUMNA_GENERICA));
    EXPECT_STREQ(columna("Boton")->textoBoton, L"Pulsar");
    // A button without a text keeps null, not an empty string, so the two can be told apart.
    EXPECT_EQ(columna("Boton_u")->textoBoton, nullptr);
    // The action given to the constructor ends up among the listeners of the column's cells; the
    // title's listeners are a separate list.
    EXPECT_EQ(listarcp_hayReceptores2(columna("Boton")->receptoresColumna), CIERTO);
    EXPECT_EQ(arr_NumElemsPuntero(columna("Icono2")->imagenes), 4u);
    EXPECT_NE(columna("IconoCalculado_u")->dameIndiceIcono, nullptr);
    EXPECT_NE(columna("CeldaRibbon")->callbackCeldaRibbon, nullptr);

    // The list owns them all from here on; the generic text datum it took is
    // released once, with its column.
    for (const Caso &caso : casos)
        lista_columnaAnade(lista_, caso.columna);
    // Adding a column must not release its datum. Only one column in the table was given a
    // destroyer, so when the list goes the count must rise to exactly 1: 0 would be a leak and 2 a
    // double release.
    EXPECT_EQ(g_destruidos, 0);
    comp_destruye(&comp_);
    EXPECT_EQ(g_destruidos, 1);
}

TEST_F(ColumnaTiposTest, DropDownCellsShowTheOptionOfTheirStoredValue)
{
    // ul of the three items: 20, 25, 4294967295; codigo: 0, 20, 30.
    ArrCadena *t8 = textos_8({"diez", "veinte", "treinta"});
    ArrCadenaU *tU = textos_u({L"diez", L"veinte", L"treinta"});
    ArrULong *valores = valores_ul({10, 20, 30});
    ArrCadena *codigos = textos_8({"c0", "c1", "c2", "c3"});
    // The two fields give each case the stored values it needs: ul for drop-downs over stored
    // values, codigo where the value is an index or a code.
    const uint64_t UL = offsetof(Item_t, ul), COD = offsetof(Item_t, codigo);

    struct Caso {
        const char *nombre;
        Columna_t *columna;
        std::vector<std::wstring> textos;
    };
    crea_lista();
    // A stored value without an option is treated in three ways. With an undefined option, 25 and
    // the greatest number both show "?". Without one they fall back to the first text, "diez". A
    // drop-down by item shows nothing: code 30 is past its last option, 20. The coded column turns
    // 0, 20 and 30 into the indexes 0, 2 and 3.
    const Caso casos[] = {
        // Values 0, 20 and 30 give options 0..30 with texts there only.
        {"pares", lista_nousar_columnaCreaPopup("P", "Item_t", COD, nullptr, COLUMNA_ULONG, 2, "dos", 20, "cinco", 30,
                                                "nada", 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                0, nullptr, 0, CIERTO),
         {L"nada", L"dos", L"cinco"}},
        {"no correlativo con indefinido",
         lista_nousar_columnaCreaPopupNoCorrelativo("P", "Item_t", UL, t8, valores, CIERTO, "?", CIERTO),
         {L"veinte", L"?", L"?"}},
        {"no correlativo sin indefinido",
         lista_nousar_columnaCreaPopupNoCorrelativo_u(L"P", "Item_t", UL, tU, valores, FALSO, nullptr, CIERTO),
         {L"veinte", L"diez", L"diez"}},
        // decodifica: code / 10 is the option index.
        {"codificada", lista_nousar_columnaCreaCodificada("C", "Item_t", COD, nullptr, decodifica, codifica, codigos,
                                                          nullptr, CIERTO, FALSO),
         {L"c0", L"c2", L"c3"}},
        {"codificada sin textos", lista_nousar_columnaCreaCodificada("C", "Item_t", COD, nullptr, decodifica,
                                                                     codifica, nullptr, nullptr, CIERTO, FALSO),
         {L"", L"", L""}},
        // Options by item; the code 30 lies beyond them.
        {"opciones por item", lista_nousar_columnaCreaPopupArr_TU(L"P", "Item_t", COD, nullptr, opciones_de_item,
                                                                  COLUMNA_ULONG, CIERTO),
         {L"i0-op0", L"i20-op20", L""}},
    };
    // From here on the columns live on their own copies. The cells are made in the loop below,
    // after these arrays are gone.
    arr_DestruyeCadena(&t8);
    arr_DestruyeCadenaU(&tU);
    arr_DestruyeULong(&valores);
    arr_DestruyeCadena(&codigos);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(textos_columna(anade(caso.columna)), caso.textos);
    }
    // The pairs' options: six, offered only where a text stands.
    const Columna_t *pares = casos[0].columna;
    // The index of an option is its value, so the array runs from 0 to the highest value, 30, and
    // has 31 entries. The values between the given ones, such as 3, have a null text and are not
    // offered.
    ASSERT_EQ(arr_NumElemsCadenaU(pares->opciones), 31u);
    EXPECT_EQ(arr_GetCadenaU(pares->opciones, 3), nullptr);
    EXPECT_EQ(arr_GetBool(pares->opcionesActivas, 20), CIERTO);
    EXPECT_EQ(arr_GetBool(pares->opcionesActivas, 21), FALSO);
    // The undefined option comes first and stores ULONG_MAX.
    const Columna_t *indefinido = casos[1].columna;
    // The undefined text is put in front of the three given ones, which moves every other option
    // up by one: "diez" is option 1, not 0. The table of stored values moves with it.
    ASSERT_EQ(arr_NumElemsCadenaU(indefinido->opciones), 4u);
    EXPECT_STREQ(arr_GetCadenaU(indefinido->opciones, 0), L"?");
    EXPECT_EQ(arr_GetULong(indefinido->correspondencia_id_a_ind_popup_no_correlativo, 0), UB_ULONG_MAX);
    EXPECT_EQ(indefinido->conValorIndefinido, CIERTO);
    // A coded column is a drop-down, left-aligned.
    EXPECT_EQ(lista_getAlinecionColumna(casos[3].columna), static_cast<ubulong>(LISTA_ALINEACION_IZQUIERDA));
}

// Takes ownership and releases the array, so the caller must not use its pointer afterwards. Null
// entries become "<NULL>" and empty texts stay empty, since the two mean different things among
// options.
std::vector<std::wstring> textos_de_arr(ArrCadenaU *arr)
{
    std::vector<std::wstring> v;
    for (ubulong i = 0; i < arr_NumElemsCadenaU(arr); i++) {
        const wchar_t *t = arr_GetCadenaU(arr, i);
        v.push_back(t != nullptr ? t : L"<NULL>");
    }
    arr_DestruyeCadenaU(&arr);
    return v;
}

// Only reads: the array belongs to the column. A null array gives an empty vector, the form in
// which the tests write "no booleans, all options offered".
std::vector<UBBOOL> booleanos(const ArrBool *arr)
{
    std::vector<UBBOOL> v;
    for (ubulong i = 0; arr != nullptr && i < arr_NumElemsBool(arr); i++)
        v.push_back(arr_GetBool(arr, i));
    return v;
}

ArrBool *booleanos_de(std::initializer_list<UBBOOL> valores)
{
    ArrBool *arr = arr_CreaBool(0);
    for (UBBOOL b : valores)
        arr_AppendBool(arr, b);
    return arr;
}

// The visibility callback: a new array each call, alternating which of
// three options are offered; it counts its calls and the list it was given.
struct Visibilidad {
    // llamadas also drives the answer: da_visibilidad looks at it to choose which options to
    // offer. lista is the last list the callback was handed, kept to be compared with the real
    // one.
    int llamadas = 0;
    void *lista = nullptr;
};
// SetUp does not reset it, so a test that counts calls has to do so at its start.
Visibilidad g_visibilidad;

void *da_visibilidad(void *, void *lista)
{
    g_visibilidad.llamadas++;
    g_visibilidad.lista = lista;
    // Calls 1 and 3 give {CIERTO, FALSO, CIERTO} and call 2 gives {CIERTO, CIERTO, FALSO}. The
    // change shows whether the column really asked again or reused the earlier answer. The array
    // is new each time and is left to the receiver.
    bool par = g_visibilidad.llamadas % 2 == 0;
    return booleanos_de({CIERTO, par ? CIERTO : FALSO, par ? FALSO : CIERTO});
}

UBBOOL solo_fila_1(Lista_t *, ubulong fila, void *dato)
{
    // The function must be registered with the address of g_visibilidad as its datum; any other
    // datum fails the test from inside the call.
    EXPECT_EQ(dato, &g_visibilidad);
    return fila == 1 ? CIERTO : FALSO;
}

TEST_F(ColumnaTiposTest, ADropDownsOptionsAreReplacedWithOrWithoutValuesAndBooleans)
{
    // ul of the three items: 20, 25, 4294967295.
    ArrCadenaU *tU = textos_u({L"diez", L"veinte", L"treinta"});
    ArrULong *valores = valores_ul({10, 20, 30});
    Columna_t *columna = lista_nousar_columnaCreaPopupNoCorrelativo_u(L"P", "Item_t", offsetof(Item_t, ul), tU,
                                                                      valores, FALSO, nullptr, CIERTO);
    arr_DestruyeCadenaU(&tU);
    arr_DestruyeULong(&valores);
    ubulong n = anade(columna);
    // 20 is a stored value and shows "veinte"; 25 and the greatest number are not, and with no
    // undefined option they show the first text.
    EXPECT_EQ(textos_columna(n), (std::vector<std::wstring>{L"veinte", L"diez", L"diez"}));

    // The cases run one after another on the same column, so each also checks that nothing remains
    // of the options, values or booleans of the case before it.
    struct Caso {
        const char *nombre;
        std::vector<const wchar_t *> opciones;
        std::vector<ubulong> valores;  // empty: none given
        std::vector<UBBOOL> activas;   // empty: none given
        std::vector<std::wstring> textos; // shown once the rows are made again
        const wchar_t *elegida;
        ubulong guardado; // what the chosen text stores
    };
    const Caso casos[] = {
        // Without values the stored value is the option index: 20 and 25 have
        // no option; ULONG_MAX shows none.
        {"texts only", {L"a", L"b", L"c"}, {}, {}, {L"", L"", L""}, L"c", 2},
        {"texts, values and booleans", {L"x", L"y"}, {25, 20}, {CIERTO, FALSO}, {L"y", L"x", L"x"}, L"y", 20},
        {"texts and values", {L"p", L"q", L"r"}, {4294967295u, 20, 25}, {}, {L"q", L"r", L"p"}, L"r", 25},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ArrCadenaU *opciones = arr_CreaCadenaU(0);
        for (const wchar_t *t : caso.opciones)
            arr_AppendCadenaU(opciones, t);
        // Null tells the column that no values were given. The vector is empty in that case, but
        // an empty array would not mean the same: the count would have to match the options.
        ArrULong *vals = nullptr;
        if (!caso.valores.empty()) {
            vals = arr_CreaULong(0);
            for (ubulong v : caso.valores)
                arr_AppendULong(vals, v);
        }
        ArrBool *activas = nullptr;
        if (!caso.activas.empty()) {
            activas = arr_CreaBool(0);
            for (UBBOOL b : caso.activas)
                arr_AppendBool(activas, b);
        }
        // Replaces the three things together. After "x" and "y" with the values 25 and 20, the
        // item with 20 shows "y", the one with 25 shows "x", and the greatest number falls back to
        // the first, "x".
        lista_columnaPopupCambiaOpciones(columna, opciones, vals, activas);
        // The column keeps copies.
        arr_DestruyeCadenaU(&opciones);
        if (vals != nullptr)
            arr_DestruyeULong(&vals);
        if (activas != nullptr)
            arr_DestruyeBool(&activas);
        // The column was made with three options, so the range is 0 to 2. It does not follow the
        // new options, not even when only two are given.
        EXPECT_EQ(columna->rangoMinimo, 0.);
        EXPECT_EQ(columna->rangoMaximo, 2.); // the range stays
        // The cells keep their texts until the rows are made again, so the new options would not
        // be seen without this call.
        lista_actualizarLista(lista_);
        EXPECT_EQ(textos_columna(n), caso.textos);
        const ArrBool *ofrecidas = nullptr;
        std::vector<std::wstring> esperadas(caso.opciones.begin(), caso.opciones.end());
        // The returned array belongs to the caller, and textos_de_arr releases it. The booleans
        // that come back through the last argument belong to the column and must not be released.
        EXPECT_EQ(textos_de_arr(lista_getOpcionesPopUp(lista_, 0, n, &ofrecidas)), esperadas);
        EXPECT_EQ(booleanos(ofrecidas), caso.activas);
        // Choosing a text writes its stored value into the item, not its position: "r" is option 2
        // and stores 25. Without values the position itself is stored, so "c" gives 2.
        lista_setTexto(lista_, 0, n, caso.elegida, CIERTO);
        EXPECT_EQ(texto_de(lista_dame_texto_celda(lista_, 0, n)), caso.elegida);
        ubulong guardado = items_[0].ul; // a packed field: read into a local
        EXPECT_EQ(guardado, caso.guardado);
        // Row 0 goes back to 20, the value the expected texts of the next case start from.
        items_[0].ul = 20;
    }

    // Which options are offered, set alone: a copy of its own.
    ArrBool *activas = booleanos_de({FALSO, CIERTO, CIERTO});
    // The column now has the three options of the last case, so three booleans are needed. The
    // array can be released at once because the column copies it.
    lista_columnaPopupSetVisibilidad(columna, activas);
    arr_DestruyeBool(&activas);
    const ArrBool *ofrecidas = nullptr;
    ArrCadenaU *opciones = lista_getOpcionesPopUp(lista_, 2, n, &ofrecidas);
    arr_DestruyeCadenaU(&opciones);
    EXPECT_EQ(booleanos(ofrecidas), (std::vector<UBBOOL>{FALSO, CIERTO, CIERTO}));
}

TEST_F(ColumnaTiposTest, TheOptionsOfACellComeFromTheColumnTheItemOrTheVisibilityCallback)
{
    // The expected answers depend on whether the call is odd or even, so the count has to start at
    // 0.
    g_visibilidad = Visibilidad();
    // The middle text is empty on purpose: it is kept among the column's options but must not
    // appear in the native drop-down.
    ArrCadenaU *tU = textos_u({L"uno", L"", L"tres"});
    ubulong fijas = anade(lista_nousar_columnaCreaPopupArr_u(L"F", "Item_t", offsetof(Item_t, ul), nullptr,
                                                             COLUMNA_ULONG, tU, CIERTO));
    arr_DestruyeCadenaU(&tU);
    ubulong porItem = anade(lista_nousar_columnaCreaPopupArr_TU(L"I", "Item_t", offsetof(Item_t, codigo), nullptr,
                                                                opciones_de_item, COLUMNA_ULONG, CIERTO));
    Columna_t *columna = lista_getColumna(lista_, fijas);

    // Fixed options, empty ones kept; no booleans: all offered.
    static const ArrBool *const NO_DADAS = reinterpret_cast<const ArrBool *>(&g_visibilidad);
    // Starts from a pointer that is neither null nor ever followed. If the query left the variable
    // untouched, the comparison with null below would fail.
    const ArrBool *ofrecidas = NO_DADAS;
    EXPECT_EQ(textos_de_arr(lista_getOpcionesPopUp(lista_, 1, fijas, &ofrecidas)),
              (std::vector<std::wstring>{L"uno", L"", L"tres"}));
    EXPECT_EQ(ofrecidas, nullptr);
    // The item's options, for the row asked.
    std::vector<std::wstring> deItem = textos_de_arr(lista_getOpcionesPopUp(lista_, 1, porItem, nullptr));
    ASSERT_EQ(deItem.size(), 21u);
    EXPECT_EQ(deItem[3], L"i20-op3");

    // The callback gives the booleans each time they are asked for, with the
    // list as its datum; a query without them does not call it.
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(da_visibilidad), nullptr);
    // The column takes the callback and clears the variable, so the test has nothing left to
    // release.
    lista_columnaPopupSetFuncionVisibilidadPorFila(columna, &cb);
    EXPECT_EQ(cb, nullptr);
    EXPECT_EQ(columna->dameVisibilidad != nullptr, true);
    const std::vector<UBBOOL> esperadas[2] = {{CIERTO, FALSO, CIERTO}, {CIERTO, CIERTO, FALSO}};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        ArrCadenaU *opciones = lista_getOpcionesPopUp(lista_, 0, fijas, &ofrecidas);
        arr_DestruyeCadenaU(&opciones);
        EXPECT_EQ(booleanos(ofrecidas), esperadas[i]);
        // The answer is stored in the column in place of the previous one. The pointer received in
        // the call before is therefore out of date after each new query.
        EXPECT_EQ(booleanos(columna->opcionesActivas), esperadas[i]);
    }
    // Passing null for the booleans must not run the callback, so the count stays at the 2 calls
    // of the loop.
    ArrCadenaU *opciones = lista_getOpcionesPopUp(lista_, 0, fijas, nullptr);
    arr_DestruyeCadenaU(&opciones);
    EXPECT_EQ(g_visibilidad.llamadas, 2);
    EXPECT_EQ(g_visibilidad.lista, static_cast<void *>(lista_));

    // The native drop-down shows the offered options that have a text.
    ArrCadenaU *mostradas = headless_lista_abre_desplegable(lista_, 2, fijas);
    // Third call: {C, F, C}; the empty second option is not shown either way.
    EXPECT_EQ(textos_de_arr(mostradas), (std::vector<std::wstring>{L"uno", L"tres"}));
    // The entry holds the row, 2, then the column, 0, and then the texts shown.
    EXPECT_STREQ(headless_diario_ultima("abreDesplegable"), "2, 0, \"uno\", \"tres\"");

    // Which rows offer the drop-down.
    lista_nousar_setOpcionVisibilidadSobreColumnaPopUp(columna, solo_fila_1, &g_visibilidad);
    // Where the function answers FALSO the cell has no control and cannot be edited either. Both
    // queries must agree, or a row could be edited without showing its drop-down.
    for (ubulong fila = 0; fila < 3; fila++) {
        SCOPED_TRACE(fila);
        EXPECT_EQ(lista_getPonerControlItem(lista_, fila, fijas), fila == 1 ? CIERTO : FALSO);
        EXPECT_EQ(lista_celdaEsEditable(lista_, fila, fijas), fila == 1 ? CIERTO : FALSO);
    }
    // A null function takes the restriction away, and row 0, refused a moment ago, has its control
    // again.
    lista_nousar_setOpcionVisibilidadSobreColumnaPopUp(columna, nullptr, nullptr);
    EXPECT_EQ(lista_getPonerControlItem(lista_, 0, fijas), CIERTO);

    // Options by item on a list without rows: none.
    arr_RedimensionaPuntero(datos_, 0);
    // The new list is built over the array just emptied. The old one is destroyed here with its
    // columns, so columna, fijas and porItem must not be used below. With no item to ask, the
    // answer is an empty array and not a null one.
    crea_lista();
    ubulong vacia = anade(lista_nousar_columnaCreaPopupArr_TU(L"I", "Item_t", offsetof(Item_t, codigo), nullptr,
                                                              opciones_de_item, COLUMNA_ULONG, CIERTO));
    EXPECT_TRUE(textos_de_arr(lista_getOpcionesPopUp(lista_, 0, vacia, nullptr)).empty());
}

TEST_F(ColumnaTiposTest, OptionChangesOnWrongColumnsOrCountsAreRefused)
{
    ArrCadenaU *tres = textos_u({L"a", L"b", L"c"});
    ubulong n = anade(lista_nousar_columnaCreaPopupArr_u(L"F", "Item_t", offsetof(Item_t, ul), nullptr,
                                                         COLUMNA_ULONG, tres, CIERTO));
    // A plain numeric column, the wrong target for the calls that need a drop-down.
    ubulong simple = anade(lista_nousar_columnaCreaULong("U", "Item_t", offsetof(Item_t, ul), nullptr, CIERTO, 0,
                                                         4000000000u, 1, FALSO, FALSO));
    Columna_t *popup = lista_getColumna(lista_, n);
    Columna_t *otra = lista_getColumna(lista_, simple);
    ArrULong *dos = valores_ul({1, 2});
    ArrBool *dosB = booleanos_de({CIERTO, FALSO});
    // The callback is passed by address to a call that is refused. It must remain the caller's
    // then, because it is used again after the loop.
    callback_t *cb = callback_nousar_crea(reinterpret_cast<void (*)(void)>(da_visibilidad), nullptr);
    callback_t *ninguno = nullptr;
    const char *NO_POPUP = "columna->tipoItemCelda == LISTA_COL_TIPO_CAJASEL";
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *fallo;
    };
    // The calls are wrapped in functions so that each one runs inside the macro that expects the
    // error, and not while the table is built. The arrays are captured by reference and must stay
    // alive until the loop ends.
    const Caso casos[] = {
        {"options of a plain column", [&] { lista_columnaPopupCambiaOpciones(otra, tres, nullptr, nullptr); },
         NO_POPUP},
        {"booleans of a plain column", [&] { lista_columnaPopupSetVisibilidad(otra, dosB); }, NO_POPUP},
        {"callback of a plain column", [&] { lista_columnaPopupSetFuncionVisibilidadPorFila(otra, &cb); }, NO_POPUP},
        {"rows of a plain column",
         [&] { lista_nousar_setOpcionVisibilidadSobreColumnaPopUp(otra, solo_fila_1, nullptr); }, NO_POPUP},
        {"options of a plain cell",
         [&] { ArrCadenaU *o = lista_getOpcionesPopUp(lista_, 0, simple, nullptr); arr_DestruyeCadenaU(&o); },
         NO_POPUP},
        {"fewer values than options", [&] { lista_columnaPopupCambiaOpciones(popup, tres, dos, nullptr); },
         "arr_NumElemsCADENA_u(opciones)==arr_NumElemsULong(valores)"},
        {"fewer booleans than options", [&] { lista_columnaPopupCambiaOpciones(popup, tres, nullptr, dosB); },
         "arr_NumElemsCADENA_u(opciones)==arr_NumElemsBOOL(opcionesActivas)"},
        {"fewer booleans than the column's options", [&] { lista_columnaPopupSetVisibilidad(popup, dosB); },
         "arr_NumElemsCADENA_u(columna->opciones)==arr_NumElemsBOOL(opcionesActivas)"},
        {"no callback", [&] { lista_columnaPopupSetFuncionVisibilidadPorFila(popup, &ninguno); },
         "(dameVisibilidad) != NULL"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_ERROR_INTERNO(caso.llamada(), caso.fallo);
    }
    // A refused change leaves the options as they were.
    EXPECT_EQ(textos_de_arr(lista_getOpcionesPopUp(lista_, 0, n, nullptr)),
              (std::vector<std::wstring>{L"a", L"b", L"c"}));
    // This time the target is a drop-down without a callback, so cb is accepted and passes to the
    // column.
    lista_columnaPopupSetFuncionVisibilidadPorFila(popup, &cb);
    callback_t *segundo = callback_nousar_crea(reinterpret_cast<void (*)(void)>(da_visibilidad), nullptr);
    // A column takes a visibility callback once; a second is refused and not put in place of the
    // first. It stays with the caller, hence the release just below.
    EXPECT_ERROR_INTERNO(lista_columnaPopupSetFuncionVisibilidadPorFila(popup, &segundo),
                         "columna->dameVisibilidad == NULL");
    callback_nousar_destruye(&segundo);
    arr_DestruyeCadenaU(&tres);
    arr_DestruyeULong(&dos);
    arr_DestruyeBool(&dosB);
}

TEST_F(ColumnaTiposTest, GenericCellsAreReadAndWrittenThroughTheHostsCallbacks)
{
    crea_lista();
    const uint64_t OBJ = offsetof(Item_t, objeto), CAMPO = offsetof(Item_t, campo);
    // Each column gets its own record, so the pointers and texts it hands over are not mixed with
    // those of the others.
    Registro campo, cadena;
    ubulong nCampo = anade(lista_nousar_columnaCreaGenericaConDatoExtra_u(L"F", CAMPO, nullptr, get_campo, set_campo,
                                                                          nullptr, nullptr, nullptr, nullptr, CIERTO,
                                                                          FALSO, &campo));
    ubulong nCadena = anade(lista_nousar_columnaCreaGenCadena_u(L"C", OBJ, nullptr, get_cadena, set_cadena,
                                                                valida_cadena, nullptr, nullptr, compara, CIERTO,
                                                                FALSO, &cadena));
    ubulong nUL = anade(lista_nousar_columnaCreaGenULong_u(L"U", OBJ, nullptr, get_ul, set_ul, valida_ul, nullptr,
                                                           nullptr, compara, 0, 1000, CIERTO, FALSO, &registro_));
    // This column and the next two have no datum: their getters and setters ignore it, so null is
    // passed through to them unharmed.
    ubulong nD = anade(lista_nousar_columnaCreaGenDouble_u(L"D", OBJ, nullptr, get_d, set_d, nullptr, nullptr,
                                                           nullptr, compara, -9, 9, 0.01, LISTA_COLUMNA_SIN_UNIDADES,
                                                           CIERTO, FALSO, nullptr));
    ubulong nL = anade(lista_nousar_columnaCreaGenLong_u(L"L", OBJ, nullptr, get_l, set_l, nullptr, nullptr, nullptr,
                                                         compara, -99, 0, CIERTO, FALSO, nullptr));
    ubulong nB = anade(lista_nousar_columnaCreaGenBoolUnicode(L"B", OBJ, nullptr, get_b, set_b, nullptr, nullptr,
                                                              nullptr, compara, CIERTO, FALSO, nullptr));
    ubulong nTM = anade(lista_nousar_columnaCreaGenTM_u(L"T", OBJ, nullptr, get_tm_nada, set_tm, nullptr, nullptr,
                                                        nullptr, CIERTO, FALSO, CIERTO, nullptr));

    // COLUMNA_GENERICA hands the field's own address, the other kinds the
    // pointer stored in the field.
    ASSERT_EQ(campo.valores.size(), 3u);
    for (int i = 0; i < 3; i++) {
        // The two kinds differ in what the host receives. For COLUMNA_GENERICA it is the address
        // of campo inside the item; for the text kind the field is read first and its content, the
        // pointer to the object, is passed. A host function written for one must not be used with
        // the other.
        EXPECT_EQ(campo.valores[i], reinterpret_cast<char *>(&items_[i]) + CAMPO) << i;
        EXPECT_EQ(cadena.valores[i], &objetos_[i]) << i;
    }
    // n is 0, 7 and 14 in the three objects, shown as it is by one column and negated by another.
    // The double column has precision 0.01, so 1.5 shows two decimals. A bool cell has the text
    // "0" or "1".
    struct Caso {
        ubulong nColumna;
        std::vector<std::wstring> textos;
    } casos[] = {
        {nCampo, {L"uno", L"dos", L"tres"}}, {nCadena, {L"uno", L"dos", L"tres"}}, {nUL, {L"0", L"7", L"14"}},
        {nD, {L"0.00", L"1.50", L"3.00"}},   {nL, {L"0", L"-7", L"-14"}},         {nB, {L"0", L"1", L"0"}},
        {nTM, {L"", L"", L""}}, // a date getter giving none shows an empty cell
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(textos_columna(caso.nColumna), caso.textos) << caso.nColumna;

    // Storing goes through the setters; a text setter that normalises shows
    // what it kept, a refused text leaves the host's value shown.
    ubulong vCadena = lista_getIndiceColumnaVisible(lista_, nCadena);
    // The functions that store take the visible position, while those that read by "Ext" take the
    // column index. Both are the same here, as no column is hidden, but the conversion is made all
    // the same.
    lista_celdaSetCadena(lista_, 1, vCadena, "nuevo");
    EXPECT_STREQ(objetos_[1].texto, "NUEVO");
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 1, nCadena)), L"NUEVO");
    // The text has 15 characters and the check accepts fewer than 10. The setter is not called:
    // guardados below still holds "nuevo" alone, and the cell goes on showing what the host kept.
    lista_celdaSetCadenaU(lista_, 1, vCadena, L"demasiado largo");
    EXPECT_STREQ(objetos_[1].texto, "NUEVO");
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 1, nCadena)), L"NUEVO");
    EXPECT_EQ(cadena.guardados, (std::vector<std::string>{"nuevo"}));

    lista_celdaSetCadenaU(lista_, 2, lista_getIndiceColumnaVisible(lista_, nCampo), L"campo");
    EXPECT_EQ(std::string(items_[2].campo), "campo");

    ubulong vUL = lista_getIndiceColumnaVisible(lista_, nUL);
    lista_celdaSetULong(lista_, 2, vUL, 500);
    EXPECT_EQ(objetos_[2].n, 500u);
    // From here valida_ul refuses any number. 600 lies within the column's range, so it is the
    // host's check that stops it, and n remains 500.
    registro_.rechazar = true;
    lista_celdaSetULong(lista_, 2, vUL, 600);
    EXPECT_EQ(objetos_[2].n, 500u);
    EXPECT_EQ(registro_.guardados, (std::vector<std::string>{"500"}));

    lista_celdaSetDouble(lista_, 0, lista_getIndiceColumnaVisible(lista_, nD), -2.25);
    EXPECT_DOUBLE_EQ(objetos_[0].d, -2.25);
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 0, nD)), L"-2.25");
    // The setter negates the number, so -42 is kept as 42 in the unsigned field.
    lista_celdaSetLong(lista_, 0, lista_getIndiceColumnaVisible(lista_, nL), -42);
    EXPECT_EQ(objetos_[0].n, 42u);
    lista_celdaSetBool(lista_, 0, lista_getIndiceColumnaVisible(lista_, nB), CIERTO);
    EXPECT_EQ(objetos_[0].b, CIERTO);
    EXPECT_EQ(lista_getValorExtBool(lista_, 0, nB), CIERTO);
}

TEST_F(ColumnaTiposTest, CalculatedCellsAreFilledByTheHostWithTheVisiblePosition)
{
    crea_lista();
    // An ordinary column in first place, so that the calculated one starts at visible position 1.
    // Hiding it later moves that position without changing the column's index.
    ubulong nOculta = anade(lista_nousar_columnaCrea("O", "Item_t", offsetof(Item_t, ul), nullptr, COLUMNA_ULONG,
                                                     CIERTO, FALSO));
    int extra = 0;
    ubulong nTexto = anade(lista_nousar_columnaCreaCalculada2U(L"K", "Item_t", COLUMNA_CADENA, calcula, nullptr,
                                                               nullptr, nullptr));
    ubulong nNum = anade(lista_nousar_columnaCreaCalculadaNum2("N", "Item_t", COLUMNA_DOUBLE, 0, 99, 0.1,
                                                               LISTA_COLUMNA_SIN_UNIDADES, FALSO, nullptr,
                                                               calcula_extra, &extra, "int"));
    ubulong nCheck = anade(lista_nosuar_columnaCreaCalculadaCheckBox2_U(L"V", "Item_t", calcula_check, nullptr,
                                                                        nullptr));
    ubulong nBoton = anade(lista_nousar_columnaCreaBoton_u(L"B", L"Ir", nullptr,
                                                           rcpaccion_creaConDato(accion_nada, nullptr), "Item_t"));
    // At insertion every row was calculated with the column's position.
    EXPECT_EQ(g_calculo.llamadas,
              (std::vector<std::vector<ubulong>>{{0, 1}, {1, 1}, {2, 1}}));
    // Codes 0, 20 and 30 give "c0", "c20" and "c30"; the double column shows half of them with one
    // decimal, from its precision of 0.1. A button cell has no text of its own: its label belongs
    // to the column.
    EXPECT_EQ(textos_columna(nTexto), (std::vector<std::wstring>{L"c0", L"c20", L"c30"}));
    EXPECT_EQ(textos_columna(nNum), (std::vector<std::wstring>{L"0.0", L"10.0", L"15.0"}));
    EXPECT_EQ(textos_columna(nCheck), (std::vector<std::wstring>{L"0", L"1", L"1"}));
    EXPECT_EQ(textos_columna(nBoton), (std::vector<std::wstring>{L"", L"", L""}));
    EXPECT_EQ(g_calculo.datos, (std::vector<void *>{&extra, &extra, &extra}));
    // Nothing reached the items.
    ubulong codigo = items_[1].codigo; // a packed field: copied, never bound
    EXPECT_EQ(codigo, 20u);

    // With the first column hidden the calculation sees position 0; a hidden
    // calculated column is not calculated, and is once shown again.
    lista_getColumna(lista_, nOculta)->esVisible = FALSO;
    // Hiding the column above set only a flag. The record is cleared so that the next check sees
    // just the calls caused by the update.
    g_calculo.llamadas.clear();
    items_[1].codigo = 21;
    // Only row 1 is updated, so there is a single call. It gets position 0, since the hidden
    // column no longer counts, while nTexto remains the index for reading the cell.
    lista_filaActualizar(lista_, 1);
    EXPECT_EQ(g_calculo.llamadas, (std::vector<std::vector<ubulong>>{{1, 0}}));
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 1, nTexto)), L"c21");

    // With the calculated column hidden the update must skip it: the code becomes 22, but the cell
    // keeps "c21" from before.
    lista_getColumna(lista_, nTexto)->esVisible = FALSO;
    g_calculo.llamadas.clear();
    items_[1].codigo = 22;
    lista_filaActualizar(lista_, 1);
    EXPECT_TRUE(g_calculo.llamadas.empty());
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 1, nTexto)), L"c21");
    // Showing the column again does not calculate anything by itself; the update of the row on the
    // next line brings "c22".
    lista_getColumna(lista_, nTexto)->esVisible = CIERTO;
    lista_filaActualizar(lista_, 1);
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 1, nTexto)), L"c22");

    // A row inserted later is calculated at its own place.
    Item_t nuevo = items_[2];
    // The new item starts as a copy of the third one, and 40 gives it texts no other row has:
    // "c40", and 20.0 for the half.
    nuevo.codigo = 40;
    g_calculo.llamadas.clear();
    lista_nousar_filaInsertarDato(lista_, &nuevo, "Item_t", 3);
    EXPECT_EQ(g_calculo.llamadas, (std::vector<std::vector<ubulong>>{{3, 0}}));
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 3, nTexto)), L"c40");
    EXPECT_EQ(texto_de(lista_getCadenaExt_u(lista_, 3, nNum)), L"20.0");
    // The list was given the address of a local item. It must be destroyed before the function
    // ends, because TearDown would run when that item no longer exists.
    comp_destruye(&comp_);
}

TEST_F(ColumnaTiposTest, WrongArgumentsAreRefused)
{
    Registro *r = &registro_;
    int extra = 0;
    // A variable that holds null, passed by address. The constructor must check what the variable
    // contains and not only that there is one.
    void *sinDato = nullptr;
    struct Caso {
        const char *nombre;
        std::function<Columna_t *()> crea;
        const char *fallo;
    };
    // Each entry breaks one condition and leaves the rest valid, so the text of the error shows
    // which check stopped it. For a value used twice the third pair is named, as its 4 was taken
    // by the first. Text columns need a comparison only when they can be sorted, while the
    // unsigned one needs it even when it cannot. A calculation needs exactly one of its two
    // functions, and the one with a datum also needs the datum's type.
    const Caso casos[] = {
        {"one pair", [] { return lista_nousar_columnaCreaPopup("P", "Item_t", 0, nullptr, COLUMNA_ULONG, 1, "a", 0,
                                                               "b", 1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                               nullptr, 0, nullptr, 0, nullptr, 0, CIERTO); },
         "numTextos >= 2"},
        {"value used twice",
         [] { return lista_nousar_columnaCreaPopup_u(L"P", "Item_t", 0, nullptr, COLUMNA_ULONG, 3, L"a", 4, L"b", 1,
                                                     L"c", 4, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                     nullptr, 0, nullptr, 0, CIERTO); },
         "arr_GetCADENA_u(textosEnum, valor3)==NULL"},
        {"undefined index as a value",
         [] { return lista_nousar_columnaCreaPopup_u(L"P", "Item_t", 0, nullptr, COLUMNA_ULONG, 2, L"a", 0, L"b",
                                                     4294967295u, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                     nullptr, 0, nullptr, 0, nullptr, 0, CIERTO); },
         "valor < 65535"},
        {"values and texts differ",
         [] {
             ArrCadena *t = textos_8({"a"});
             ArrULong *v = valores_ul({1, 2});
             // The constructor leaves by throwing, so code after the call would not run. The
             // destructor of this local releases the two arrays on the way out.
             struct Libera {
                 ArrCadena *t;
                 ArrULong *v;
                 ~Libera() { arr_DestruyeCadena(&t); arr_DestruyeULong(&v); }
             } libera{t, v};
             return lista_nousar_columnaCreaPopupNoCorrelativo("P", "Item_t", 0, t, v, FALSO, nullptr, CIERTO);
         },
         "num_valores == arr_NumElemsCADENA(textos)"},
        {"coded without codifica",
         [] { return lista_nousar_columnaCreaCodificada("C", "Item_t", 0, nullptr, decodifica, nullptr, nullptr,
                                                        nullptr, CIERTO, FALSO); },
         "(datosColumnaCodificada->codifica) != NULL"},
        {"generic text without getter",
         [r] { return lista_nousar_columnaCreaGenCadena_u(L"G", 0, nullptr, nullptr, set_cadena, nullptr, nullptr,
                                                          nullptr, nullptr, CIERTO, FALSO, r); },
         "datosColumnaGenericaCadena->genGetDatoCadena != NULL || "
         "datosColumnaGenericaCadena->genGetDatoCadena_u != NULL"},
        {"sortable generic text without comparison",
         [r] { return lista_nousar_columnaCreaGenCadena_U(L"G", 0, nullptr, get_campo_u, set_campo_u, nullptr,
                                                          nullptr, nullptr, nullptr, CIERTO, CIERTO, r); },
         "(datosColumnaGenericaCadena->genComparaDato) != NULL"},
        {"generic text without datum",
         [&sinDato] { return lista_nousar_columnaCreaGenericaUnicode(L"G", 0, destruye_dato, nullptr, get_campo_u,
                                                                     set_campo_u, nullptr, nullptr, nullptr, nullptr,
                                                                     CIERTO, FALSO, &sinDato); },
         "(*dato) != NULL"},
        {"generic unsigned without comparison",
         [r] { return lista_nousar_columnaCreaGenULong_u(L"G", 0, nullptr, get_ul, set_ul, nullptr, nullptr,
                                                         nullptr, nullptr, 0, 1, CIERTO, FALSO, r); },
         "(datosColumnaGenericaULong->genComparaDato) != NULL"},
        {"generic double without setter",
         [r] { return lista_nousar_columnaCreaGenDouble("G", 0, nullptr, get_d, nullptr, nullptr, nullptr, nullptr,
                                                        compara, 0, 1, 1, LISTA_COLUMNA_SIN_UNIDADES, CIERTO, FALSO,
                                                        r); },
         "(datosColumnaGenericaDouble->genSetDatoDouble) != NULL"},
        {"generic number with an empty range",
         [r] { return lista_nousar_columnaCreaGenLong_u(L"G", 0, nullptr, get_l, set_l, nullptr, nullptr, nullptr,
                                                        compara, 5, 1, CIERTO, FALSO, r); },
         "ES_MENOR_IGUAL_PREC(rangoMinimo, rangoMaximo, i_PRECISION_LISTAS_DOUBLE)"},
        {"date without getter",
         [r] { return lista_nousar_columnaCreaGenTM("G", 0, nullptr, nullptr, set_tm, nullptr, nullptr, nullptr,
                                                    CIERTO, FALSO, FALSO, r); },
         "(datosColumnaGenericaTM->genGetDatoTM) != NULL"},
        {"both calculations",
         [] { return lista_nousar_columnaCreaCalculada2("K", "Item_t", COLUMNA_CADENA, calcula, calcula_extra,
                                                        nullptr, "int"); },
         "calcDato==NULL"},
        {"no calculation",
         [] { return lista_nousar_columnaCreaCalculada2U(L"K", "Item_t", COLUMNA_CADENA, nullptr, nullptr, nullptr,
                                                         nullptr); },
         "(calcDato) != NULL"},
        {"datum without its function",
         [&extra] { return lista_nousar_columnaCreaCalculada2("K", "Item_t", COLUMNA_CADENA, calcula, nullptr,
                                                              &extra, nullptr); },
         "datoExtra==NULL"},
        {"calculation with datum but no type",
         [] { return lista_nousar_columnaCreaCalculada2U(L"K", "Item_t", COLUMNA_CADENA, nullptr, calcula_extra,
                                                         nullptr, nullptr); },
         "(tipoExtra) != NULL"},
        {"numeric calculation without its datum",
         [] { return lista_nousar_columnaCreaCalculadaNum2("K", "Item_t", COLUMNA_DOUBLE, 0, 1, 1,
                                                           LISTA_COLUMNA_SIN_UNIDADES, FALSO, nullptr, calcula_extra,
                                                           nullptr, "int"); },
         "(datoExtra) != NULL"},
        {"calculated check box without calculation",
         [] { return lista_nousar_columnaCreaCalculadaCheckBox2("K", "Item_t", nullptr, nullptr, nullptr); },
         "(calcDatoExtra) != NULL"},
        {"calculated check box with an untyped datum",
         [&extra] { return lista_nosuar_columnaCreaCalculadaCheckBox2_U(L"K", "Item_t", calcula_check, &extra,
                                                                        nullptr); },
         "(tipoExtra) != NULL"},
        {"icons without pictures",
         [] { return lista_nousar_columnaCreaIcono2("I", COLUMNA_USHORT, "Item_t", 0, nullptr, nullptr, CIERTO,
                                                    FALSO); },
         "(imagenes) != NULL"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_ERROR_INTERNO(caso.crea(), caso.fallo);
    }
    // No datum was accepted, so no destroyer may have run, not even for the column whose datum was
    // null.
    EXPECT_EQ(g_destruidos, 0);
}

TEST_F(ColumnaTiposTest, CallersItemTypeIsCheckedAgainstTheLists)
{
    // This check is stricter than the one made when a column is added: "struct Item_t" is refused
    // although the list holds Item_t, because the prefix is not removed here.
    struct Caso {
        const char *tipo;
        const char *fallo; // nullptr: accepted
    } casos[] = {
        {"Item_t", nullptr},
        {"lista_item_fila_t", nullptr}, // "_item_" switches the check off
        {"struct Item_t", "cad_cadenas_iguales(tipo, lista->tipoDatos)"},
        {"Otro_t", "cad_cadenas_iguales(tipo, lista->tipoDatos)"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // First-column icons can be set once for a list, so each case needs a new one.
        Lista_t *lista = crea_lista();
        if (caso.fallo == nullptr) {
            EXPECT_EQ(lista_nousar_columnaIcono(lista, 0, caso.tipo, offsetof(Item_t, ul), nullptr, nullptr, nullptr),
                      CIERTO);
            EXPECT_EQ(lista->icono_en_primera_columna, CIERTO);
            // The second call has valid arguments. It fails because the list already has its
            // icons.
            EXPECT_ERROR_INTERNO(lista_nousar_columnaIcono(lista, 0, caso.tipo, 0, nullptr, nullptr, nullptr),
                                 "lista->columna1Iconos == NULL");
        } else {
            EXPECT_ERROR_INTERNO(lista_nousar_columnaIcono(lista, 0, caso.tipo, 0, nullptr, nullptr, nullptr),
                                 caso.fallo);
            // The type is compared before anything is stored, so a refused call leaves the list as
            // if it had not been made.
            EXPECT_EQ(lista->columna1Iconos, nullptr);
        }
    }
    // The first-column icons come from a field or from callbacks, never both.
    Lista_t *lista = crea_lista();
    // One callback serves the three calls below. The first must refuse it without taking it, or
    // the last would have nothing to pass; the last takes it and clears the variable.
    callback_t *indice = callback_vacio();
    EXPECT_ERROR_INTERNO(lista_nousar_columnaIcono(lista, 1, "Item_t", 0, nullptr, &indice, nullptr),
                         "dameIndice == NULL && dameImagen == NULL");
    EXPECT_ERROR_INTERNO(lista_nousar_columnaIcono(lista, 1, "Item_t", SIN, nullptr, nullptr, nullptr),
                         "dameIndice != NULL || dameImagen != NULL");
    EXPECT_EQ(lista_nousar_columnaIcono(lista, 1, "Item_t", SIN, nullptr, &indice, nullptr), CIERTO);
    EXPECT_EQ(indice, nullptr);
    // The missing offset is stored as it is, and marks that the icon comes from the callback and
    // not from a field.
    EXPECT_EQ(lista->columna1Iconos->offset, SIN);
}

TEST_F(ColumnaTiposTest, WidthOptionsAreKeptForTheNativePart)
{
    Lista_t *lista = crea_lista();
    EXPECT_EQ(lista->ancho_se_ajusta_a_contenido, FALSO);
    EXPECT_EQ(lista->calcular_anchos_n_primeras_filas, 0u);
    // 9999 is the greatest width accepted, since the condition is strictly below 10000. The three
    // numbers are kept separately, so each check below would catch one stored in another's place.
    lista_anchoSeAjustaAContenido(lista, 9999, 35);
    lista_set_calcular_anchos_columnas_de_las_n_primeras_filas(lista, 50);
    EXPECT_EQ(lista->ancho_se_ajusta_a_contenido, CIERTO);
    EXPECT_EQ(lista->ancho_maximo, 9999u);
    EXPECT_EQ(lista->parametro_ajuste_contenido, 35u);
    EXPECT_EQ(lista->calcular_anchos_n_primeras_filas, 50u);
    EXPECT_ERROR_INTERNO(lista_anchoSeAjustaAContenido(lista, 10000, 0), "ancho_maximo < 10000");
    // The refused call would have set the width to 10000; the check comes first, so the earlier
    // width is still there.
    EXPECT_EQ(lista->ancho_maximo, 9999u);
}

} // namespace
