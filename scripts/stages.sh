# Runs the stages of a check one after the other, each whatever the earlier
# ones gave, so one failing suite still lets the sanitizers and the fuzzers
# run and the summary print. Sourced by test.sh.
#
#   run_stage NAME COMMAND [ARGS...]   runs COMMAND in a subshell with -e on
#   finish_stages                      prints one line per stage; non-zero if any failed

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
