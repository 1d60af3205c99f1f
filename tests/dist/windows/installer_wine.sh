#!/usr/bin/env bash
# The Windows installer under Wine, used as a player would: an older version installed first, a
# picture changed and one added and some progress made, the build's version installed over it, the
# game started from its shortcut's folder, then the uninstaller. Every step in silence (/S).
#
#   installer_wine.sh LOADER PREFIX CPACK BUILD_DIR SOURCE_DIR VERSION PUBLISHER
#
# LOADER is Wine's loader matching the build (wine or wine64), PREFIX the Wine prefix these runs
# keep, CPACK the cpack that makes the installers from BUILD_DIR's CPack configuration, SOURCE_DIR
# the checkout (the shipped pictures, the end-to-end helpers), VERSION and PUBLISHER what the
# installed-programs entry must say.
# Exits 77, which the test command counts as skipped, only without Xvfb or xdotool.
set -u

source "$5/tests/e2e/wine_session.sh"

cpack=$3
build=$(realpath "$4")
source=$(realpath "$5")
version=$6
publisher=$7
background=$source/assets/background.bmp
shots=

command -v python3 >/dev/null || fail "python3 is not installed"
# No desktop entries on this machine for the shortcuts the installer makes in the prefix.
export WINEDLLOVERRIDES=winemenubuilder.exe=d
start_wine_session "$1" "$2"

