#!/usr/bin/env bash
# The email form's size (--inline-styles) at 100, 1,000 and 10,000 rows of
# the 10-column bench tables, the form before the row took over what every
# cell repeated beside the form now, in bytes.
#   bench/email_form_size.sh [OLD_CONVERTER]
# OLD_CONVERTER: tabvane-convert built from the commit before; without it the
# figures measured with that binary are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
convert=${TABVANE_CONVERT:-build/cli/tabvane-convert}
old=${1:-}
out=bench/out
python3 bench/generate_tables.py "$out" 100 1000 10000 >/dev/null
looks=("plain" "mailed")
# A header, stripes, the border, a bold and a right-aligned italic column.
mailed=(--header --striped --border --bgcolor FFFFCC --column 1:bold --column "4:right,italic" --numbers-right)
# Measured with the commit before the change.
declare -A recorded=(
    [100 plain]=94199 [100 mailed]=137657
    [1000 plain]=931537 [1000 mailed]=1361095
    [10000 plain]=9314803 [10000 mailed]=13605361
)
size() {
    local binary=$1 table=$2 look=$3
    local -a options=()
    [ "$look" = mailed ] && options=("${mailed[@]}")
    "$binary" "$table" --format modern --inline-styles --lang en "${options[@]}" 2>/dev/null | wc -c
}
printf '%8s  %-7s %12s %12s %9s\n' rows look old new smaller
for rows in 100 1000 10000; do
    for look in "${looks[@]}"; do
        table=$out/table-$rows.skv
        new=$(size "$convert" "$table" "$look")
        if [ -n "$old" ]; then
            before=$(size "$old" "$table" "$look")
        else
            before=${recorded[$rows $look]}
        fi
        printf '%8s  %-7s %12s %12s %8s%%\n' "$rows" "$look" "$before" "$new" \
            "$(python3 -c "print(f'{100 * (1 - $new / $before):.1f}')")"
    done
done
