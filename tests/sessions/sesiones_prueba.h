// Fixture of the session tests: the toolkit on the headless layer, the
// session object released at the end of every test (its exit hook), the
// thread's message queue empty at the start, and helpers to write the control
// file and session files and to read the notice log.
#pragma once

#include "toolkit/vst_test_toolkit.h"

#include <vestrol/sesiones.h>

#include <companions/arr.h>
#include <companions/msgaviso.h>
#include <companions/ubatexit.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

class SesionesTest : public VstTestToolkit {
protected:
    void SetUp() override
    {
        VstTestToolkit::SetUp();
        vacia_mensajes();
    }

    void TearDown() override
    {
        ubatexit_ejecuta_ahora();
        vacia_mensajes();
        VstTestToolkit::TearDown();
    }

    static void vacia_mensajes()
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) != FALSE) {
        }
    }

    std::filesystem::path temp() const { return carpeta() / "temp"; }

    static void escribe(const std::filesystem::path &ruta, const std::string &bytes)
    {
        std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), (std::streamsize)bytes.size());
    }

    static std::string lee(const std::filesystem::path &ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    std::string avisos() const { return lee(temp() / "vestrol_avisos.log"); }

    // The control file naming the session file sesion.ses of the test folder.
    std::filesystem::path control(const std::string &letras)
    {
        std::filesystem::path sesion = carpeta() / "sesion.ses";
        escribe(temp() / "SESION.TXT", letras + sesion.string() + "\n");
        return sesion;
    }

    static void inicia(std::initializer_list<const wchar_t *> args = {})
    {
        ArrCadenaU *arr = arr_CreaCadenaU(0);
        for (const wchar_t *a : args)
            arr_AppendCadenaU(arr, a);
        sesiones_InicSesiones_u(arr, nullptr, nullptr, nullptr);
        arr_DestruyeCadenaU(&arr);
    }

    // Ends the process's session as its exit does; a new one may start after.
    static void termina_proceso() { ubatexit_ejecuta_ahora(); }

    // A replay of the given stream bytes (header included).
    void reproduce(const std::string &bytes, const char *letras = "RS")
    {
        std::filesystem::path sesion = control(letras);
        escribe(sesion, bytes);
        inicia();
    }
};

// The header of a panel session in a text stream.
inline const std::string k_cabecera = std::string("[2000000000]\t");