# --- the installers: the build's, and the same game called an older version
make_installer() { # make_installer FOLDER [CPACK OPTION...]
    local folder=$tmp/$1
    shift
    "$cpack" --config "$build/CPackConfig.cmake" -G NSIS -B "$folder" "$@" >"$tmp/cpack.log" 2>&1 ||
        fail "cpack made no installer: $(cat "$tmp/cpack.log")"
    installer=$(ls "$folder"/*.exe 2>/dev/null)
    [[ -f $installer ]] || fail "cpack left no installer in $folder"
}
make_installer older -D CPACK_PACKAGE_VERSION=0.9 -D CPACK_PACKAGE_VERSION_MAJOR=0 \
    -D CPACK_PACKAGE_VERSION_MINOR=9
older=$installer
make_installer newer
newer=$installer
grep -qa 'level="asInvoker"' "$newer" || fail "$newer asks for more than the player's own rights"

# --- where things go: the player's folders, and a Windows path (all on C:) as a file here
value() { # value KEY NAME: the registry value's data, empty where there is none
    wine_run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
here() { # here WINDOWS_PATH: sets path to that file on this machine
    path=${1//\\//}
    [[ $path == C:/* ]] || fail "'$1' is not on drive C:"
    path=$prefix/drive_c/${path#C:/}
}
folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
instdir=$(value "$folders" 'Local AppData')\\Programs\\Pavimo
shortcut=$(value "$folders" Programs)\\Pavimo.lnk
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pavimo'
progress='HKCU\Software\Pavimo'
here "$instdir"
folder=$path
here "$shortcut"
link_file=$path
run_installer() { # run_installer INSTALLER
    wine_run "Z:${1//\//\\}" /S || fail "$(basename "$1") /S failed"
}

# A fresh start: nothing left by an earlier run.
wine_run reg delete "$entry" /f >/dev/null 2>&1
wine_run reg delete "$progress" /f >/dev/null 2>&1
rm -rf "$folder" "$link_file"

# --- the older version, then what the player made of it
run_installer "$older"
[[ $(value "$entry" DisplayVersion) == 0.9 ]] ||
    fail "the older installer's entry says version $(value "$entry" DisplayVersion)"
cp "$folder/Graph/4.grl" "$folder/Graph/3.grl"
cp "$folder/Graph/1.grl" "$folder/Graph/11.grl"
wine_run reg add "$progress" /v gate /t REG_DWORD /d 4 /f >/dev/null || fail "cannot set the progress"

# --- the build's version over it: the files, the player's pictures and progress, the entry
run_installer "$newer"
( cd "$folder" && find . -type f | sort ) >"$tmp/files"
expected=(./README.txt ./Uninstall.exe ./pavimo-grl.exe ./pavimo.exe)
for number in 1 2 3 4 5 6 7 8 9 10 11; do
    expected+=("./Graph/$number.grl")
done
[[ $(cat "$tmp/files") == "$(printf '%s\n' "${expected[@]}" | sort)" ]] ||
    fail "$instdir holds: $(tr '\n' ' ' <"$tmp/files")"
for number in 1 2 4 5 6 7 8 9 10; do
    cmp -s "$folder/Graph/$number.grl" "$source/Graph/$number.grl" ||
        fail "Graph\\$number.grl is not the shipped picture"
done
cmp -s "$folder/Graph/3.grl" "$source/Graph/4.grl" || fail "the player's Graph\\3.grl was overwritten"
cmp -s "$folder/Graph/11.grl" "$source/Graph/1.grl" || fail "the player's Graph\\11.grl was changed"
[[ $(value "$progress" gate) == 0x4 ]] || fail "after the install the progress is $(value "$progress" gate)"

size=$(du -s --apparent-size --block-size=1024 "$folder" | cut -f1)
declare -A shown=(
    [DisplayName]=Pavimo
    [DisplayVersion]=$version
    [Publisher]=$publisher
    [DisplayIcon]="$instdir\\pavimo.exe,0"
    [InstallLocation]=$instdir
    [UninstallString]="\"$instdir\\Uninstall.exe\""
    [QuietUninstallString]="\"$instdir\\Uninstall.exe\" /S"
)
for name in "${!shown[@]}"; do
    [[ $(value "$entry" "$name") == "${shown[$name]}" ]] ||
        fail "the entry's $name is '$(value "$entry" "$name")', expected '${shown[$name]}'"
done
estimated=$(($(value "$entry" EstimatedSize)))
((estimated > size - 16 && estimated < size + 16)) ||
    fail "the entry's size is $estimated KB, the folder's $size KB"
echo "ok: $version installed over 0.9 into $instdir: the player's pictures and progress kept, the entry as expected"

# --- the shortcut, and the game started in its working folder
[[ -f $link_file ]] || fail "no shortcut $shortcut"
mapfile -t link < <(python3 "$source/tests/dist/windows/shortcut.py" "$link_file")
[[ ${link[0]} == "$instdir\\pavimo.exe" && ${link[1]} == "$instdir" &&
    ${link[2]} == "$instdir\\pavimo.exe,0" ]] ||
    fail "the shortcut starts '${link[0]}' in '${link[1]}' with the icon '${link[2]}'"
here "${link[1]}"
(cd "$path" && exec "$loader" "${link[0]}" </dev/null >"$tmp/game.log" 2>&1) &
game_pid=$!
first_window 30
close_button_ends_game 10
echo "ok: the shortcut starts the installed game in its folder, which shows its pictures"

# --- the uninstaller, in silence; it runs on from a copy of itself, so its end is waited for
uninstall=$(value "$entry" UninstallString)
wine_run "${uninstall//\"/}" /S || fail "$uninstall /S failed"
uninstalled() { [[ ! -e $folder/Uninstall.exe && -z $(value "$entry" DisplayName) ]]; }
poll 30 uninstalled || fail "the uninstaller did not finish"
left=$(cd "$folder" && find . | sort | tr '\n' ' ')
[[ $left == ". ./Graph ./Graph/11.grl ./Graph/3.grl " ]] ||
    fail "after the uninstall $instdir holds: $left"
[[ ! -e $link_file ]] || fail "the uninstaller left the shortcut"
[[ $(value "$progress" gate) == 0x4 ]] || fail "after the uninstall the progress is $(value "$progress" gate)"
echo "ok: the uninstaller took the game, its shipped pictures, shortcut and entry; the player's pictures and progress stay"
