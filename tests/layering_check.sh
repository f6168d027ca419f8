#!/usr/bin/env bash
# Every include of the program's rooms follows the layering: a room includes
# its own headers and those of the rooms below it, never upward or sideways.
#
#   app → windows → analyses → stats → core
#   windows → chart, memo, prompt, desktop
#   chart → desktop;  memo → desktop;  prompt → core, desktop;  desktop → core
#
# core/, stats/ and analyses/ are Qt-free: no <Q…> and no QCustomPlot header.
# A room's includes name the room ("room/File.h"); the only bare names are the
# forms' generated ui_*.h in windows/. tests/, bench/ and docs/ are held by the
# build instead: each target sees only the rooms it links (cmake/Rooms.cmake).
# Reads the source tree only (no git, no build).
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A below=(
    [core]="core"
    [stats]="stats core"
    [analyses]="analyses stats core"
    [desktop]="desktop core"
    [prompt]="prompt desktop core"
    [chart]="chart desktop core"
    [memo]="memo desktop core"
    [windows]="windows chart memo prompt desktop analyses stats core"
    [app]="app windows chart memo prompt desktop analyses stats core"
)
qt_free=" core stats analyses "
rooms=(core stats analyses desktop prompt chart memo windows app)
all_rooms=" ${rooms[*]} "

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

for room in "${rooms[@]}"; do
    [ -d "$room" ] || { fault "$room/: no such room"; continue; }
    allowed=" ${below[$room]} "
    while IFS= read -r -d '' file; do
        line_no=0
        while IFS= read -r line; do
            line_no=$((line_no + 1))
            [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
            kind="${BASH_REMATCH[1]}" name="${BASH_REMATCH[2]}"
            close='"'
            [ "$kind" = '"' ] || close='>'
            where="$file:$line_no: #include $kind$name$close"
            if [ "$kind" = "<" ]; then
                first="${name%%/*}"
                if [[ "$name" == */* && "$all_rooms" == *" $first "* ]]; then
                    fault "$where: a room's header is included as \"$name\""
                elif [[ "$qt_free" == *" $room "* && ( "$name" == Q* || "$name" == qcustomplot* ) ]]; then
                    fault "$where: $room/ is Qt-free"
                fi
                continue
            fi
            if [[ "$name" != */* ]]; then
                [[ "$room" == windows && "$name" == ui_*.h ]] ||
                    fault "$where: name the room (\"room/File.h\")"
                continue
            fi
            first="${name%%/*}"
            if [[ "$all_rooms" != *" $first "* ]]; then
                fault "$where: $first/ is no room of the program"
            elif [[ "$allowed" != *" $first "* ]]; then
                fault "$where: $room/ may include only ${below[$room]// /, }"
            fi
        done < "$file"
    done < <(find "$room" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

if [ "$faults" -gt 0 ]; then
    echo "layering: $faults include(s) against the rooms' directions"
    exit 1
fi
echo "layering: every include of ${rooms[*]} follows the directions"
