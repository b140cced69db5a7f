#!/usr/bin/env bash
# The stage runner of scripts/test.sh: a failing stage ends only itself, the
# later stages still run, the summary names each stage and the run fails.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# A run with a failing first stage (a command failing midway) and a passing second.
cat >"$work/run.sh" <<SCRIPT
set -euo pipefail
source "$here/scripts/stages.sh"
first() { echo first-began; false; echo first-went-on; }
second() { echo second-ran; }
run_stage "First" first
run_stage "Second" second
finish_stages
SCRIPT
set +e
bash "$work/run.sh" >"$work/out" 2>&1
status=$?
set -e
out="$(cat "$work/out")"
[ "$status" -ne 0 ] || fail "a failed stage must fail the run: $out"
grep -q '^first-began$' <<<"$out" || fail "the first stage did not run: $out"
! grep -q 'first-went-on' <<<"$out" || fail "the failing stage went on past its failure: $out"
grep -q '^second-ran$' <<<"$out" || fail "the stage after a failure did not run: $out"
grep -q '^First: FAILED with status 1' <<<"$out" || fail "summary misses the failed stage: $out"
grep -q '^Second: passed' <<<"$out" || fail "summary misses the passed stage: $out"

# All stages passing: the run passes.
cat >"$work/ok.sh" <<SCRIPT
set -euo pipefail
source "$here/scripts/stages.sh"
run_stage "Only" true
finish_stages
SCRIPT
bash "$work/ok.sh" >"$work/out" 2>&1 || fail "passing stages must pass the run: $(cat "$work/out")"
grep -q '^Only: passed' "$work/out" || fail "summary misses the stage"
# A suite whose build failed has no CTest log: the counts still print, from
# the suites that ran, under -e and pipefail as in test.sh.
mkdir -p "$work/built" "$work/unbuilt"
echo "95% tests passed, 2 tests failed out of 40" >"$work/built/ctest.log"
cat >"$work/count.sh" <<SCRIPT
set -euo pipefail
source "$here/scripts/stages.sh"
run_stage "Broken build" false
finish_stages || true
count_tests "$work/built" "$work/unbuilt"
SCRIPT
bash "$work/count.sh" >"$work/out" 2>&1 || fail "counting must not fail on a missing log: $(cat "$work/out")"
grep -q '^Broken build: FAILED' "$work/out" || fail "summary misses the failed build: $(cat "$work/out")"
grep -q "^$work/unbuilt: no test results$" "$work/out" || fail "the unbuilt suite is not named: $(cat "$work/out")"
grep -q '^TIMEVAL: 38 passed, 2 failed$' "$work/out" || fail "totals wrong or missing: $(cat "$work/out")"
echo "stage runner: ok"
