#!/usr/bin/env bash
# Runs every example command of the README and the man pages, as written,
# in a fresh copy of examples/, with the converter as built first on PATH;
# each must exit 0. The window's examples are checked for the files they
# name (a window would not end by itself), and the README's pictures for
# being there. Usage:
#   run_examples.sh SOURCE_DIR CONVERTER_DIR
set -uo pipefail
source_dir=$1
converter_dir=$2
export PATH="$converter_dir:$PATH"
failed=0

# The commands of a README: its indented blocks that call tabvane-convert,
# but not the synopsis; lines ending in '\' or '|' go on.
readme_commands() {
    awk '
        /^    / && !/^    tabvane-convert \[OPTIONS\]/ { line = substr($0, 5); block = block line "\n"; next }
        { if (block ~ /tabvane-convert /) printf "%s%c", block, 0; block = "" }
        END { if (block ~ /tabvane-convert /) printf "%s%c", block, 0 }
    ' "$1"
}

# The commands of a man page's EXAMPLES section, roff's escapes taken out.
man_commands() {
    sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$1" | sed -n '/^\.EX/,/^\.EE/p' | grep -v '^\.E[XE]' |
        sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g'
    printf '\0'
}

# Runs each command of one block (a text of lines) in `dir`.
run_block() {
    local dir=$1 block=$2 command="" line
    while IFS= read -r line; do
        command+="$line"$'\n'
        [[ $line =~ (\\|\|)[[:space:]]*$ ]] && continue
        [[ -z ${command//[[:space:]]/} ]] && { command=""; continue; }
        if [[ $command =~ (^|[[:space:]])(parallel|sbatch)[[:space:]] ]]; then
            echo "left out (needs other machines): ${command%%$'\n'*}"
        elif [[ $command =~ ^tabvane[[:space:]]+([^[:space:]]+) ]]; then
            local file=${BASH_REMATCH[1]}
            if [[ $file != /usr/share/* && ! -e $dir/$file ]]; then
                echo "FAILED: $command  ($file is not in examples/)"
                failed=1
            else
                echo "ok (its file is there): ${command%%$'\n'*}"
            fi
        else
            (cd "$dir" && bash -o pipefail -c "$command") >/dev/null 2>"$dir/.stderr"
            local status=$?
            if [[ $status -ne 0 ]]; then
                echo "FAILED (exit $status): $command$(cat "$dir/.stderr")"
                failed=1
            else
                echo "ok: ${command%%$'\n'*}"
            fi
        fi
        command=""
    done <<<"$block"
}

for document in README.md packaging/tabvane-convert.1 packaging/tabvane.1; do
    dir=$(mktemp -d)
    cp -r "$source_dir/examples/." "$dir"
    case $document in
    *.md) extract=readme_commands ;;
    *) extract=man_commands ;;
    esac
    while IFS= read -r -d '' block; do
        run_block "$dir" "$block"
    done < <($extract "$source_dir/$document")
    rm -rf "$dir"
done
# The pictures the README shows are in the repository.
while IFS= read -r picture; do
    if [[ ! -f $source_dir/$picture ]]; then
        echo "FAILED: the README shows $picture, which is not there (scripts/screenshot.sh makes it)"
        failed=1
    fi
done < <(grep -o '!\[[^]]*\]([^)]*)' "$source_dir/README.md" | sed 's/.*(\(.*\))/\1/')
exit $failed
