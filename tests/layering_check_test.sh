#!/usr/bin/env bash
# tests/layering_check.sh fails on each planted fault, saying what it is: the
# check runs on a copy of the README and the rooms, pristine (it must pass),
# then with one fault planted at a time (it must fail with the expected line).
set -euo pipefail
source_root="$(cd "$(dirname "$0")/.." && pwd)"
check="$source_root/tests/layering_check.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pristine="$work/pristine"
mkdir "$pristine"
cp "$source_root/README.md" "$pristine/"
for dir in "$source_root"/*/; do
    name="$(basename "$dir")"
    if [ -f "$dir/CMakeLists.txt" ] &&
        grep -qE "olvestra_room\(olvestra_$name $name\)" "$dir/CMakeLists.txt"; then
        cp -r "$dir" "$pristine/$name"
    fi
done

failures=0
if ! out="$(bash "$check" "$pristine" 2>&1)"; then
    echo "FAIL: the pristine copy does not pass:"
    echo "$out"
    failures=$((failures + 1))
fi

# Each plant edits the copy in the current folder.
arrow_line='    app → prompt    windows → chart, memo, desktop'
plant_wrong_arrow() { sed -i 's/^    chart → desktop /    chart → desktop    stats → memo /' README.md; }
plant_upward_include() { echo '#include "analyses/TrendAnalysis.h"' >> stats/LineFit.cpp; }
plant_sideways_include() { echo '#include "memo/Memo.h"' >> chart/Chart.cpp; }
plant_missing_arrow() { sed -i "s/^$arrow_line\$/    windows → chart, memo, desktop/" README.md; }
plant_link_without_arrow() { sed -i 's/PUBLIC olvestra_core Qt6::Widgets)/PUBLIC olvestra_core olvestra_memo Qt6::Widgets)/' prompt/CMakeLists.txt; }
plant_arrow_without_link() { sed -i 's/PUBLIC olvestra_windows olvestra_prompt)/PUBLIC olvestra_windows)/' app/CMakeLists.txt; }
# An arrow with its link but no include: the room links a library it never uses.
plant_linked_stale_arrow() {
    sed -i "s/^$arrow_line\$/    app → prompt    windows → chart, memo, prompt, desktop/" README.md
    sed -i 's/PUBLIC olvestra_chart olvestra_memo/PUBLIC olvestra_chart olvestra_memo olvestra_prompt/' windows/CMakeLists.txt
}
plant_qt_in_stats() { echo '#include <QString>' >> stats/Samples.h; }
plant_cycle() { sed -i 's/^    chart → desktop /    core → analyses    chart → desktop /' README.md; }
plant_room_left_out() { mkdir report && echo 'add_library(olvestra_report STATIC) olvestra_room(olvestra_report report)' > report/CMakeLists.txt; }
plant_drawn_room_missing() { rm -r memo; }

# plant | a line the check must print
cases=(
    "plant_wrong_arrow|README.md: the arrow stats → memo is stale: no file of stats/ includes a header of memo/"
    "plant_upward_include|stats/LineFit.cpp:*: #include \"analyses/TrendAnalysis.h\": no arrow leads from stats/ to analyses/"
    "plant_sideways_include|chart/Chart.cpp:*: #include \"memo/Memo.h\": no arrow leads from chart/ to memo/"
    "plant_missing_arrow|app/WindowSet.cpp:*: #include \"prompt/PromptDialog.h\": no arrow leads from app/ to prompt/"
    "plant_link_without_arrow|prompt/CMakeLists.txt: olvestra_prompt links olvestra_memo, but the README draws no prompt → memo"
    "plant_arrow_without_link|app/CMakeLists.txt: the README draws app → prompt, but olvestra_app does not link olvestra_prompt"
    "plant_linked_stale_arrow|README.md: the arrow windows → prompt is stale: no file of windows/ includes a header of prompt/"
    "plant_qt_in_stats|stats/Samples.h:*: #include <QString>: stats/ is Qt-free"
    "plant_cycle|README.md: the arrows from core/ lead back to it"
    "plant_room_left_out|report/CMakeLists.txt: the room report/ is in no arrow of the README"
    "plant_drawn_room_missing|README.md: the arrows name memo/, which is no folder"
)
for entry in "${cases[@]}"; do
    plant="${entry%%|*}" expected="${entry#*|}"
    copy="$work/$plant"
    cp -r "$pristine" "$copy"
    (cd "$copy" && "$plant")
    if diff -rq "$pristine" "$copy" > /dev/null; then
        echo "FAIL: $plant changed nothing in the copy"
        failures=$((failures + 1))
        continue
    fi
    if out="$(bash "$check" "$copy" 2>&1)"; then
        echo "FAIL: $plant passes the check:"
        echo "$out"
        failures=$((failures + 1))
        continue
    fi
    found=0
    while IFS= read -r line; do
        [[ "$line" == *$expected* ]] && found=1
    done <<< "$out"
    if [ "$found" -eq 0 ]; then
        echo "FAIL: $plant: no line \"$expected\" in:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok: $plant: $(grep -m1 -F "${expected%%\**}" <<< "$out" || true)"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "layering check: $failures of ${#cases[@]} planted faults (or the pristine copy) went wrong"
    exit 1
fi
echo "layering check: the pristine copy passes and each of ${#cases[@]} planted faults fails it"
