#!/usr/bin/env bash
# Installs what is missing, then builds and runs, without a display:
#   1. the whole test suite (Debug, build-test/);
#   2. the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/); any sanitizer report fails the run;
#   3. every fuzz target for a fixed number of executions (scripts/fuzz.sh).
# Exits non-zero when anything fails.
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

summary=()
passed=0
failed=0
run_suite() {
    local build="$1"
    shift
    cmake -S . -B "$build" -G Ninja -DTIMEVAL_BUILD_TESTS=ON "$@"
    cmake --build "$build"
    local log="$build/ctest.log"
    ctest --test-dir "$build" --output-on-failure --parallel 2 --timeout 900 2>&1 | tee "$log"
    local status="${PIPESTATUS[0]}"
    local line
    line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
    summary+=("$build: $line")
    if [[ "$line" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    return "$status"
}

run_suite build-test -DCMAKE_BUILD_TYPE=Debug
run_suite build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIMEVAL_SANITIZE=ON
bash scripts/fuzz.sh

printf '%s\n' "${summary[@]}"
echo "TIMEVAL: $passed passed, $failed failed"
