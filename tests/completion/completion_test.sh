#!/usr/bin/env bash
# The bash completion of both programs, run in bash over a table of command
# lines: each line's last word is the one being completed. Usage:
#   completion_test.sh COMPLETION_FILE PROGRAM_DIR...
set -uo pipefail
export LC_ALL=C
completion=$1
shift
helpers=/usr/share/bash-completion/bash_completion
if [[ ! -r $helpers ]]; then
    echo "SKIPPED: bash-completion is not installed; scripts/test.sh installs it."
    exit 77
fi
for dir in "$@"; do
    PATH="$dir:$PATH"
done
export PATH
source "$helpers"
source "$completion"

# The words offered for the command line "$@", sorted, on one line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    local function
    function=$(complete -p "$1" | sed 's/.*-F \([^ ]*\).*/\1/')
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

failed=0
expect() {
    local expected=$1
    shift
    local got
    got=$(offered "$@")
    if [[ $got != "$expected" ]]; then
        echo "FAILED: '$*' offers '$got', not '$expected'"
        failed=1
    else
        echo "ok: '$*' offers '$got'"
    fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/pages" && touch "$scratch/prices.skv" "$scratch/pear.csv"
cd "$scratch"

#      offered                               the command line, the last word being completed
expect "--format"                            tabvane-convert --form
expect "classic markdown modern"             tabvane-convert --format ""
expect "markdown modern"                    tabvane-convert --format m
expect "center"                              tabvane-convert --align c
expect "auto comma semicolon tab"            tabvane-convert --delimiter ""
expect "tab"                                 tabvane-convert --delimiter=t
expect "--output --output-dir"               tabvane-convert --out
expect "--null --numbers --numbers-right"            tabvane-convert --nu
expect "pages"                               tabvane-convert --output-dir p
expect "pages pear.csv prices.skv"           tabvane-convert --look p
expect ""                                    tabvane-convert --title ""
expect "pear.csv"                            tabvane-convert --border pe
expect "--help --version"                    tabvane --
expect "pear.csv"                            tabvane pe
# Each option once, short forms too.
all=$(offered tabvane-convert -)
if [[ $(tr ' ' '\n' <<<"$all" | sort | uniq -d) != "" || $all != *"--quiet"* || $all != *" -q"* ]]; then
    echo "FAILED: 'tabvane-convert -' offers '$all'"
    failed=1
fi
exit $failed
