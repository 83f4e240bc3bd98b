# The Wayland test, sourced by scripts/test: the real program on headless compositors that this
# script starts as an unprivileged user (sway refuses root; as root, the user quorvalen-wl is made):
#   - sway (layer shell, XWayland on, the program given its DISPLAY): a top bar docks as a layer
#     surface (the workspace starts at y = 40), the strip moves (two screenshots differ), a virtual
#     pointer resting on a title shows the summary popup below the bar (gone once the pointer leaves
#     the bar), a press opens the title's
#     link (a recording xdg-open), and a monitor added and chosen for the bar is followed (sway 1.7's
#     headless monitors cannot be taken away: disabling one fails; the unit test test_layeroutputs
#     takes monitors away on a compositor of its own, tests/support/FakeCompositor);
#   - the same sway, with a window below a docked test bar (wayland_dock): the middle button, the
#     wheel and a double-click reach the bar as Qt events, as on X11, and nothing of them the window
#     below; with click-through, a press reaches the window below and not the bar;
#   - the same sway with its monitor at scale 2: the bar's buffers are at scale 2 (twice its pixels),
#     its reserved strip as high as at scale 1;
#   - the same sway with no X server given: a bottom bar docks (the workspace ends 40 above the edge);
#     with QUORVALEN_DOCK=x11 the bar goes through XWayland instead;
#   - weston (no layer shell, no XWayland): the program comes up with an ordinary window and says
#     why, instead of aborting.
# About a minute and a half. wayland_probe (tests/wayland) serves the feed and drives the pointer.

WL_USER=quorvalen-wl

wayland_test_fail() { echo "wayland test: $*" >&2; return 1; }

# start_compositor NAME COMMAND...: starts a compositor as that user in a runtime folder of its own;
# sets WL_SOCKET to its Wayland socket, WL_RUNTIME to that folder and WL_COMPOSITOR_PID.
start_compositor() {
    local name="$1"; shift
    local runtime="$wl_work/$name-runtime"
    install -d -m 700 "$runtime"
    [ "$(id -u)" -ne 0 ] || chown "$WL_USER" "$runtime"
    # setpriv and env exec the compositor: the process started is the compositor itself.
    local as_user=()
    [ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid="$WL_USER" --regid="$WL_USER" --init-groups)
    "${as_user[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "$@" >"$wl_work/$name.log" 2>&1 &
    WL_COMPOSITOR_PID=$!; started_pids+=($!)
    wait_for 30 sh -c "ls '$runtime' | grep -qx 'wayland-[0-9]*'" || { cat "$wl_work/$name.log" >&2; return 1; }
    WL_SOCKET="$runtime/$(ls "$runtime" | grep -x 'wayland-[0-9]*' | head -n1)"
    WL_RUNTIME="$runtime"
}

# wl_program NAME KEY=VALUE...: starts a staged copy of the program on the compositor of WL_SOCKET,
# scrolling the feed at WL_FEED_URL at speed WL_SPEED (32 unless set), with the given settings; its
# output goes to $wl_work/NAME.out. Extra environment comes from WL_PROGRAM_ENV. Sets WL_APP_PID.
wl_program() {
    local name="$1"; shift
    local dir="$wl_work/$name"
    mkdir "$dir"
    stage_program "$dir" "${WL_SPEED:-32}" "$WL_FEED_URL"
    local setting
    for setting in "$@"; do
        sed -i -E "s#(name=\"${setting%%=*}\" Value=\")[^\"]*#\\1${setting#*=}#" "$dir/config.xml"
        grep -q "name=\"${setting%%=*}\"" "$dir/config.xml" \
            || sed -i "s#</NODE>\$#\t<NODE name=\"${setting%%=*}\" Value=\"${setting#*=}\"/>\n</NODE>#" "$dir/config.xml"
    done
    env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$wl_own_runtime" \
        WAYLAND_DISPLAY="$WL_SOCKET" PATH="$wl_work/bin:$PATH" ${WL_PROGRAM_ENV:-} \
        "$dir/quorvalen" >"$wl_work/$name.out" 2>&1 &
    WL_APP_PID=$!; started_pids+=($WL_APP_PID)
}

