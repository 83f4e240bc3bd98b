# Shared by scripts/run, scripts/test and scripts/bench.

# Packages needed to build and run the program (Qt Linguist's tools build its translations; Qt's own
# translations give Qt's buttons and dialogs the program's language; the Wayland client library,
# scanner and protocols build the layer-shell bar, Qt's wayland platform runs without an X server).
BUILD_PACKAGES="g++ cmake ninja-build qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libpugixml-dev libxml2-dev zlib1g-dev libxcb1-dev libxcb-shm0-dev libgl-dev fonts-wqy-microhei libwayland-dev wayland-protocols qt6-wayland"
# Packages needed by the tests: GoogleTest, the real-window tools, the validators of the installed
# desktop entry and metadata, GLib's launcher (gio), which starts the autostart entry, and openssl,
# which makes the certificate of a test server that nobody signed; GNU time for the benchmarks' peak
# memory of short runs; headless Wayland compositors (sway with XWayland, weston), screenshots (grim)
# and jq for the compositor's answers in the Wayland test; a private D-Bus session with the
# accessibility bus and the Python AT-SPI client that reads the bar as a screen reader does.
TEST_PACKAGES="libgtest-dev libgmock-dev xvfb openbox trayer xdotool x11-utils x11-xserver-utils wmctrl xcompmgr imagemagick desktop-file-utils appstream libglib2.0-bin openssl time sway grim xwayland weston jq dbus-bin dbus-daemon at-spi2-core python3-pyatspi"

# Installs the Debian packages among "$@" that are not installed yet, as root or through sudo.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The build tree that stages build/app/.
BUILD_DIR="$ROOT/build"

# Compiler cache, when installed: the CI machine keeps it between runs. Paths inside the checkout are
# hashed relative to it, so a fresh clone in another folder still hits the cache.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
compiler_launcher() {
    if command -v ccache >/dev/null; then echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
}

# Configures the build tree in Release; extra arguments are CMake cache settings.
configure_project() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release $(compiler_launcher) "$@" >/dev/null
}

# Processes the scripts start in the background; stop_started ends them.
started_pids=()
stop_started() {
    local pid
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

# wait_for SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds.
wait_for() {
    local tries=$(( $1 * 10 )); shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || { echo "timed out waiting for: $*" >&2; return 1; }
        sleep 0.1
    done
}

# start_display: starts Xvfb 1920x1080 on a display number the server picks itself (a guess from
# /tmp/.X11-unix misses displays held through abstract sockets), exports DISPLAY, sets XVFB_PID and
# starts openbox on it.
start_display() {
    local fifo
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!; started_pids+=($XVFB_PID)
    local number
    read -r -t 60 number <"$fifo" || { rm -f "$fifo"; echo "Xvfb did not start" >&2; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$number"
    wait_for 60 xdpyinfo
    # openbox now and then never answers on a loaded machine: give it a second start.
    local attempt
    for attempt in 1 2; do
        openbox >/dev/null 2>&1 & started_pids+=($!)
        wait_for 30 wmctrl -m && return 0
        kill "$!" 2>/dev/null || true
    done
    return 1
}

# stage_program DIR SPEED URL...: a copy of the program folder that scrolls only the given feeds, at
# the given speed, without a fade-in.
stage_program() {
    local dir="$1" speed="$2"; shift 2
    cp -r "$BUILD_DIR/app/." "$dir"
    sed -i -E -e "s/(name=\"mfSpeed\" Value=\")[^\"]*/\\1$speed/" -e 's/(name="Itra" Value=")[^"]*/\10/' \
        -e "s#(name=\"mfUrl\" Value=\")[^\"]*#\\1$1#" "$dir/config.xml"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<NODE>'
        echo '	<NODE Expanded="-1" Key="Bench" Text="Bench" Tag="" Chk="0" Image="2" SelectedImage="3" Parentkey=""/>'
        local url
        for url in "$@"; do
            echo "	<NODE Expanded=\"0\" Key=\"$url\" Text=\"Bench feed\" Tag=\"\" Chk=\"-1\" Image=\"4\" SelectedImage=\"\" Parentkey=\"Bench\"/>"
        done
        echo '</NODE>'
    } >"$dir/rss.xml"
}
