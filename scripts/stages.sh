# Runs the stages of a check one after the other, each whatever the earlier
# ones gave, so one failing suite still lets the sanitizers and the fuzzers
# run and the summary print. Sourced by test.sh.
#
#   run_stage NAME COMMAND [ARGS...]   runs COMMAND in a subshell with -e on
#   finish_stages                      prints one line per stage; non-zero if any failed
#   count_tests BUILD_DIR...           prints each suite's CTest line and the totals

STAGE_LINES=()
STAGE_FAILURES=0

run_stage() {
    local name="$1"
    shift
    local start=$SECONDS status
    # A subshell of its own, so -e ends the stage at its first failing step
    # and not the whole run.
    set +e
    (set -e; "$@")
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        STAGE_LINES+=("$name: passed ($((SECONDS - start)) s)")
    else
        STAGE_LINES+=("$name: FAILED with status $status ($((SECONDS - start)) s)")
        STAGE_FAILURES=$((STAGE_FAILURES + 1))
    fi
    return 0
}

finish_stages() {
    printf '%s\n' "${STAGE_LINES[@]}"
    [ "$STAGE_FAILURES" -eq 0 ]
}

# Each suite's counts come from its CTest log. A suite whose build failed has
# no log: it says so and counts nothing, and the totals still print.
count_tests() {
    local passed=0 failed=0 build line
    for build in "$@"; do
        line=""
        if [ -f "$build/ctest.log" ]; then
            line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$build/ctest.log" | tail -n 1 || true)"
        fi
        echo "$build: ${line:-no test results}"
        if [[ "$line" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
            failed=$((failed + BASH_REMATCH[1]))
            passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
        fi
    done
    echo "TIMEVAL: $passed passed, $failed failed"
}