wl_stop_program() { kill "$WL_APP_PID" 2>/dev/null; wait "$WL_APP_PID" 2>/dev/null || true; }

wl_swaymsg() { SWAYSOCK="$(ls "$WL_RUNTIME"/sway-ipc.*.sock)" swaymsg "$@"; }
# workspace_rect_is OUTPUT JQ-CONDITION: the rect of the workspace on OUTPUT fulfils the condition.
workspace_rect_is() { wl_swaymsg -t get_workspaces | jq -e ".[] | select(.output == \"$1\") | .rect | $2" >/dev/null; }
xwayland_window_shown() { wl_swaymsg -t get_tree | jq -e '[.. | objects | select(.shell? == "xwayland")] | length > 0' >/dev/null; }
wl_grim() { XDG_RUNTIME_DIR="$wl_own_runtime" WAYLAND_DISPLAY="$WL_SOCKET" grim "$@"; }
wl_pointer() { XDG_RUNTIME_DIR="$wl_own_runtime" WAYLAND_DISPLAY="$WL_SOCKET" "$BUILD_DIR/tests/wayland/wayland_probe" pointer "$@"; }

# The pointer rests on the bar at x = 1700 while below it is looked at; true once the popup shows there.
popup_shows() {
    wl_pointer move 1690 20 wait 100 move 1700 20 wait 2500 & local pointer=$!
    sleep 1.5
    wl_grim -g "1000,40 920x300" "$wl_work/hover.png"
    wait "$pointer"
    ! cmp -s "$wl_work/hover.png" "$wl_work/below.png"
}

wayland_sway_checks() {
    local display_file="$WL_RUNTIME/display"
    # XWayland lets in only the compositor's user; the program runs as this script's.
    printf '#!/bin/sh\nxhost +si:localuser:%s >/dev/null 2>&1\necho "$DISPLAY" >"%s"\n' "$(id -un)" "$display_file" \
        >"$wl_work/xsetup"
    chmod 755 "$wl_work/xsetup"
    wl_swaymsg exec "$wl_work/xsetup" >/dev/null
    wait_for 10 test -s "$display_file" || return 1
    wl_grim -g "1000,40 920x300" "$wl_work/below.png" # the desktop under the popup's place

    WL_PROGRAM_ENV="DISPLAY=$(cat "$display_file")" wl_program top mfTop=-1 mfAbd=-1
    wait_for 30 workspace_rect_is HEADLESS-1 '.y == 40 and .height == 1040' \
        || wayland_test_fail "a top bar does not reserve 40 pixels (XWayland on)" || return 1
    wl_grim -g "0,0 1920x40" "$wl_work/strip1.png"
    sleep 1
    wl_grim -g "0,0 1920x40" "$wl_work/strip2.png"
    ! cmp -s "$wl_work/strip1.png" "$wl_work/strip2.png" || wayland_test_fail "the strip does not move" || return 1
    wait_for 40 popup_shows || wayland_test_fail "no popup below the bar while the pointer rests on a title" || return 1
    wl_pointer move 1700 20 wait 100 move 1700 700 wait 3000 & local pointer=$!
    sleep 2
    wl_grim -g "1000,40 920x300" "$wl_work/left.png"
    wait "$pointer"
    cmp -s "$wl_work/left.png" "$wl_work/below.png" || wayland_test_fail "the popup stays after the pointer left the bar" || return 1
    wl_pointer move 1690 20 wait 100 move 1700 20 wait 300 click left wait 300
    wait_for 10 grep -q "/story/wayland" "$wl_work/opened" || wayland_test_fail "a press does not open the link" || return 1

    wl_stop_program
    # Before a second monitor widens the layout the pointer moves in.
    wayland_pointer_checks || return 1
    wayland_scale_checks || return 1

    # A monitor chosen for the bar that comes later: the bar moves there.
    wl_program chosen mfTop=-1 mfAbd=-1 mfMonitor=HEADLESS-2
    wait_for 30 workspace_rect_is HEADLESS-1 '.y == 40' || wayland_test_fail "no bar before the monitor comes" || return 1
    wl_swaymsg create_output >/dev/null
    wait_for 30 workspace_rect_is HEADLESS-2 '.y == 40' \
        || wayland_test_fail "the bar does not move to the monitor that came" || return 1
    wait_for 10 workspace_rect_is HEADLESS-1 '.y == 0' || wayland_test_fail "the old monitor stays reserved" || return 1
    wl_stop_program

    wl_program bottom mfTop=0 mfAbd=-1
    wait_for 30 workspace_rect_is HEADLESS-1 '.y == 0 and .height == 1040' \
        || wayland_test_fail "a bottom bar does not reserve 40 pixels (no X server)" || return 1
    grep -q "could not connect" "$wl_work/bottom.out" && wayland_test_fail "Qt tried an X server" && return 1
    wl_stop_program

    # Forced to X11: the bar is an XWayland window (which sway tiles), the workspace keeps no room.
    WL_PROGRAM_ENV="DISPLAY=$(cat "$display_file") QUORVALEN_DOCK=x11" wl_program forced mfTop=-1 mfAbd=-1
    wait_for 30 xwayland_window_shown || wayland_test_fail "QUORVALEN_DOCK=x11 does not go through XWayland" || return 1
    workspace_rect_is HEADLESS-1 '.y == 0' || wayland_test_fail "a layer surface besides the X11 bar" || return 1
    wl_stop_program
}

