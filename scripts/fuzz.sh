#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one on
# its seed corpus (fuzz/corpus/<name> for target fuzz_<name>) for a fixed
# number of executions. Exits non-zero on any finding: a crash, a sanitizer
# report, a failed property, a timeout or running out of memory.
#
#   FUZZ_RUNS   executions per target (default 20000)
#   FUZZ_SEED   libFuzzer's random seed (default 1, so a run can be repeated)
#
# New inputs go to build-fuzz/corpus-work/, findings to build-fuzz/findings/;
# the committed seeds are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

runs="${FUZZ_RUNS:-20000}"
seed="${FUZZ_SEED:-1}"
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DTIMEVAL_FUZZ=ON -DTIMEVAL_BUILD_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all

mkdir -p "$build/findings" "$build/fuzz-logs"
failed=()
for seeds in fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    target="$build/fuzz/fuzz_$name"
    if [ ! -x "$target" ]; then
        echo "fuzz_$name: no such target for $seeds"
        failed+=("fuzz_$name")
        continue
    fi
    work="$build/corpus-work/$name"
    log="$build/fuzz-logs/$name.log"
    mkdir -p "$work"
    start=$SECONDS
    if "$target" -runs="$runs" -seed="$seed" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$name-" "$work" "$seeds" >"$log" 2>&1; then
        echo "fuzz_$name: $runs runs, no finding ($((SECONDS - start)) s)"
    else
        echo "fuzz_$name: FINDING (log $log)"
        tail -n 30 "$log"
        failed+=("fuzz_$name")
    fi
done

if [ "${#failed[@]}" -ne 0 ]; then
    echo "Findings in: ${failed[*]}; inputs in $build/findings/"
    exit 1
fi
echo "All fuzz targets ran $runs executions without a finding."
