// The part of Google Benchmark's interface that bench/ uses, for the Windows
// build: Debian ships the library for Linux only. The benchmarks compile
// unchanged against it and print the same kind of table, so one run under
// Wine gives the Windows figures beside the baselines.
//
// What it does: each benchmark (with each argument set) runs with a doubling
// iteration count until it has taken at least the minimum time (0.5 s, or
// --benchmark_min_time=<seconds>), and reports wall-clock time per iteration,
// items and bytes per second and the counters. --benchmark_filter=<text>
// keeps benchmarks whose name contains the text. There are no repetitions,
// no aggregates, no complexity fit and no CPU-time measure: "CPU" time is the
// wall-clock time.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

// The factor is units per second, so seconds multiplied by it give the unit: 0.002 s at
// kMillisecond becomes 2. Unlisted values fall to nanoseconds, as they do in i_nombre_unidad; the
// two switches must agree or the table prints a figure beside the wrong unit.
inline double GetTimeUnitMultiplier(TimeUnit unidad)
{
    switch (unidad) {
    case kSecond: return 1;
    case kMillisecond: return 1e3;
    case kMicrosecond: return 1e6;
    case kNanosecond: default: return 1e9;
    }
}

inline const char *i_nombre_unidad(TimeUnit unidad)
{
    switch (unidad) {
    case kSecond: return "s";
    case kMillisecond: return "ms";
    case kMicrosecond: return "us";
    case kNanosecond: default: return "ns";
    }
}

// Only lets calls to Complexity compile; the value passed there is discarded.
enum BigO { oNone, o1, oN, oNSquared, oNCubed, oLogN, oNLogN, oAuto, oLambda };

// The empty asm emits no instruction, but naming the value as a memory input makes the compiler
// really compute and store it, so the work that produced it cannot be removed as dead.
template <class T>
inline void DoNotOptimize(T const &valor)
{
    asm volatile("" : : "m"(valor) : "memory");
}

// For modifiable values the operand is both read and written, so the compiler must also forget
// what it knew of the value and cannot carry a constant past this point.
template <class T>
inline void DoNotOptimize(T &valor)
{
    asm volatile("" : "+m"(valor) : : "memory");
}

// A barrier for the compiler alone, not a processor fence: pending stores to memory that other
// code could reach must be made before it.
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

// A number plus the flags that say how to finish it. The benchmark stores the raw value;
// i_contador_final applies the flags once the run's iterations and seconds are known.
class Counter {
public:
    enum Flags {
        kDefaults = 0,
        kIsRate = 1 << 0,
        kAvgThreads = 1 << 1,
        kAvgThreadsRate = kIsRate | kAvgThreads,
        kIsIterationInvariant = 1 << 2,
        kIsIterationInvariantRate = kIsRate | kIsIterationInvariant,
        kAvgIterations = 1 << 3,
        kAvgIterationsRate = kIsRate | kAvgIterations,
        kInvert = 1 << 31
    };

    Counter(double v = 0., Flags f = kDefaults) : value(v), flags(f) {}
    operator double const &() const { return value; }
    // A write through this reference changes the value and leaves the flags alone, whereas
    // assigning a plain double to a Counter builds a new one with kDefaults.
    operator double &() { return value; }

    double value;
    Flags flags;
};

constexpr Counter::Flags operator|(const Counter::Flags &a, const Counter::Flags &b)
{
    return static_cast<Counter::Flags>(static_cast<int>(a) | static_cast<int>(b));
}

using UserCounters = std::map<std::string, Counter>;

// One round of one benchmark function with an iteration count fixed in advance. The function
// drives it through the range loop or KeepRunning, and the runner then reads the accumulated time
// and the totals. i_ejecuta makes a new one for each round.
class State {
public:
    using Reloj = std::chrono::steady_clock;

    State(std::vector<int64_t> argumentos, int64_t iteraciones)
        : argumentos_(std::move(argumentos)), iteraciones_(iteraciones)
    {
    }

    struct Iterador {
        State *estado;
        int64_t quedan;
        // The argument is ignored: the loop ends when this iterator's own countdown reaches zero.
        // That last comparison also stops the clock, so code after the loop is not timed.
        bool operator!=(const Iterador &) const
        {
            if (quedan > 0)
                return true;
            estado->i_fin();
            return false;
        }
        void operator++() { quedan--; }
        // An empty type marked maybe_unused, so the loop variable in "for (auto _ : state)" raises
        // no unused-variable warning.
        struct [[maybe_unused]] Valor {};
        Valor operator*() const { return Valor(); }
    };