# wl_dock NAME ARG...: starts wayland_dock with ARGs; the events it gets go to $wl_work/NAME.events.
# Sets WL_DOCK_PID once its bar shows (dark blue at the pointer's place).
wl_dock() {
    local name="$1"; shift
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$wl_own_runtime" WAYLAND_DISPLAY="$WL_SOCKET" \
        "$BUILD_DIR/tests/wayland/wayland_dock" "$@" >"$wl_work/$name.events" 2>"$wl_work/$name.err" &
    WL_DOCK_PID=$!; started_pids+=($WL_DOCK_PID)
    wait_for 20 dock_shown
}
dock_shown() { [ "$(wl_grim -g "960,20 1x1" -t ppm - | tail -c 3 | od -An -tu1 | tr -s ' ')" = " 0 0 128" ]; }
wl_stop_dock() { kill "$WL_DOCK_PID" 2>/dev/null; wait "$WL_DOCK_PID" 2>/dev/null || true; }
xdg_window_shown() { wl_swaymsg -t get_tree | jq -e '[.. | objects | select(.shell? == "xdg_shell")] | length > 0' >/dev/null; }

# A window tiled over the whole monitor (no title bar, no frame), below a bar that does not reserve
# its strip.
wayland_pointer_checks() {
    wl_swaymsg default_border none >/dev/null
    env -u DISPLAY XDG_RUNTIME_DIR="$wl_own_runtime" WAYLAND_DISPLAY="$WL_SOCKET" \
        stdbuf -oL weston-eventdemo --no-border --log-button --log-axis >"$wl_work/below.events" 2>&1 &
    local below=$!; started_pids+=($below)
    wait_for 20 xdg_window_shown || wayland_test_fail "no window below the bar" || return 1

    wl_dock buttons || wayland_test_fail "the test bar does not show" || return 1
    wl_pointer move 950 20 wait 100 move 960 20 wait 100 click middle wait 100 wheel 1 wait 100 click left wait 50 click left wait 300
    printf 'press middle\nrelease middle\nwheel -120\npress left\nrelease left\ndouble left\nrelease left\n' \
        >"$wl_work/buttons.expected"
    grep -v '^docked' "$wl_work/buttons.events" | diff "$wl_work/buttons.expected" - >&2 \
        || wayland_test_fail "the middle button, the wheel or a double-click do not reach the bar as on X11" || return 1
    ! grep -q . "$wl_work/below.events" || wayland_test_fail "a press on the bar reached the window below" || return 1
    wl_stop_dock

    wl_dock through through || wayland_test_fail "the click-through test bar does not show" || return 1
    wl_pointer move 950 20 wait 100 move 960 20 wait 100 click left wait 300
    wait_for 5 grep -q "button" "$wl_work/below.events" \
        || wayland_test_fail "with click-through a press does not reach the window below" || return 1
    ! grep -q "press" "$wl_work/through.events" || wayland_test_fail "with click-through the bar took a press" || return 1
    wl_stop_dock
    kill "$below"; wait "$below" 2>/dev/null || true
}

