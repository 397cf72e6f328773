// Runs a second copy of this test executable, limited to one test, with extra
// environment variables: the way a test sees what another process does.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;
#endif

namespace vsttest {

typedef std::vector<std::pair<std::string, std::string>> Entorno;

// The child's exit code (0 when its test passed or was skipped), or -1 when it
// could not be started or did not end within a few minutes.
inline int ejecuta_copia(const std::string &filtro, const Entorno &entorno)
{
    // The child runs the tests this filter matches, each of which must do nothing harmful when
    // started without the variables in entorno.
    std::string argumento = "--gtest_filter=" + filtro;
#ifdef _WIN32
    std::vector<wchar_t> exe(32768);
    // On truncation the call returns the buffer size, so n equal to that size is refused along
    // with 0.
    DWORD n = GetModuleFileNameW(NULL, exe.data(), (DWORD)exe.size());
    if (n == 0 || n >= exe.size())
        return -1;
    std::wstring linea = L"\"" + std::wstring(exe.data(), n) + L"\" " + std::wstring(argumento.begin(), argumento.end());

    // The child inherits the process environment block.
    std::vector<std::pair<std::wstring, std::wstring>> anteriores;
    // Tells a variable that had a value from one that had none: the first gets its old text back,
    // the second is removed by passing NULL.
    std::vector<bool> habia;
    for (const auto &[nombre, valor] : entorno) {
        std::wstring wnombre(nombre.begin(), nombre.end());
        std::vector<wchar_t> previo(32768);
        DWORD m = GetEnvironmentVariableW(wnombre.c_str(), previo.data(), (DWORD)previo.size());
        habia.push_back(m > 0 && m < previo.size());
        anteriores.emplace_back(wnombre, std::wstring(previo.data(), m < previo.size() ? m : 0));
        SetEnvironmentVariableW(wnombre.c_str(), std::wstring(valor.begin(), valor.end()).c_str());
    }
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line it is given, so it gets a writable copy ended
    // by a zero.
    std::vector<wchar_t> mutable_linea(linea.begin(), linea.end());
    mutable_linea.push_back(L'\0');
    BOOL creado = CreateProcessW(NULL, mutable_linea.data(), NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
    // Runs before the result is looked at, so a failed start also leaves this process with its
    // former environment.
    for (size_t i = 0; i < anteriores.size(); i++)
        SetEnvironmentVariableW(anteriores[i].first.c_str(), habia[i] ? anteriores[i].second.c_str() : NULL);
    if (!creado)
        return -1;
    // 240000 ms is the same four minutes that the other branch allows.
    DWORD espera = WaitForSingleObject(pi.hProcess, 240000);
    DWORD codigo = (DWORD)-1;
    if (espera == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &codigo);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return espera == WAIT_OBJECT_0 ? (int)codigo : -1;
#else
    std::vector<std::string> variables;
    for (char **p = environ; p != nullptr && *p != nullptr; p++) {
        std::string variable = *p;
        bool sustituida = false;
        // The name is compared together with its equals sign, so replacing A drops A=1 but keeps
        // AB=1.
        for (const auto &par : entorno)
            sustituida = sustituida || variable.compare(0, par.first.size() + 1, par.first + "=") == 0;
        if (!sustituida)
            variables.push_back(variable);
    }
    for (const auto &[nombre, valor] : entorno)
        variables.push_back(nombre + "=" + valor);
    // These pointers lead into the strings of variables, which must not grow or change from here
    // until the child is spawned.
    std::vector<char *> envp;
    for (std::string &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    // In the spawned process this link still names the image of its parent until the exec, so the
    // same executable starts again.
    std::string exe = "/proc/self/exe";
    std::vector<char *> argv = {exe.data(), argumento.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int estado = 0;
    auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    // waitpid has no time limit of its own, so the child is polled every 10 ms. A negative result
    // ends the loop, since there is nothing left to wait for.
    for (;;) {
        pid_t r = waitpid(pid, &estado, WNOHANG);
        if (r == pid)
            break;
        if (r < 0)
            return -1;
        if (std::chrono::steady_clock::now() > limite) {
            kill(pid, SIGKILL);
            // The killed child still has to be collected, or it would stay as a zombie for the
            // rest of the test run.
            waitpid(pid, &estado, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal has no exit code and counts as -1, so a crash cannot pass for
    // success.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
#endif
}

} // namespace vsttest