    Iterador begin()
    {
        i_inicio();
        // An error set before the loop gives zero passes. The count is copied here, so
        // SkipWithError called inside a range loop does not end it; the function must leave the
        // loop itself.
        return Iterador{ this, error_ ? 0 : iteraciones_ };
    }
    Iterador end() { return Iterador{ this, 0 }; }

    // The while-loop form. The first call starts the clock; with 3 iterations it returns true
    // three times, and the fourth call stops the clock. Unlike the range loop, it checks the error
    // flag on every call.
    bool KeepRunning()
    {
        if (!empezado_) {
            i_inicio();
            empezado_ = true;
        }
        if (!error_ && hechas_ < iteraciones_) {
            hechas_++;
            return true;
        }
        i_fin();
        return false;
    }

    // An index beyond the arguments given yields 0 instead of reading out of bounds.
    int64_t range(size_t i = 0) const { return i < argumentos_.size() ? argumentos_[i] : 0; }
    // The planned count, not the passes done so far, so it has the same value before, during and
    // after the loop.
    int64_t iterations() const { return iteraciones_; }

    void PauseTiming()
    {
        // Does nothing when already stopped, so a loop body may end paused and i_fin can still
        // call this without adding the same interval twice.
        if (corriendo_) {
            acumulado_ += Reloj::now() - desde_;
            corriendo_ = false;
        }
    }
    void ResumeTiming()
    {
        // The start point moves only if the clock is stopped; resetting it while running would
        // lose the time since the last start.
        if (!corriendo_) {
            desde_ = Reloj::now();
            corriendo_ = true;
        }
    }
    void SkipWithError(const char *mensaje)
    {
        // Only records the error; the benchmark function has to return by itself. The runner then
        // reports the message and tries no further rounds.
        error_ = true;
        mensaje_error_ = mensaje != nullptr ? mensaje : "";
    }
    // A total for the whole round, not per iteration, because the runner divides it by the round's
    // seconds. Callers therefore multiply by iterations().
    void SetItemsProcessed(int64_t n) { elementos_ = n; }
    void SetBytesProcessed(int64_t n) { bytes_ = n; }
    void SetComplexityN(int64_t n) { complejidad_n_ = n; }
    void SetLabel(const std::string &etiqueta) { etiqueta_ = etiqueta; }

    UserCounters counters;

    // For the runner.
    double segundos() const { return std::chrono::duration<double>(acumulado_).count(); }
    bool error() const { return error_; }
    const std::string &mensaje_error() const { return mensaje_error_; }
    int64_t elementos() const { return elementos_; }
    int64_t bytes() const { return bytes_; }
    const std::string &etiqueta() const { return etiqueta_; }

private:
    void i_inicio() { ResumeTiming(); }
    void i_fin() { PauseTiming(); }

    std::vector<int64_t> argumentos_;
    int64_t iteraciones_;
    int64_t hechas_ = 0;
    bool empezado_ = false;
    bool corriendo_ = false;
    // Meaningful only while corriendo_ is true; the open interval enters acumulado_ when
    // PauseTiming closes it.
    Reloj::time_point desde_{};
    Reloj::duration acumulado_{};
    bool error_ = false;
    std::string mensaje_error_;
    int64_t elementos_ = 0;
    int64_t bytes_ = 0;
    int64_t complejidad_n_ = 0;
    std::string etiqueta_;
};

namespace internal {

// What to run and with which arguments. The setters return this so that calls can be chained after
// BENCHMARK; the runner reads the result through the const accessors.
class Benchmark {
public:
    Benchmark(std::string nombre, void (*funcion)(State &)) : nombre_(std::move(nombre)), funcion_(funcion) {}

