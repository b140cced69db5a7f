#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one on
# its seed corpus (fuzz/corpus/<name> for target fuzz_<name>) for a fixed
# number of executions. Exits non-zero on any finding: a crash, a sanitizer
# report, a failed property, a timeout or running out of memory.
#
#   FUZZ_RUNS   executions per target (default 20000)
#   FUZZ_SEED   libFuzzer's random seed (default 1, so a run can be repeated)
#   FUZZ_LONG_MAX_LEN  the file readers (fuzz_*_file) run a second time with
#               inputs up to this many bytes (default 131072), past a text
#               box's 32767 characters and a cash flow file's 64 KB
#
# New inputs go to build-fuzz/corpus-work/, findings to build-fuzz/findings/;
# the committed seeds are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

runs="${FUZZ_RUNS:-20000}"
seed="${FUZZ_SEED:-1}"
long_max_len="${FUZZ_LONG_MAX_LEN:-131072}"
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
    # The file readers again with long inputs: lines longer than a box holds,
    # tens of thousands of blank lines.
    if [[ "$name" == *_file ]]; then
        log="$build/fuzz-logs/$name-long.log"
        start=$SECONDS
        if "$target" -runs="$runs" -seed="$seed" -max_len="$long_max_len" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$build/findings/$name-long-" "$work" "$seeds" >"$log" 2>&1; then
            echo "fuzz_$name (up to $long_max_len bytes): $runs runs, no finding ($((SECONDS - start)) s)"
        else
            echo "fuzz_$name (up to $long_max_len bytes): FINDING (log $log)"
            tail -n 30 "$log"
            failed+=("fuzz_$name-long")
        fi
    fi
done

if [ "${#failed[@]}" -ne 0 ]; then
    echo "Findings in: ${failed[*]}; inputs in $build/findings/"
    exit 1
fi
echo "All fuzz targets ran $runs executions without a finding."
