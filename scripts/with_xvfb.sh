#!/usr/bin/env bash
# Runs COMMAND on a virtual X server of its own and returns its status.
# Usage: with_xvfb.sh [-s "SERVER ARGS"] COMMAND [ARG...]
# The server picks a free display number itself (-displayfd) and reports it
# once it accepts clients, so two of these started at the same moment, or
# beside another program's X server, never race for one display, as a probe
# of lock files and a later start can. The server never resets: by default
# an X server resets when its last client leaves, and a client connecting in
# that moment (a program starting while a probe such as xwininfo exits) is
# refused.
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

# Starts a server and sets `display` to its number once it has taken a
# client; a server that did not start, or took none, is stopped and another
# started, a few times, so that the command never meets a display that is
# not there.
start_server() {
    rm -f "$scratch/display"
    mkfifo "$scratch/display"
    # shellcheck disable=SC2086 # the server's arguments are words on purpose
    Xvfb -displayfd 3 -nolisten tcp -noreset $server_args 3>"$scratch/display" >>"$scratch/server.log" 2>&1 &
    server=$!
    display=""
    # The server writes its number once it is ready; a server that fails
    # closes the pipe without one.
    read -r -t 60 display <"$scratch/display" || true
    [ -n "$display" ] && kill -0 "$server" 2>/dev/null &&
        xdpyinfo -display ":$display" >/dev/null 2>&1 && return 0
    echo "with_xvfb.sh: the X server${display:+ on :$display} did not take a client" >>"$scratch/server.log"
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
    return 1
}
started=""
for _ in 1 2 3; do
    if start_server; then
        started=yes
        break
    fi
done
if [ -z "$started" ]; then
    echo "with_xvfb.sh: the X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
if [ "$status" -ne 0 ] && ! kill -0 "$server" 2>/dev/null; then
    echo "with_xvfb.sh: the X server on :$display ended while the command ran:" >&2
    cat "$scratch/server.log" >&2
fi
exit "$status"