    Benchmark *Arg(int64_t x)
    {
        argumentos_.push_back({ x });
        return this;
    }
    Benchmark *Args(const std::vector<int64_t> &xs)
    {
        argumentos_.push_back(xs);
        return this;
    }
    // Every combination of one value from each list, the first list slowest.
    Benchmark *ArgsProduct(const std::vector<std::vector<int64_t>> &listas)
    {
        // Starts from one empty combination and extends every one with each value of the next
        // list: {1,2} and {3,4} give {1,3}, {1,4}, {2,3}, {2,4}. An empty list leaves no
        // combinations at all.
        std::vector<std::vector<int64_t>> combinaciones{ {} };
        for (const std::vector<int64_t> &lista : listas) {
            std::vector<std::vector<int64_t>> siguientes;
            for (const std::vector<int64_t> &previa : combinaciones)
                for (int64_t x : lista) {
                    siguientes.push_back(previa);
                    siguientes.back().push_back(x);
                }
            combinaciones = std::move(siguientes);
        }
        for (std::vector<int64_t> &c : combinaciones)
            argumentos_.push_back(std::move(c));
        return this;
    }
    Benchmark *ArgName(const std::string &nombre) { return ArgNames({ nombre }); }
    // Names pair with arguments by position; i_nombre prints an argument without a name as the
    // bare value.
    Benchmark *ArgNames(const std::vector<std::string> &nombres)
    {
        nombres_argumentos_ = nombres;
        return this;
    }
    Benchmark *RangeMultiplier(int multiplicador)
    {
        // A factor of 1 or less would keep the loop in Range from advancing. Range expands its
        // values at once, so the multiplier must be set before it in the chain.
        multiplicador_ = multiplicador > 1 ? multiplicador : 2;
        return this;
    }
    Benchmark *Range(int64_t desde, int64_t hasta)
    {
        for (int64_t x = desde; x < hasta; x *= multiplicador_)
            argumentos_.push_back({ x });
        // The upper end is added apart from the loop, so it is present even when the steps miss
        // it: with the default 8, Range(1, 100) gives 1, 8, 64, 100.
        argumentos_.push_back({ hasta });
        return this;
    }
    Benchmark *Unit(TimeUnit unidad)
    {
        unidad_ = unidad;
        return this;
    }
    Benchmark *Complexity(BigO = oAuto) { return this; }
    Benchmark *Iterations(int64_t n)
    {
        // A positive count makes i_ejecuta run a single round of that length and ignore the
        // minimum time; 0 keeps the growing rounds.
        iteraciones_fijas_ = n;
        return this;
    }
    Benchmark *UseRealTime() { return this; }
    Benchmark *Apply(void (*funcion)(Benchmark *))
    {
        funcion(this);
        return this;
    }

    const std::string &nombre() const { return nombre_; }
    // A const member function that returns the pointer to the benchmark function.
    void (*funcion() const)(State &) { return funcion_; }
    const std::vector<std::vector<int64_t>> &argumentos() const { return argumentos_; }
    const std::vector<std::string> &nombres_argumentos() const { return nombres_argumentos_; }
    TimeUnit unidad() const { return unidad_; }
    int64_t iteraciones_fijas() const { return iteraciones_fijas_; }

private:
    std::string nombre_;
    void (*funcion_)(State &);
    std::vector<std::vector<int64_t>> argumentos_;
    std::vector<std::string> nombres_argumentos_;
    int multiplicador_ = 8;
    TimeUnit unidad_ = kNanosecond;
    int64_t iteraciones_fijas_ = 0;
};

struct Registro {
    std::vector<std::unique_ptr<Benchmark>> benchmarks;
    double tiempo_minimo = 0.5;
    std::string filtro;
};

inline Registro &i_registro()
{
    // Built on first use, so the static initialisers that BENCHMARK creates can register in any
    // order, from any source file, and still find it constructed.
    static Registro registro;
    return registro;
}

inline Benchmark *RegisterBenchmarkInternal(Benchmark *b)
{
    // The registry takes ownership. The returned pointer stays valid as the vector grows, since
    // only the unique_ptrs move.
    i_registro().benchmarks.emplace_back(b);
    return b;
}

} // namespace internal

class BenchmarkReporter {
public:
    struct Run {
        enum RunType { RT_Iteration, RT_Aggregate };
        struct Nombre {
            std::string function_name;
            std::string args;
            // For example "BM_TreeExpandir/1000". The filter is matched against this same text.
            std::string str() const { return args.empty() ? function_name : function_name + "/" + args; }
        };

        Nombre run_name;
        RunType run_type = RT_Iteration;
        std::string aggregate_name;
        bool error_occurred = false;
        std::string error_message;
        int64_t iterations = 0;
        TimeUnit time_unit = kNanosecond;
        double real_accumulated_time = 0; // seconds
        double cpu_accumulated_time = 0;  // seconds
        double items_per_second = 0;
        double bytes_per_second = 0;
        std::string report_label;
        UserCounters counters;

        double GetAdjustedRealTime() const
        {
            // 0.5 s over 10 iterations in milliseconds gives 0.5 * 1000 / 10 = 50. Zero iterations
            // give 0 rather than a division by zero.
            return iterations == 0 ? 0 : real_accumulated_time * GetTimeUnitMultiplier(time_unit) / iterations;
        }
        double GetAdjustedCPUTime() const
        {
            return iterations == 0 ? 0 : cpu_accumulated_time * GetTimeUnitMultiplier(time_unit) / iterations;
        }
    };

