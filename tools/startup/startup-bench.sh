#!/usr/bin/env bash
# Times the start-up of the game next to its peers and against a floor on each system: the Qt
# floor on Linux, the Win32 floor under the same Wine and prefix as the Windows game, and the
# floor page in the browser, beside which the least WebAssembly program shows what running any
# program costs a page.
#
#   tools/startup/startup-bench.sh [options]
#
# Each round starts every program once, one after the other, in an order that rotates from round
# to round, so that the machine's noise falls on all of them alike. pavimo-mapwait times each start
# (see mapwait.c); the table gives medians over the rounds. The page and its floor page take turns
# in headless chromium after the rounds (tests/web/first-paint.mjs). A last table puts the game's
# ratio to its floor on every system side by side. Run with --help for the options;
# docs/performance.md explains the columns and keeps a run.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
all_programs=(game game-first game-wine game-wine32 qt-floor win32-floor win32-floor32 fifteen taquin
    page)

rounds=15 warmup=1 wm=none settle=1 timeout=20 gap=0.3 screen=1280x1024x24
preset=release build_dir='' graph=$root/Graph build=1 install=0 raw_out='' log=/dev/null
wine_game=$root/build/windows64/pavimo.exe
wine_game32=$root/build/windows/pavimo.exe
site=$root/build/web/site
only=game,qt-floor,fifteen,taquin

usage() {
    cat <<'EOF'
usage: tools/startup/startup-bench.sh [options]
  -n N           measured rounds (default 15)
  -w N           warm-up rounds, not counted (default 1)
  --only LIST    programs to time, comma-separated, from game, game-first, game-wine, game-wine32,
                 qt-floor, win32-floor, win32-floor32, fifteen, taquin, page (default
                 game,qt-floor,fifteen,taquin). "game" starts with the progress the game saved on
                 its first start; "game-first" with none, as on its very first start;
                 "game-wine" is the Windows build under Wine (see --wine-game), "win32-floor"
                 the Win32 floor built beside it; "game-wine32" and "win32-floor32" the same of
                 the 32-bit build (--wine-game32), where this machine runs 32-bit programs;
                 "page" the page against its floor page in headless chromium (see --site).
  --wm MODE      none | openbox | both (default none); "both" times every program on a bare
                 server and on one with openbox (labels ending in "+wm")
  --preset NAME  take the game and the helpers from build/NAME (default release)
  --build DIR    take them from this configured build folder instead
  --graph DIR    the game's pictures (default: the repository's Graph/)
  --wine-game EXE  the Windows build that game-wine times (default build/windows64/pavimo.exe,
                 made by `cmake --preset windows64 && cmake --build --preset windows64`; never
                 built here). It runs under the Wine loader of its word size, in a prefix of the
                 run's own, booted and with its server up before the first start. The Win32
                 floor is tools/startup/pavimo-win32-floor.exe of the same build folder.
  --wine-game32 EXE  the same for game-wine32 (default build/windows/pavimo.exe)
  --site DIR     the built page that "page" times (default build/web/site, made by
                 `cmake --preset web && cmake --build --preset web`; never built here); it
                 needs tests/web/node_modules (`cd tests/web && npm ci`)
  --no-build     do not build; use what is there
  --install      install the peers and the tools the run needs (apt-get, as root), then run
  --settle S     seconds after the first paint before memory is read (default 1)
  --timeout S    seconds a program has to show its window (default 20)
  --gap S        pause between two starts (default 0.3)
  --screen WxHxD the X server's screen (default 1280x1024x24)
  --raw FILE     keep every start's figures in FILE (tab-separated)
  --log FILE     append the programs' own output to FILE (default: discarded)
EOF
    exit 2
}

args=("$@")
while [ $# -gt 0 ]; do
    case $1 in
        -n) rounds=$2; shift 2 ;;
        -w) warmup=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --wm) wm=$2; shift 2 ;;
        --preset) preset=$2; shift 2 ;;
        --build) build_dir=$2; shift 2 ;;
        --graph) graph=$2; shift 2 ;;
        --wine-game) wine_game=$2; shift 2 ;;
        --wine-game32) wine_game32=$2; shift 2 ;;
        --site) site=$2; shift 2 ;;
        --no-build) build=0; shift ;;
        --install) install=1; shift ;;
        --settle) settle=$2; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --gap) gap=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        --raw) raw_out=$2; shift 2 ;;
        --log) log=$2; shift 2 ;;
        -h | --help) usage ;;
        *) echo "startup-bench: unknown argument: $1" >&2; usage ;;
    esac
