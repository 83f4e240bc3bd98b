# Shared by scripts/run, scripts/test and scripts/bench.

# Packages needed to build and run the program.
BUILD_PACKAGES="g++ cmake ninja-build qt6-base-dev libpugixml-dev libxcb1-dev libgl-dev fonts-wqy-microhei"
# Packages needed by the tests: GoogleTest and the real-window tools.
TEST_PACKAGES="libgtest-dev libgmock-dev xvfb openbox trayer xdotool x11-utils x11-xserver-utils wmctrl xcompmgr imagemagick"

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

# Configures the build tree in Release; extra arguments are CMake cache settings.
configure_project() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}
