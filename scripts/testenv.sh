# Sourced by scripts/test and scripts/sanitize. The tests see the same world on any machine: a
# runtime folder of their own with a PulseAudio of their own playing into a null sink, no display
# (they draw offscreen) and no session bus (the tests of the native player start private ones).
# Whatever is started here is stopped on the way out, also after a failure or an interrupt.
runtime=$(mktemp -d /tmp/mirvale-test.XXXXXX)
export XDG_RUNTIME_DIR=$runtime
export PULSE_SERVER=unix:$runtime/pulse/native
export DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null/no-session-bus
unset DISPLAY WAYLAND_DISPLAY DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=ffmpeg

tests=""
finish() {
    # A test that died may have left children behind in the tests' process group.
    [ -n "$tests" ] && kill -TERM -- "-$tests" 2>/dev/null || true
    if pulseaudio --check 2>/dev/null; then
        pulseaudio --kill 2>/dev/null || true
        for _ in $(seq 50); do pulseaudio --check 2>/dev/null || break; sleep 0.1; done
    fi
    rm -rf "$runtime"
}
trap finish EXIT
trap 'exit 130' INT TERM

pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit >/dev/null 2>&1 || true
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl load-module module-null-sink sink_name=mirvale_null >/dev/null
pactl set-default-sink mirvale_null

# Runs its arguments (ctest) in a process group of their own, so that nothing a test started
# outlives the run; returns their exit status.
run_tests() {
    set -m
    "$@" &
    tests=$!
    set +m
    local status=0
    wait "$tests" || status=$?
    return "$status"
}
