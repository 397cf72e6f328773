/* What the message boxes read of the process: whether it runs as a service,
 * the test-run variables, the notice log and the localized Yes and No. */
#define VST_LUGAR "dlgavis (VESTROL.DLL)"
#include "dialogs/dlgavis_int.h"
#include "core/vstassert.h"

#include <companions/fichconf.h>
#include <companions/msidioma.h>
#include <companions/ubenv.h>
#include <companions/ubixio.h>
#include <companions/ubixstr.h>

#include <cstdio>
#include <ctime>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

/* A service runs on a window station that no user sees. Elsewhere there is
 * no such station: a process always has its user's desktop. */
static bool i_esServicio(void)
{
#ifdef _WIN32
    HWINSTA estacion = GetProcessWindowStation();
    if (estacion == NULL)
        return false;
    USEROBJECTFLAGS flags;
    DWORD necesario = 0;
    if (GetUserObjectInformationW(estacion, UOI_FLAGS, &flags, sizeof(flags), &necesario) == FALSE)
        return false;
    return (flags.dwFlags & WSF_VISIBLE) == 0;
#else
    return false;
#endif
}

dlgavis_entorno_t dlgavis_entorno_actual(void)
{
    dlgavis_entorno_t entorno;
    entorno.servicio = i_esServicio();
    entorno.ubixtest = env_esta_definido("UBIXTEST") == CIERTO;
    entorno.parartest = env_esta_definido("PARARTEST") == CIERTO;
    entorno.sesiones = env_esta_definido("SESIONES") == CIERTO;
    entorno.noMostrar = env_esta_definido("UBIX_NO_MOSTRAR_DIALOGOS") == CIERTO;
    return entorno;
}

/* ---------------------------------------------------------------------------
 * Notice log: one UTF-8 line per notice, "[YYYY-MM-DD hh:mm:ss] text", in the
 * user's temporary directory.
 * ------------------------------------------------------------------------- */

static std::string i_lineaAviso(const wchar_t *texto)
{
    std::wstring limpio;
    for (const wchar_t *p = texto; *p != L'\0'; p++) {
        if (*p == L'\n')
            limpio += L"\\n";
        else if (*p == L'\r')
            limpio += L"\\r";
        else
            limpio.push_back(*p);
    }
    char *utf8 = utunicode_UNICODE_a_UTF8(limpio.c_str());
    std::string cuerpo = utf8 != NULL ? utf8 : "";
    ubixstr_destruye(&utf8);

    char fecha[32] = "";
    std::time_t ahora = std::time(nullptr);
    std::tm partes;
#ifdef _WIN32
    bool conFecha = gmtime_s(&partes, &ahora) == 0;
#else
    bool conFecha = gmtime_r(&ahora, &partes) != nullptr;
#endif
    if (conFecha)
        std::strftime(fecha, sizeof(fecha), "%Y-%m-%d %H:%M:%S", &partes);
    return std::string("[") + fecha + "] " + cuerpo + "\n";
}

void dlgavis_registra_aviso(const wchar_t *texto)
{
    vst_assert_no_null(texto);
    std::string linea = i_lineaAviso(texto);
    wchar_t *ruta = fichconf_ruta_fichero_en_dir_temporal(DLGAVIS_FICHERO_AVISOS);
    FILE *fichero = ruta != NULL ? f_lc_fopen_u(ruta, "ab", VST_LUGAR, __LINE__) : NULL;
    widestr_destruye(&ruta);
    bool escrito = false;
    if (fichero != NULL) {
        escrito = std::fwrite(linea.data(), 1, linea.size(), fichero) == linea.size();
        escrito = std::fflush(fichero) == 0 && escrito;
        lc_fclose(&fichero);
    }
    if (!escrito)
        std::fputs(linea.c_str(), stderr);
}

/* ---------------------------------------------------------------------------
 * Yes and No in the current language
 * ------------------------------------------------------------------------- */

struct i_siNo_t {
    ubulong idioma;
    const wchar_t *si;
    const wchar_t *no;
};

static const i_siNo_t i_SI_NO[] = {
    {0, L"Sí", L"No"},          {1, L"Oui", L"Non"},     {2, L"Sim", L"Não"},      {3, L"Sim", L"Não"},
    {4, L"Sí", L"No"},          {5, L"Sì", L"No"},       {6, L"Sí", L"No"},        {7, L"Sí", L"No"},
    {9, L"Si", L"Non"},         {10, L"Да", L"Не"},      {11, L"Da", L"Nu"},       {12, L"是", L"否"},
    {13, L"Ja", L"Nein"},       {14, L"Sí", L"No"},      {15, L"Sí", L"No"},       {16, L"Sí", L"No"},
    {17, L"Sí", L"No"},         {18, L"Да", L"Нет"},     {19, L"Sí", L"No"},       {20, L"Sí", L"No"},
    {21, L"Sí", L"No"},         {22, L"Sí", L"No"},      {23, L"Sí", L"No"},       {24, L"Sí", L"No"},
    {25, L"ใช่", L"ไม่ใช่"},       {26, L"Ano", L"Ne"},     {27, L"Da", L"Ne"},       {29, L"Da", L"Ne"},
    {30, L"Igen", L"Nem"},      {31, L"Tak", L"Nie"},    {32, L"Da", L"Ne"},       {33, L"Evet", L"Hayır"},
    {39, L"はい", L"いいえ"},   {40, L"Ναι", L"Όχι"},
};

static const i_siNo_t &i_siNoActual(void)
{
    static const i_siNo_t ingles = {8, L"Yes", L"No"};
    ubulong idioma = msidioma_idioma_actual();
    for (const i_siNo_t &entrada : i_SI_NO)
        if (entrada.idioma == idioma)
            return entrada;
    return ingles;
}

wchar_t *dlgavis_texto_si(void)
{
    return widestr_copia(i_siNoActual().si);
}

wchar_t *dlgavis_texto_no(void)
{
    return widestr_copia(i_siNoActual().no);
}