    virtual ~BenchmarkReporter() = default;
    virtual void ReportRuns(const std::vector<Run> &runs) = 0;
    virtual void Finalize() {}
};

class ConsoleReporter : public BenchmarkReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The runner calls ReportRuns once per result, so the heading must be remembered as
        // printed.
        if (!cabecera_) {
            std::printf("%-48s %15s %12s %s\n", "Benchmark", "Time", "Iterations", "UserCounters...");
            cabecera_ = true;
        }
        for (const Run &run : runs) {
            if (run.error_occurred) {
                std::printf("%-48s ERROR OCCURRED: '%s'\n", run.run_name.str().c_str(), run.error_message.c_str());
                continue;
            }
            std::printf("%-48s %12.3f %-2s %12lld", run.run_name.str().c_str(), run.GetAdjustedRealTime(),
                        i_nombre_unidad(run.time_unit), static_cast<long long>(run.iterations));
            // A rate of 0 means the benchmark set no total, or no time was measured, and the
            // column is left out.
            if (run.items_per_second > 0)
                std::printf(" items_per_second=%.4g/s", run.items_per_second);
            if (run.bytes_per_second > 0)
                std::printf(" bytes_per_second=%.4g/s", run.bytes_per_second);
            for (const auto &[nombre, contador] : run.counters)
                std::printf(" %s=%.4g", nombre.c_str(), contador.value);
            if (!run.report_label.empty())
                std::printf(" %s", run.report_label.c_str());
            std::printf("\n");
        }
        // Shows each result as soon as it is ready, even when the output is redirected and
        // buffered.
        std::fflush(stdout);
    }

private:
    bool cabecera_ = false;
};

inline void Initialize(int *argc, char **argv)
{
    internal::Registro &registro = internal::i_registro();
    // Arguments not recognised are packed towards the front, after the program name, and *argc
    // shrinks to match, so ReportUnrecognizedArguments sees only the leftovers. The 21 and 19
    // below are the lengths of the option prefixes and must change with them.
    int quedan = 1;
    for (int i = 1; i < *argc; i++) {
        const char *a = argv[i];
        if (std::strncmp(a, "--benchmark_min_time=", 21) == 0)
            registro.tiempo_minimo = std::strtod(a + 21, nullptr);
        else if (std::strncmp(a, "--benchmark_filter=", 19) == 0)
            registro.filtro = a + 19;
        else
            argv[quedan++] = argv[i];
    }
    *argc = quedan;
}

inline bool ReportUnrecognizedArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; i++)
        std::fprintf(stderr, "%s: error: unrecognized command-line flag: %s\n", argv[0], argv[i]);
    return argc > 1;
}

inline double i_contador_final(const Counter &c, int64_t iteraciones, double segundos)
{
    // The order matters: iterations first, then seconds, and the inversion last, so that kInvert
    // with kIsRate gives seconds per unit. A rate counter of 200000 over 2 s ends as 100000;
    // inverted, as 0.00001.
    double v = c.value;
    if (c.flags & Counter::kIsIterationInvariant)
        v *= static_cast<double>(iteraciones);
    if (c.flags & Counter::kAvgIterations)
        v /= static_cast<double>(iteraciones);
    if ((c.flags & Counter::kIsRate) && segundos > 0)
        v /= segundos;
    if ((c.flags & Counter::kInvert) && v != 0)
        v = 1.0 / v;
    return v;
}

inline BenchmarkReporter::Run::Nombre i_nombre(const internal::Benchmark &b, const std::vector<int64_t> &args)
{
    BenchmarkReporter::Run::Nombre nombre;
    nombre.function_name = b.nombre();
    for (size_t i = 0; i < args.size(); i++) {
        if (i > 0)
            nombre.args += "/";
        // With the name "n" the argument 1000 prints as "n:1000"; several arguments are joined by
        // "/".
        if (i < b.nombres_argumentos().size())
            nombre.args += b.nombres_argumentos()[i] + ":";
        nombre.args += std::to_string(args[i]);
    }
    return nombre;
}

