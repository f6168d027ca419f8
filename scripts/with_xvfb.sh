#!/usr/bin/env bash
# Runs COMMAND on a virtual X server of its own and returns its status.
# Usage: with_xvfb.sh [-s "SERVER ARGS"] COMMAND [ARG...]
# The server picks a free display number itself (-displayfd) and reports it
# once it accepts clients, so two of these started at the same moment, or
# beside another program's X server, never race for one display, as a probe
# of lock files and a later start can.
set -euo pipefail
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
    server_args=$2
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh [-s \"SERVER ARGS\"] COMMAND [ARG...]" >&2; exit 2; }

scratch=$(mktemp -d)
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$scratch/display"
# shellcheck disable=SC2086 # the server's arguments are words on purpose
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$scratch/display" >"$scratch/server.log" 2>&1 &
server=$!
display=""
# The server writes its number once it is ready; a server that fails closes
# the pipe without one.
read -r -t 60 display <"$scratch/display" || true
if [ -z "$display" ]; then
    echo "with_xvfb.sh: the X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
