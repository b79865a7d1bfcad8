#!/bin/sh
# Runs CTest with the given arguments and prints what matters in an 80-column
# terminal: one line that counts the tests as they end (on a terminal,
# rewritten in place; otherwise a line at every tenth of them), a line for
# each test that does not pass, with the whole output of each failed one as
# CTest gives it (--output-on-failure), and CTest's closing summary. The
# whole log of every test is in BUILD/Testing/Temporary/LastTest.log.
#
#   sh scripts/run-tests.sh BUILD ctest-arguments...
#
# Ends with CTest's exit status.
set -u
# One compound command, read whole before it runs: the script may change
# on the disk while the tests run.
{
build=$1
shift

if [ -t 1 ]; then tty=1; else tty=0; fi
{ ctest "$@" 2>&1 || echo "zk-ctest-status $?"; } | awk -v tty="$tty" -v logfile="$build/Testing/Temporary/LastTest.log" '
function clear_progress() {
    if (shown) { printf "\r%79s\r", ""; shown = 0 }
}
function fit(text, width) {
    if (length(text) <= width) return text
    return substr(text, 1, width - 3) "..."
}
BEGIN { status = 0; done = 0; total = 0; next_mark = 0 }
/^zk-ctest-status [0-9]+$/ { status = $2; next }
# "    Start 12: Name": said before each test; the count is enough.
/^ *Start +[0-9]+: / { next }
/^Test project / { next }
/^Internal ctest changing into directory/ { next }
# "  12/675 Test  #12: Name ........   Passed    0.01 sec"
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
    split($1, count, "/")
    done = count[1]; total = count[2]
    line = $0
    sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", line)
    # The name, then dots up to the result and its time.
    if (match(line, / \.+/)) {
        name = substr(line, 1, RSTART - 1)
        result = substr(line, RSTART + RLENGTH)
    } else {
        name = line; sub(/ .*/, "", name)
        result = substr(line, length(name) + 1)
    }
    sub(/^[ *]+/, "", result)
    sub(/ +[0-9.]+ sec$/, "", result)
    if (result == "Passed") {
        if (tty) {
            printf "\r%79s\r%s", "", fit(sprintf("%d/%d %s", done, total, name), 79)
            shown = 1
        } else if (done >= next_mark) {
            printf "%d/%d tests done\n", done, total
            next_mark = done + total / 10
        }
        next
    }
    clear_progress()
    # The name whole; on a line of its own when both do not fit.
    text = sprintf("%d/%d %s: %s", done, total, result, name)
    if (length(text) <= 79) print text
    else printf "%d/%d %s:\n  %s\n", done, total, result, name
    next
}
{ clear_progress(); print }
END {
    clear_progress()
    printf "The whole log of every test: %s\n", logfile
    exit status
}'
exit
}
