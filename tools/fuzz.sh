#!/usr/bin/env bash
# Builds the libFuzzer targets (preset linux-fuzz) and runs each of them.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]     each target for SECONDS (default 300)
#   tools/fuzz.sh --inputs N [TARGET...]    each target for N new inputs, within
#                                           VSTFUZZ_SECONDS each (default 30; the
#                                           test command)
#
# The inputs counted are new ones: a target first replays its seeds and kept
# corpus, which libFuzzer counts among its runs, so the bound is N plus the
# number of those files. The time bound keeps the stage to a few minutes
# however slow a target is (the verdict says how many new inputs it made).
# Each target's length limit holds its largest seed (at least 1,024 bytes in
# the bounded stage, 4,096 otherwise), so no seed is cut.
#
# TARGET is a name such as cfgvent or fuzz_cfgvent; all targets by default. Up
# to VSTFUZZ_PARALLEL targets (default: half the cores, at most 8) run at once.
# Each starts from its seeds (tests/fuzz/corpus/<name>/ and those fuzz_semillas
# writes afresh from the writers of today) and grows its corpus in
# build/linux-fuzz/fuzz/corpus/<name>/, which later runs start from too; a
# failing input is kept in build/linux-fuzz/fuzz/artifacts/ and the run's log
# in build/linux-fuzz/fuzz/logs/. Exits non-zero when any target fails.
set -uo pipefail
cd "$(dirname "$0")/.."

segundos=300
entradas=""
if [ "${1:-}" = "--inputs" ]; then
    entradas=${2:?"--inputs needs a count"}
    shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    segundos=$1
    shift
fi

build=build/linux-fuzz
echo "=== linux-fuzz: configure and build"
cmake --preset linux-fuzz >/dev/null || exit 1
cmake --build --preset linux-fuzz -j "$(nproc)" || exit 1

objetivos=()
if [ $# -gt 0 ]; then
    for t in "$@"; do objetivos+=("fuzz_${t#fuzz_}"); done
else
    mapfile -t objetivos < "$build/fuzz_targets.txt"
fi

trabajo=$build/fuzz
rm -rf "$trabajo/semillas" "$trabajo/logs"
mkdir -p "$trabajo/semillas" "$trabajo/logs" "$trabajo/artifacts" "$trabajo/corpus"
"$build/bin/fuzz_semillas" "$trabajo/semillas" || { echo "fuzz_semillas failed"; exit 1; }

# The targets' private folders: on a memory file system when there is one
# (saves flush to the disk), removed when the run ends.
privada=$(mktemp -d /dev/shm/vstfuzz-run.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$privada"' EXIT
export VESTROL_FUZZ_DIR=$privada
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [ -n "$entradas" ]; then
    presupuesto=${VSTFUZZ_SECONDS:-30}
    longitud_minima=1024
    echo "=== linux-fuzz: ${#objetivos[@]} targets, $entradas new inputs each (at most $presupuesto s each)"
else
    longitud_minima=4096
    echo "=== linux-fuzz: ${#objetivos[@]} targets, $segundos s each"
fi

# One target; its verdict goes to its own file.
ejecuta() {
    local objetivo=$1 nombre=${1#fuzz_}
    local log=$trabajo/logs/$nombre.log
    mkdir -p "$trabajo/corpus/$nombre"
    # Seeds written by fuzz_semillas, and those kept in the tree (a target may
    # have only one kind).
    local semillas=()
    [ -d "$trabajo/semillas/$nombre" ] && semillas+=("$trabajo/semillas/$nombre")
    [ -d "tests/fuzz/corpus/$nombre" ] && semillas+=("tests/fuzz/corpus/$nombre")
    # Files replayed before any new input, and the largest of the seeds.
    local repetidas mayor limite
    repetidas=$(find "$trabajo/corpus/$nombre" "${semillas[@]}" -type f | wc -l)
    mayor=0
    [ ${#semillas[@]} -gt 0 ] && mayor=$(find "${semillas[@]}" -type f -printf '%s\n' | sort -n | tail -1)
    mayor=${mayor:-0}
    [ "$mayor" -lt "$longitud_minima" ] && mayor=$longitud_minima
    if [ -n "$entradas" ]; then
        limite=(-runs=$((entradas + repetidas)) -max_total_time="$presupuesto" -max_len="$mayor")
    else
        limite=(-max_total_time="$segundos" -max_len="$mayor")
    fi
    local inicio=$SECONDS
    "$build/bin/$objetivo" "${limite[@]}" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$trabajo/artifacts/$nombre-" \
        "$trabajo/corpus/$nombre" "${semillas[@]}" >"$log" 2>&1
    local rc=$?
    local hechas
    hechas=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    [ -n "$hechas" ] && hechas="$((hechas > repetidas ? hechas - repetidas : 0)) new"
    if [ $rc -eq 0 ]; then
        echo "$objetivo: passed (${hechas:-?} inputs after $repetidas replayed, max_len $mayor, $((SECONDS - inicio)) s)" >"$log.veredicto"
    else
        {
            echo "$objetivo: FAILED (exit $rc after ${hechas:-?} inputs); log $log"
            grep -m1 -A3 -E "broken promise|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error" "$log" \
                | sed 's/^/    /'
            grep -E "Test unit written to" "$log" | sed 's/^/    /'
        } >"$log.veredicto"
    fi
    return $rc
}

paralelos=${VSTFUZZ_PARALLEL:-$(( $(nproc) / 2 ))}
[ "$paralelos" -gt 8 ] && paralelos=8
[ "$paralelos" -lt 1 ] && paralelos=1
activos=0
for objetivo in "${objetivos[@]}"; do
    if [ ! -x "$build/bin/$objetivo" ]; then
        echo "$objetivo: no such target" >"$trabajo/logs/${objetivo#fuzz_}.log.veredicto"
        continue
    fi
    ejecuta "$objetivo" &
    activos=$((activos + 1))
    if [ $activos -ge "$paralelos" ]; then
        wait -n
        activos=$((activos - 1))
    fi
done
wait

fallos=0
for objetivo in "${objetivos[@]}"; do
    veredicto=$trabajo/logs/${objetivo#fuzz_}.log.veredicto
    cat "$veredicto"
    grep -q ": passed" "$veredicto" || fallos=$((fallos + 1))
done
echo "fuzz: $(( ${#objetivos[@]} - fallos )) passed, $fallos failed"
[ $fallos -eq 0 ]