done
case $wm in none | openbox | both) ;; *) usage ;; esac
[ -n "$build_dir" ] || build_dir=$root/build/$preset
build_dir=$(realpath -m "$build_dir")
graph=$(realpath -m "$graph")
wine_game=$(realpath -m "$wine_game")
wine_game32=$(realpath -m "$wine_game32")
site=$(realpath -m "$site")
IFS=, read -r -a wanted <<<"$only"
for p in "${wanted[@]}"; do
    [[ " ${all_programs[*]} " == *" $p "* ]] || { echo "startup-bench: no program \"$p\"" >&2; usage; }
done
wants() { [[ ",$only," == *",$1,"* ]]; }

PATH=$PATH:/usr/games
fifteen_bin=$(command -v sgt-fifteen || command -v fifteen || true)
taquin_bin=$(command -v gnome-taquin || true)

# ---- the outer run: install, build, then the measurement on a private session bus -------------

if [ -z "${STARTUP_BENCH_WORK:-}" ]; then
    if [ $install = 1 ]; then
        need=(xvfb x11-utils dbus-daemon imagemagick)
        [ "$wm" = none ] || need+=(openbox)
        wants fifteen && need+=(sgt-puzzles)
        wants taquin && need+=(gnome-taquin)
        missing=()
        for package in "${need[@]}"; do
            dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
                missing+=("$package")
        done
        if ((${#missing[@]})); then
            echo "Installing: ${missing[*]}"
            export DEBIAN_FRONTEND=noninteractive
            apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
                exit 1
        fi
        fifteen_bin=$(command -v sgt-fifteen || true)
        taquin_bin=$(command -v gnome-taquin || true)
    fi
    for tool in Xvfb xprop dbus-run-session; do
        command -v $tool >/dev/null ||
            { echo "startup-bench: $tool is missing (try --install)" >&2; exit 2; }
    done
    [ "$wm" = none ] || command -v openbox >/dev/null ||
        { echo "startup-bench: openbox is missing (try --install)" >&2; exit 2; }

    if [ $build = 1 ]; then
        if [ ! -f "$build_dir/CMakeCache.txt" ]; then
            [ "$build_dir" = "$root/build/$preset" ] ||
                { echo "startup-bench: $build_dir is not a build folder" >&2; exit 2; }
            (cd "$root" && cmake --preset "$preset" >/dev/null) || exit 1
        fi
        cmake --build "$build_dir" --target pavimo-mapwait pavimo-qt-floor >/dev/null ||
            { echo "startup-bench: the helpers do not build" >&2; exit 1; }
        if { wants game || wants game-first; } &&
            ! output=$(cmake --build "$build_dir" --target pavimo 2>&1); then
            if grep -qiE "unknown target|no rule to make target" <<<"$output"; then
                echo "startup-bench: the build has no game target yet" >&2
            else
                echo "startup-bench: the game does not build; timing the last one built, if any" >&2
            fi
        fi
    fi

    # Every program gets the same private folders; the bus starts its services with them too.
    work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
    mkdir -m 700 "$work/run" "$work/config" "$work/cache" "$work/data" "$work/state"
    export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    export XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state STARTUP_BENCH_WORK=$work
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
    [ -n "${LANG:-}${LC_ALL:-}" ] || export LANG=C.UTF-8

    # Services the bus started on demand (the accessibility bus, dconf) may outlive it: they are
    # found by the private folder in their environment.
    # shellcheck disable=SC2317 # run by the trap
    end_outer() {
        local environ pid
        sleep 0.3
        for environ in /proc/[0-9]*/environ; do
            pid=${environ#/proc/}
            pid=${pid%/environ}
            [ "$pid" = $$ ] && continue
            grep -qzxF "XDG_RUNTIME_DIR=$work/run" "$environ" 2>/dev/null && kill "$pid" 2>/dev/null
        done
        rm -rf "$work"
    }
    trap end_outer EXIT
    trap 'exit 130' INT TERM
    # The bus and the services it starts talk on their own; only our own lines reach the terminal.
    dbus-run-session -- bash "$0" "${args[@]}" --no-build 3>&1 4>&2 >>"$work/bus.log" 2>&1
    exit $?
fi

# ---- the inner run, on the private bus -----------------------------------------------------------

exec 1>&3 2>&4 3>&- 4>&-
work=$STARTUP_BENCH_WORK
mapwait=$build_dir/tools/startup/pavimo-mapwait
floor=$build_dir/tools/startup/pavimo-qt-floor
game=$build_dir/pavimo
[ -x "$mapwait" ] || { echo "startup-bench: no $mapwait (build it first)" >&2; exit 2; }

daemons=()
stop_daemons() {
    local i
    for ((i = ${#daemons[@]} - 1; i >= 0; i--)); do
        kill "${daemons[i]}" 2>/dev/null
        wait "${daemons[i]}" 2>/dev/null
    done
}
trap stop_daemons EXIT
trap 'exit 130' INT TERM

# The floor paints the game's first picture when there is one, else a made-up one of the same size.
picture=$work/picture.bmp
if [ -f "$graph/1.grl" ]; then
    cp "$graph/1.grl" "$picture"
else
    convert -seed 1 -size 400x400 plasma:fractal BMP3:"$picture" 2>/dev/null
fi

labels=() programs=() arguments=()
add() { labels+=("$1"); programs+=("$2"); arguments+=("${3:-}"); }
# add_wine LABEL EXE: a Windows program under the Wine loader of its word size (PE32+ is 64-bit),
# when that loader runs here: not every machine runs 32-bit programs, so it is tried.
add_wine() {
    local loader=/usr/lib/wine/wine
    if [ ! -f "$2" ]; then
        echo "startup-bench: skipping $1: $2 is not built" >&2
        return
    fi
    if ! command -v wineserver >/dev/null; then
        echo "startup-bench: skipping $1: Wine is not installed" >&2
        return
    fi
    file -b "$2" | grep -q 'PE32+' && loader=/usr/lib/wine/wine64
    if ! "$loader" --version >/dev/null 2>&1; then
        echo "startup-bench: skipping $1: this machine does not run $loader" >&2
        return
    fi
    add "$1" "$loader" "$2"
}
win32_floor() { echo "$(dirname "$1")/tools/startup/pavimo-win32-floor.exe"; }
for p in "${wanted[@]}"; do
    case $p in
        game-wine) add_wine game-wine "$wine_game" ;;
        game-wine32) add_wine game-wine32 "$wine_game32" ;;
        win32-floor) add_wine win32-floor "$(win32_floor "$wine_game")" ;;
        win32-floor32) add_wine win32-floor32 "$(win32_floor "$wine_game32")" ;;
        page) ;;
        game | game-first)
            if [ ! -x "$game" ]; then
                echo "startup-bench: skipping $p: $game is not built yet" >&2
            else
                ls "$graph"/*.grl >/dev/null 2>&1 ||
                    echo "startup-bench: warning: $graph holds no pictures" >&2
                add "$p" "$game"
            fi ;;
        qt-floor)
            if [ ! -x "$floor" ] || [ ! -s "$picture" ]; then
                echo "startup-bench: skipping the Qt floor: no $floor or no picture" >&2
            else
                add qt-floor "$floor" "$picture"
            fi ;;
        fifteen)
            if [ -z "$fifteen_bin" ]; then
                echo "startup-bench: skipping Fifteen: sgt-puzzles is not installed (--install)" >&2
            else
                add fifteen "$fifteen_bin"
            fi ;;
        taquin)
            if [ -z "$taquin_bin" ]; then
                echo "startup-bench: skipping Taquin: gnome-taquin is not installed (--install)" >&2
            else
                add taquin "$taquin_bin"
            fi ;;
    esac
done
((${#labels[@]})) || wants page || { echo "startup-bench: nothing to time" >&2; exit 2; }

# The servers run in a session of their own, so that an interrupt reaches the script, which then
# ends them, and not the servers in the middle of a start.
start_server() {
    local fd_file=$work/display.${#daemons[@]} number
    setsid Xvfb -displayfd 3 -screen 0 "$screen" -br -nolisten tcp -noreset 3>"$fd_file" \
        >>"$work/daemons.log" 2>&1 &
    daemons+=($!)
    for _ in $(seq 200); do [ -s "$fd_file" ] && break; sleep 0.05; done
    read -r number <"$fd_file" || { echo "startup-bench: Xvfb did not start" >&2; exit 1; }
    server=:$number
    if [ "$1" = openbox ]; then
        DISPLAY=$server setsid openbox --sm-disable >>"$work/daemons.log" 2>&1 &
        daemons+=($!)
        for _ in $(seq 200); do
            DISPLAY=$server xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
                return
            sleep 0.05
        done
        echo "startup-bench: openbox did not start" >&2
        exit 1
    fi
}

servers=() suffixes=()
if [ "$wm" != openbox ]; then start_server none; servers+=("$server"); suffixes+=(""); fi
if [ "$wm" != none ]; then start_server openbox; servers+=("$server"); suffixes+=("+wm"); fi

# Wine's desktop process (explorer.exe) comes with a program's first window and goes a while after
# its last: each Windows start waits until it has gone, so that every one of them starts it anew
# and none finds it still up from the one before, nor does the next program share the machine
# with its going.
wine_desktop_gone() {
    local environ pid tries
    for ((tries = 0; tries < 200; tries++)); do
        for environ in /proc/[0-9]*/environ; do
            pid=${environ#/proc/}
            pid=${pid%/environ}
            [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = explorer.exe ] &&
                grep -qzxF "WINEPREFIX=$work/wine" "$environ" 2>/dev/null && break
            pid=
        done
        [ -z "$pid" ] && return
        sleep 0.05
    done
}

# One start of program K on server S; appends its figures to the raw file when counted.
raw=$work/raw.tsv
: >"$raw"
time_one() {
    local round=$1 s=$2 k=$3 line status options=() command=("${programs[$3]}")
    options=(--settle "$settle" --timeout "$timeout" --log "$log")
    [ -z "${arguments[k]}" ] || command+=("${arguments[k]}")
    if [[ ${labels[k]} == game-wine* || ${labels[k]} == win32-floor* ]]; then
        local run
        run=$(mktemp -d "$work/game.XXXXXX")
        # The floor reads its picture by a name relative to the folder it starts in, as the game.
        if [[ ${labels[k]} == win32-floor* ]]; then
            cp "$picture" "$run/floor.bmp"
            command+=(floor.bmp)
        else
            cp -r "$graph" "$run/Graph"
        fi
        options+=(--cwd "$run" --env "WINEPREFIX=$work/wine" --env "WINELOADER=${programs[k]}"
            --env WINEDEBUG=-all)
        line=$(DISPLAY=${servers[s]} "$mapwait" "${options[@]}" -- "${command[@]}" \
            2>>"$work/mapwait.err")
        status=$?
        rm -rf "$run"
        wine_desktop_gone
    elif [ "${labels[k]}" = game ] || [ "${labels[k]}" = game-first ]; then
        # The game renames its pictures while reading them and keeps its progress: fresh copies
        # every time, so that every start opens the same picture.
        local run
        run=$(mktemp -d "$work/game.XXXXXX")
        cp -r "$graph" "$run/Graph"
        if [ "${labels[k]}" = game ]; then
            cp -r "$work/game-state" "$run/state"
        else
            mkdir "$run/state"
        fi
        options+=(--cwd "$run" --env "XDG_STATE_HOME=$run/state")
        line=$(DISPLAY=${servers[s]} "$mapwait" "${options[@]}" -- "${command[@]}" \
            2>>"$work/mapwait.err")
        status=$?
        rm -rf "$run"
    else
        line=$(DISPLAY=${servers[s]} "$mapwait" "${options[@]}" -- "${command[@]}" \
            2>>"$work/mapwait.err")
        status=$?
    fi
    if [ "$round" -gt 0 ]; then
        printf '%s\t%s\t%s\t%s\n' "$round" "${labels[k]}${suffixes[s]}" "$status" "$line" >>"$raw"
    fi
}

# What an ordinary start finds: the progress the game saved on its first start, before any
# picture was solved. The first start alone creates it, which costs file syncs.
mkdir "$work/game-state"
if [[ " ${labels[*]} " == *" game "* ]]; then
    seed=$(mktemp -d "$work/seed.XXXXXX")
    cp -r "$graph" "$seed/Graph"
    DISPLAY=${servers[0]} "$mapwait" --settle 0.2 --timeout "$timeout" --log "$log" --cwd "$seed" \
        --env "XDG_STATE_HOME=$work/game-state" -- "$game" >/dev/null 2>>"$work/mapwait.err"
    rm -rf "$seed"
    [ -n "$(ls -A "$work/game-state")" ] ||
        echo "startup-bench: warning: the game saved no progress; every start is a first one" >&2
fi

# Wine makes its prefix and starts its server and background programs on the first start only:
# done before the rounds, so that every start finds them up, as on a desktop where Wine was
# used before. The game's window process alone is measured, not the server or those programs.
# A prefix that runs both word sizes is booted by the 64-bit loader.
wine_loader=
for ((k = 0; k < ${#labels[@]}; k++)); do
    case ${labels[k]} in
        game-wine* | win32-floor*)
            [ "$wine_loader" = /usr/lib/wine/wine64 ] || wine_loader=${programs[k]} ;;
    esac
done
if [ -n "$wine_loader" ]; then
    export WINEDEBUG=-all
    WINEPREFIX=$work/wine setsid wineserver -p </dev/null >>"$work/daemons.log" 2>&1
    DISPLAY=${servers[0]} WINEPREFIX=$work/wine WINELOADER=$wine_loader "$wine_loader" cmd /c exit \
        </dev/null >>"$work/daemons.log" 2>&1
    trap 'WINEPREFIX=$work/wine wineserver -k 2>/dev/null; stop_daemons' EXIT
fi

commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null)
git -C "$root" diff --quiet HEAD 2>/dev/null || commit="$commit+changes"
echo "# startup-bench $(date -u +%Y-%m-%dT%H:%M:%SZ), $(uname -sr), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# Xvfb $screen -br, wm $wm, private session bus, $rounds rounds + $warmup warm-up, settle ${settle}s, game at $commit"

count=${#labels[@]}
for ((r = 1 - warmup; r <= rounds; r++)); do
    for pid in "${daemons[@]}"; do
        kill -0 "$pid" 2>/dev/null || { echo "startup-bench: an X server or openbox ended" >&2; exit 1; }
    done
    for ((s = 0; s < ${#servers[@]}; s++)); do
        for ((i = 0; i < count; i++)); do
            time_one "$r" "$s" $(((i + r + warmup) % count))
            sleep "$gap"
        done
    done
    [ -t 2 ] && printf '\r# round %d of %d' "$((r + warmup))" "$((rounds + warmup))" >&2
done
[ -t 2 ] && echo >&2
echo "# load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "$raw_out" ] || cp "$raw" "$raw_out"
if [ -s "$work/mapwait.err" ]; then
    echo "# what the helper reported:"
    sort "$work/mapwait.err" | uniq -c | sort -rn | head -5 | sed 's/^/#  /'
fi

# The page against its floor pages, in headless chromium: each load a fresh profile's, the three
# pages taking turns, with the bytes each fetched before its first frame.
page_line=
if wants page; then
    if [ ! -f "$site/index.html" ]; then
        echo "startup-bench: skipping the page: $site is not built" >&2
    elif [ ! -d "$root/tests/web/node_modules" ]; then
        echo "startup-bench: skipping the page: no tests/web/node_modules (cd tests/web && npm ci)" >&2
    else
        page_line=$(node "$root/tests/web/first-paint.mjs" "$site" "$rounds" 2>>"$work/page.err" |
            grep '^page ')
        [ -n "$page_line" ] || { echo "startup-bench: the page was not timed:" >&2; grep -v "^    at " "$work/page.err" | tail -n 5 >&2; }
    fi
fi
echo "# load at the end of the page $(cut -d' ' -f1-3 /proc/loadavg)"

# The tables: medians of the successful starts. The paint ratio pairs each start with its floor's
# start of the same round on the same server, so that load drifting between rounds cancels out:
# the Qt floor for Linux programs, the Win32 floor of the same word size for Windows ones.
awk -F'\t' -v order="${labels[*]}" -v suffixes="$(IFS=,; echo "${suffixes[*]}")" -v page="$page_line" '
function median(list,    v, n, i, j, t) {
    n = split(list, v, " ")
    if (n == 0) return ""
    for (i = 2; i <= n; i++)
        for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    lowest = v[1]; highest = v[n]
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function fmt(v, f) { return v == "" ? "-" : sprintf(f, v) }
function mib(v) { return v == "" ? "-" : sprintf("%.1f", v / 1024) }
function floorOf(name) {
    if (name ~ /^(game-wine32|win32-floor32)$/) return "win32-floor32"
    if (name ~ /^(game-wine|win32-floor)$/) return "win32-floor"
    return "qt-floor"
}
# The median of the rounds ratios of l to its floor f.
function ratioOf(l, f,    r, ratios) {
    ratios = ""
    for (r in rounds)
        if ((l, r) in paint && (f, r) in paint) ratios = ratios " " paint[l, r] / paint[f, r]
    return median(ratios)
}
function pageValue(key,    n, i, fields, kv) {
    n = split(page, fields, " ")
    for (i = 1; i <= n; i++) { split(fields[i], kv, "="); if (kv[1] == key) return kv[2] }
    return ""
}
{
    runs[$2]++
    if ($3 != 0) { fails[$2]++; next }
    n = split($4, fields, " ")
    for (i = 1; i <= n; i++) {
        split(fields[i], kv, "=")
        if (kv[2] != "" && kv[2] + 0 >= 0) values[$2, kv[1]] = values[$2, kv[1]] " " kv[2]
        if (kv[1] == "paint_ms" && kv[2] + 0 > 0) { paint[$2, $1] = kv[2]; rounds[$1] = 1 }
    }
}
END {
    ns = split(suffixes, suffix, ",")
    if (ns == 0) { ns = 1; suffix[1] = "" }
    nl = split(order, name, " ")
    if (nl > 0) {
        print ""
        print "| program | starts | failed | window ms | first paint ms (min-max) | final frame ms | CPU to window ms | CPU to paint ms | CPU ms | RSS MiB | PSS MiB | peak RSS MiB | floor | paint / floor | RSS - floor MiB |"
        print "|---|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|"
    }
    for (s = 1; s <= ns; s++) {
        for (k = 1; k <= nl; k++) {
            l = name[k] suffix[s]
            if (!(l in runs)) continue
            floor = floorOf(name[k]) suffix[s]
            floorRss = median(values[floor, "rss_kb"])
            ratio = fmt(ratioOf(l, floor), "%.2f")
            rss = median(values[l, "rss_kb"])
            delta = (rss != "" && floorRss != "") ? sprintf("%+.1f", (rss - floorRss) / 1024) : "-"
            firstPaint = median(values[l, "paint_ms"])
            if (firstPaint != "") firstPaint = sprintf("%.1f (%.1f-%.1f)", firstPaint, lowest, highest)
            printf "| %s | %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                l, runs[l], fails[l] + 0, fmt(median(values[l, "map_ms"]), "%.1f"),
                firstPaint == "" ? "-" : firstPaint, fmt(median(values[l, "final_ms"]), "%.1f"),
                fmt(median(values[l, "cpu_map_ms"]), "%.1f"), fmt(median(values[l, "cpu_paint_ms"]), "%.1f"),
                fmt(median(values[l, "cpu_ms"]), "%.0f"), mib(rss), mib(median(values[l, "pss_kb"])),
                mib(median(values[l, "hwm_kb"])), floor, ratio, delta
        }
    }

    # Side by side: the game on each system against the floor of that system.
    print ""
    print "| system | the game | its floor | game ms | floor ms | game / floor | bytes before the first frame (floor) |"
    print "|---|---|---|---:|---:|---:|---|"
    split("game game-first game-wine32 game-wine", games, " ")
    what["game"] = "Linux, ordinary start"; what["game-first"] = "Linux, very first start"
    what["game-wine32"] = "Windows under Wine, 32-bit"; what["game-wine"] = "Windows under Wine, 64-bit"
    for (s = 1; s <= ns; s++)
        for (g = 1; g <= 4; g++) {
            l = games[g] suffix[s]
            if (!(l in runs)) continue
            floor = floorOf(games[g]) suffix[s]
            printf "| %s%s | %s | %s | %s | %s | %s | - |\n", what[games[g]],
                suffix[s] == "" ? "" : " (openbox)", l, floor,
                fmt(median(values[l, "paint_ms"]), "%.1f"), fmt(median(values[floor, "paint_ms"]), "%.1f"),
                fmt(ratioOf(l, floor), "%.2f")
        }
    if (page != "")
        printf "| the browser (chromium) | index.html | floor.html | %s | %s | %s | %s (%s) |\n",
            pageValue("game_ms"), pageValue("floor_ms"), pageValue("ratio"), pageValue("game_bytes"),
            pageValue("floor_bytes")
    # What any WebAssembly program costs a page, against the same floor.
    if (pageValue("wasm_ratio") != "")
        printf "| the least WebAssembly program (chromium) | floor.html?wasm | floor.html | %s | %s | %s | - |\n",
            pageValue("wasm_floor_ms"), pageValue("floor_ms"), pageValue("wasm_ratio")
}
' "$raw"