# The monitor at scale 2: twice the pixels in the bar's buffers (a 960-wide layout), the same 40
# reserved (the client's side of the protocol as libwayland logs it).
wayland_scale_checks() {
    wl_swaymsg output HEADLESS-1 scale 2 >/dev/null
    WL_PROGRAM_ENV="WAYLAND_DEBUG=client" wl_program scaled mfTop=-1 mfAbd=-1
    local status=0
    wait_for 30 workspace_rect_is HEADLESS-1 '.y == 40 and .height == 500' \
        || wayland_test_fail "at scale 2 the bar does not reserve 40 pixels" || status=1
    [ $status -ne 0 ] || wait_for 10 grep -q 'set_buffer_scale(2)' "$wl_work/scaled.out" \
        || wayland_test_fail "at scale 2 the bar's buffers are not at scale 2" || status=1
    [ $status -ne 0 ] || wait_for 10 grep -Eq 'create_buffer\(new id wl_buffer@[0-9]+, 0, 1920, 80, ' "$wl_work/scaled.out" \
        || wayland_test_fail "at scale 2 the bar's buffers do not have twice its pixels" || status=1
    wl_stop_program
    wl_swaymsg output HEADLESS-1 scale 1 >/dev/null
    return $status
}

wayland_weston_checks() {
    wl_program weston mfTop=-1
    sleep 6
    kill -0 "$WL_APP_PID" 2>/dev/null || { cat "$wl_work/weston.out" >&2; wayland_test_fail "the program ended on weston"; return 1; }
    grep -q "layer shell" "$wl_work/weston.out" || wayland_test_fail "no message that the desktop cannot dock" || return 1
    wl_stop_program
}

# wl_prepare: the work folder (wl_work), the program's own runtime folder, the compositors' user and
# a PATH folder whose xdg-open records the links it is given in $wl_work/opened.
wl_prepare() {
    wl_work="$(mktemp -d)"
    chmod 755 "$wl_work"
    wl_own_runtime="$wl_work/runtime"
    install -d -m 700 "$wl_own_runtime" "$wl_work/bin"
    if [ "$(id -u)" -eq 0 ] && ! id "$WL_USER" >/dev/null 2>&1; then
        useradd --system --no-create-home --shell /usr/sbin/nologin "$WL_USER"
    fi
    printf '#!/bin/sh\necho "$@" >> "%s"\n' "$wl_work/opened" >"$wl_work/bin/xdg-open"
    chmod +x "$wl_work/bin/xdg-open"
}

run_wayland_test() {
    echo "wayland test: sway and weston, headless"
    wl_prepare
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0"><channel><title>Wayland</title><link>http://127.0.0.1/</link><description>d</description>\n<item><title>%s</title><link>http://127.0.0.1/story/wayland</link><description>The summary of the one long headline, shown below the bar while the pointer rests on it.</description></item>\n</channel></rss>\n' \
        "$(printf 'A headline long enough to cover the whole bar for a while, %.0s' 1 2 3 4 5 6 7 8 9 10)" >"$wl_work/feed.xml"
    "$BUILD_DIR/tests/wayland/wayland_probe" serve "$wl_work/feed.xml" >"$wl_work/port" & started_pids+=($!)
    wait_for 20 test -s "$wl_work/port"
    WL_FEED_URL="http://127.0.0.1:$(cat "$wl_work/port")/feed"

    local status=0
    printf 'output HEADLESS-1 resolution 1920x1080 position 0 0\nxwayland enable\n' >"$wl_work/sway.cfg"
    start_compositor sway sway -c "$wl_work/sway.cfg" && wayland_sway_checks || status=1
    if [ $status -eq 0 ]; then
        start_compositor weston weston --backend=headless-backend.so --idle-time=0 && wayland_weston_checks || status=1
    fi
    [ $status -eq 0 ] && echo "wayland test: passed" && [ -z "${WAYLAND_TEST_KEEP:-}" ] && rm -rf "$wl_work"
    return $status
}
