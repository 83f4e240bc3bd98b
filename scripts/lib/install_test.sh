# The install test, sourced by scripts/test after the display and the tray panel are up:
# installs into a temporary prefix made read-only, validates the desktop entry and the metadata,
# runs the command-line options without a display (in Chinese under the C locale, in English under an
# English one), then starts the installed program with a fresh HOME: its settings folder is seeded,
# the bar docks, and switching always-on-top from the tray menu writes the user's copy of config.xml
# while the installed files stay as they were.

install_test_fail() { echo "install test: $*" >&2; return 1; }

# The program's tray icon: its window that is not the 1920-pixel bar.
tray_icon_window() {
    local id
    for id in $(xdotool search --onlyvisible --class quorvalen); do
        xdotool getwindowgeometry "$id" | grep -q 1920x || { echo "$id"; return 0; }
    done
    return 1
}

program_windows() { xdotool search --onlyvisible --class quorvalen | wc -l; }

# Opens the tray menu and, once it has mapped, presses the key of one of its entries.
tray_menu_key() {
    local icon before
    icon="$(tray_icon_window)" || return 1
    before="$(program_windows)"
    xdotool mousemove --window "$icon" 5 5 click 3
    wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --class quorvalen | wc -l) -gt $before ]" || return 1
    xdotool key "$1"
}

run_install_test() {
    local work prefix home data
    work="$(mktemp -d)"
    prefix="$work/prefix"
    home="$work/home"
    cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
    chmod -R a-w "$prefix"
    data="$prefix/share/quorvalen"
    local before
    before="$(cd "$prefix" && find . -type f -exec md5sum {} + | sort)"

    desktop-file-validate "$prefix/share/applications/quorvalen.desktop" || install_test_fail "desktop entry" || return 1
    appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null \
        || install_test_fail "AppStream metadata" || return 1
    for size in 16x16 32x32 48x48 256x256 scalable; do
        ls "$prefix/share/icons/hicolor/$size/apps/"quorvalen.* >/dev/null || install_test_fail "icon $size" || return 1
    done
    for page in man1/quorvalen man1/quorvalen-feedcheck zh_CN/man1/quorvalen zh_CN/man1/quorvalen-feedcheck; do
        [ -f "$prefix/share/man/$page.1.gz" ] || install_test_fail "manual page $page" || return 1
    done
    [ -f "$prefix/share/doc/quorvalen/copyright" ] || install_test_fail "copyright file" || return 1

    # Without a display, in the C locale's language (Chinese) unless LANG says otherwise.
    local unset_env=(-u XDG_CONFIG_HOME -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES)
    local clean=(env -u DISPLAY "${unset_env[@]}" HOME="$home")
    local run=("${clean[@]}" LANG=C "$prefix/bin/quorvalen")
    "${run[@]}" --help | grep -q -- --import-opml || install_test_fail "--help" || return 1
    "${run[@]}" --help | grep -q '^用法:' || install_test_fail "--help in Chinese" || return 1
    "${clean[@]}" LANG=en_US.UTF-8 "$prefix/bin/quorvalen" --help | grep -q '^Usage:' \
        || install_test_fail "--help in English" || return 1
    # An address without its scheme is refused (exit status 2), in English.
    { "${clean[@]}" LANG=en_US.UTF-8 "$prefix/bin/quorvalen-feedcheck" 127.0.0.1/rss 2>&1 || true; } \
        | grep -q 'Try http://127.0.0.1/rss' || install_test_fail "quorvalen-feedcheck in English" || return 1
    "${run[@]}" --version | grep -qx 'quorvalen [0-9.]*' || install_test_fail "--version" || return 1
    local status=0
    "${run[@]}" --no-such-option 2>/dev/null || status=$?
    [ $status -eq 2 ] || install_test_fail "unknown option exits $status" || return 1
    "${run[@]}" --export-opml "$work/feeds.opml" >/dev/null || install_test_fail "--export-opml" || return 1
    grep -q 'xmlUrl="https://hnrss.org/frontpage"' "$work/feeds.opml" || install_test_fail "exported OPML" || return 1
    cmp -s "$data/rss.xml" "$home/.config/quorvalen/rss.xml" || install_test_fail "rss.xml not seeded" || return 1
    printf '%s' '<opml version="2.0"><body><outline text="Test"><outline text="Local" xmlUrl="http://127.0.0.1:1/rss"/></outline></body></opml>' >"$work/in.opml"
    "${run[@]}" --import-opml "$work/in.opml" | grep -q '新增 1 个分组、1 个新闻地址' || install_test_fail "--import-opml" || return 1
    grep -q 'Key="http://127.0.0.1:1/rss"' "$home/.config/quorvalen/rss.xml" || install_test_fail "imported feed" || return 1

    # On the display, with a fresh HOME.
    rm -rf "$home"
    mkdir -p "$home"
    env "${unset_env[@]}" LANG=C HOME="$home" "$prefix/bin/quorvalen" >/dev/null 2>&1 &
    local pid=$!
    started_pids+=($pid)
    wait_for 20 xdotool search --onlyvisible --name '^Ondravi$' || install_test_fail "no bar" || return 1
    local bar
    bar="$(xdotool search --onlyvisible --name '^Ondravi$' | head -1)"
    wait_for 10 sh -c "xprop -id $bar _NET_WM_STRUT_PARTIAL | grep -q '='" || install_test_fail "bar not docked" || return 1
    cmp -s "$data/config.xml" "$home/.config/quorvalen/config.xml" || install_test_fail "config.xml not seeded" || return 1
    wait_for 20 tray_icon_window || install_test_fail "no tray icon" || return 1
    tray_menu_key t # 始终在最前端(&T): the shipped setting is on
    wait_for 10 grep -q 'name="mfOntop" Value="0"' "$home/.config/quorvalen/config.xml" \
        || install_test_fail "always-on-top not written to the user's config.xml" || return 1
    # Switching always-on-top off closes the bar, so the window count the menu helper relies on is
    # moving now: the program is ended directly.
    kill "$pid"
    wait "$pid" 2>/dev/null || true

    [ "$(cd "$prefix" && find . -type f -exec md5sum {} + | sort)" = "$before" ] \
        || install_test_fail "the installed files changed" || return 1
    chmod -R u+w "$prefix"
    rm -rf "$work"
    echo "install test passed"
}