inline BenchmarkReporter::Run i_ejecuta(const internal::Benchmark &b, const std::vector<int64_t> &args)
{
    const internal::Registro &registro = internal::i_registro();
    BenchmarkReporter::Run run;
    run.run_name = i_nombre(b, args);
    run.time_unit = b.unidad();
    int64_t iteraciones = b.iteraciones_fijas() > 0 ? b.iteraciones_fijas() : 1;
    for (;;) {
        // Each round starts from a clean State, so time, totals and counters of the shorter rounds
        // do not reach the report. The whole function runs again, including its setup outside the
        // loop.
        State estado(args, iteraciones);
        b.funcion()(estado);
        double segundos = estado.segundos();
        // The limit of 2^40 iterations ends the growth for a benchmark whose measured time stays
        // near zero.
        bool basta = b.iteraciones_fijas() > 0 || segundos >= registro.tiempo_minimo || iteraciones >= (int64_t{ 1 } << 40);
        if (estado.error() || basta) {
            run.error_occurred = estado.error();
            run.error_message = estado.mensaje_error();
            run.iterations = iteraciones;
            run.real_accumulated_time = segundos;
            run.cpu_accumulated_time = segundos;
            if (segundos > 0) {
                run.items_per_second = static_cast<double>(estado.elementos()) / segundos;
                run.bytes_per_second = static_cast<double>(estado.bytes()) / segundos;
            }
            run.report_label = estado.etiqueta();
            // Stored with default flags because the value is already final; keeping the flags
            // would invite a reporter to apply them twice.
            for (const auto &[nombre, contador] : estado.counters)
                run.counters[nombre] = Counter(i_contador_final(contador, iteraciones, segundos));
            return run;
        }
        // Aim past the minimum time from what this round took.
        double factor = segundos > 0 ? registro.tiempo_minimo * 1.4 / segundos : 10;
        // Kept between 2 and 10, so a very short round cannot cause a huge jump and a near miss
        // still grows. With the minimum at 0.5 s, 1 iteration in 0.01 s asks for 70, is cut to 10
        // and gives 11; 10 iterations in 0.4 s ask for 1.75, are raised to 2 and give 21.
        factor = factor < 2 ? 2 : (factor > 10 ? 10 : factor);
        iteraciones = static_cast<int64_t>(static_cast<double>(iteraciones) * factor) + 1;
    }
}

inline size_t RunSpecifiedBenchmarks(BenchmarkReporter *informe)
{
    ConsoleReporter consola;
    if (informe == nullptr)
        informe = &consola;
    const internal::Registro &registro = internal::i_registro();
    size_t hechos = 0;
    for (const auto &b : registro.benchmarks) {
        std::vector<std::vector<int64_t>> conjuntos = b->argumentos();
        // A benchmark without arguments still runs once, with an empty set.
        if (conjuntos.empty())
            conjuntos.push_back({});
        for (const auto &args : conjuntos) {
            // A substring test on the name with its arguments: "BM_TreeExpandir/1000" also keeps
            // the runs for 10000 and 100000.
            if (!registro.filtro.empty() && i_nombre(*b, args).str().find(registro.filtro) == std::string::npos)
                continue;
            BenchmarkReporter::Run run = i_ejecuta(*b, args);
            informe->ReportRuns({ run });
            // Counts the runs that passed the filter, including those that reported an error.
            hechos++;
        }
    }
    informe->Finalize();
    return hechos;
}

inline size_t RunSpecifiedBenchmarks() { return RunSpecifiedBenchmarks(nullptr); }

inline void Shutdown() {}

} // namespace benchmark

// Two levels are needed: ## does not expand its operands, so the outer macro lets __LINE__ become
// a number before the inner one pastes it.
#define BENCHMARK_PRIVATE_CONCAT2(a, b) a##b
#define BENCHMARK_PRIVATE_CONCAT(a, b) BENCHMARK_PRIVATE_CONCAT2(a, b)
// The line number makes each variable name distinct, so a source line can hold only one BENCHMARK.
// The expansion ends without a semicolon, which lets "->Unit(...)" continue the initialiser.
#define BENCHMARK(funcion)                                                                       \
    [[maybe_unused]] static ::benchmark::internal::Benchmark *BENCHMARK_PRIVATE_CONCAT(i_benchmark_, __LINE__) = \
        ::benchmark::internal::RegisterBenchmarkInternal(new ::benchmark::internal::Benchmark(#funcion, funcion))

// Leftover arguments end the program with 1 before anything runs. The closing redeclaration of
// main is there to take the semicolon written after the macro.
#define BENCHMARK_MAIN()                                            \
    int main(int argc, char **argv)                                 \
    {                                                               \
        ::benchmark::Initialize(&argc, argv);                       \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv))   \
            return 1;                                               \
        ::benchmark::RunSpecifiedBenchmarks();                      \
        ::benchmark::Shutdown();                                    \
        return 0;                                                   \
    }                                                               \
    int main(int, char **)
