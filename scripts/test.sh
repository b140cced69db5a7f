#!/usr/bin/env bash
# Installs what is missing, then builds and runs, without a display:
#   1. the whole test suite (Debug, build-test/);
#   2. the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/); any sanitizer report fails the run;
#   3. every fuzz target for a fixed number of executions (scripts/fuzz.sh);
#   4. the house style: clang-format over every C++ file and clang-tidy over
#      src/ (scripts/style.sh), either failing on any finding.
# Every stage runs even when an earlier one failed; the run closes with one
# line per stage and the test counts, and exits non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
# Sanitizer reports end the process with an error; leaks inside the system's
# own libraries (fontconfig, the Qt platform plugin) are not ours to fix.
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

source scripts/stages.sh

run_suite() {
    local build="$1"
    shift
    cmake -S . -B "$build" -G Ninja -DTIMEVAL_BUILD_TESTS=ON -DTIMEVAL_WERROR=ON "$@"
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure --parallel 2 --timeout 900 2>&1 | tee "$build/ctest.log"
}

rm -f build-test/ctest.log build-asan/ctest.log
run_stage "Debug suite" run_suite build-test -DCMAKE_BUILD_TYPE=Debug
run_stage "Sanitizer suite" run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIMEVAL_SANITIZE=ON
run_stage "Fuzzing" bash scripts/fuzz.sh
run_stage "Format" bash scripts/style.sh format
run_stage "Static analysis" bash scripts/style.sh tidy build-test

status=0
finish_stages || status=1
count_tests build-test build-asan
exit "$status"
