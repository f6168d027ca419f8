#!/usr/bin/env bash
# The rooms' includes and links against the arrows the README's Layout draws.
#
# The arrows are the indented lines holding "→" in the README's "## Layout"
# section: each line holds chains "a → b → c" parted by two or more spaces
# (or ";"), and a link of a chain may list rooms, "windows → chart, memo".
# A room is a folder whose CMakeLists.txt makes the library olvestra_<room>
# with olvestra_room(olvestra_<room> <room>); every such folder must be drawn.
#
# Faults, each printed with where it is:
# - an include of another room's header that no path of arrows allows
#   (upward or sideways), a room's header included as <...>, a bare name
#   (other than the forms' generated ui_*.h in windows/), a folder that is no
#   room, or a Qt or QCustomPlot header in core/, stats/ or analyses/;
# - an arrow that no include of its room follows (a stale arrow);
# - a room's link to olvestra_<other> without its arrow, or an arrow without
#   its link (target_link_libraries(olvestra_<room> ...) in <room>/CMakeLists.txt
#   names exactly the rooms the room's arrows reach, and whatever is no room);
# - a cycle among the arrows, a drawn room with no folder, a room not drawn.
#
# tests/, bench/ and docs/ are held by the build instead: each target sees only
# the rooms it links (cmake/Rooms.cmake). Reads the source tree only (no git,
# no build): the repository's, or the one given as the first argument.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

qt_free=" core stats analyses "

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

# The arrow lines of the Layout section, one "from>to" pair a line.
arrow_lines="$(awk '/^## /{ inside = ($0 == "## Layout") } inside && /^    / && /→/' README.md)"
[ -n "$arrow_lines" ] || { echo "README.md: no arrows in its \"## Layout\" section"; exit 1; }
pairs=()
while IFS= read -r segment; do
    [ -n "$segment" ] || continue
    IFS='>' read -ra links <<< "$segment"
    if [ "${#links[@]}" -lt 2 ]; then
        fault "README.md: \"$segment\" is no chain of arrows"
        continue
    fi
    for ((k = 0; k + 1 < ${#links[@]}; k++)); do
        for from in ${links[k]//,/ }; do
            for to in ${links[k + 1]//,/ }; do
                pairs+=("$from>$to")
            done
        done
    done
done < <(sed -E 's/→/>/g; s/;/  /g; s/^ +//; s/ *> */>/g; s/ {2,}/\n/g' <<< "$arrow_lines")

declare -A next=()     # room -> the rooms its arrows point to, " a b "
declare -A drawn=()    # every room the arrows name
declare -A arrow=()    # "from>to" -> 1
for pair in "${pairs[@]}"; do
    from="${pair%%>*}" to="${pair#*>}"
    for name in "$from" "$to"; do
        [[ "$name" =~ ^[a-z]+$ ]] || fault "README.md: \"$name\" in the arrows is no room's name"
        drawn[$name]=1
    done
    arrow[$pair]=1
    next[$from]="${next[$from]:- }$to "
done

# The rooms: the drawn ones, each with its folder, and no folder left undrawn.
for dir in */; do
    dir="${dir%/}"
    [ -f "$dir/CMakeLists.txt" ] || continue
    if grep -qE "olvestra_room\(olvestra_$dir $dir\)" "$dir/CMakeLists.txt" && [ -z "${drawn[$dir]:-}" ]; then
        fault "$dir/CMakeLists.txt: the room $dir/ is in no arrow of the README"
    fi
done
rooms=()
for room in $(printf '%s\n' "${!drawn[@]}" | sort); do
    if [ -d "$room" ]; then
        rooms+=("$room")
    else
        fault "README.md: the arrows name $room/, which is no folder"
    fi
done
all_rooms=" ${!drawn[*]} "

# Every room reachable from each room along the arrows; a room that reaches
# itself lies on a cycle.
declare -A below=()
for room in "${!drawn[@]}"; do
    reach=" " todo="${next[$room]:-}"
    while read -r -a step <<< "$todo" && [ "${#step[@]}" -gt 0 ]; do
        todo=""
        for r in "${step[@]}"; do
            [[ "$reach" == *" $r "* ]] && continue
            reach+="$r "
            todo+=" ${next[$r]:-}"
        done
    done
    [[ "$reach" == *" $room "* ]] && fault "README.md: the arrows from $room/ lead back to it"
    below[$room]="$room$reach"
done

# The includes.
declare -A used=()  # "from>to" -> 1 for every include of another room
for room in "${rooms[@]}"; do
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
                may="${below[$room]% }"
                fault "$where: no arrow leads from $room/ to $first/; $room/ may include only ${may// /, }"
            elif [ "$first" != "$room" ]; then
                used[$room>$first]=1
            fi
        done < "$file"
    done < <(find "$room" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

# Every arrow followed by an include, and drawn exactly by the room's links.
for pair in "${!arrow[@]}"; do
    from="${pair%%>*}" to="${pair#*>}"
    [ -n "${used[$pair]:-}" ] ||
        fault "README.md: the arrow $from → $to is stale: no file of $from/ includes a header of $to/"
done
for room in "${rooms[@]}"; do
    cmake_file="$room/CMakeLists.txt"
    [ -f "$cmake_file" ] || { fault "$room/: no CMakeLists.txt"; continue; }
    linked=" "
    for name in $(awk -v target="olvestra_$room" '
            $0 ~ "target_link_libraries\\(" target "([[:space:]]|\\)|$)" { on = 1 }
            on { print; if (index($0, ")")) on = 0 }' "$cmake_file" |
            grep -oE 'olvestra_[a-z_]+' | sed 's/^olvestra_//'); do
        [ "$name" != "$room" ] && [[ "$all_rooms" == *" $name "* ]] && linked+="$name "
    done
    for to in $linked; do
        [ -n "${arrow[$room>$to]:-}" ] ||
            fault "$cmake_file: olvestra_$room links olvestra_$to, but the README draws no $room → $to"
    done
    for to in ${next[$room]:-}; do
        [[ "$linked" == *" $to "* ]] ||
            fault "$cmake_file: the README draws $room → $to, but olvestra_$room does not link olvestra_$to"
    done
done

if [ "$faults" -gt 0 ]; then
    echo "layering: $faults fault(s) against the README's arrows"
    exit 1
fi
echo "layering: the includes and links of ${rooms[*]} follow the README's ${#arrow[@]} arrows"
