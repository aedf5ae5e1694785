#!/bin/sh
# twin_mounts.sh [--windows] TEST [ARG...]: mounts two fresh tmpfs side by side, m1 and m2, each
# holding d/ with a file of its own (ONLY1.TXT, ONLY2.TXT), made until both d/ have the same
# inode and times; runs TEST with their parent in VB_TWIN_MOUNTS (a Windows path with
# --windows) and unmounts them. Exits 77, a skip, where mounting is not permitted.
set -u
windows=false
if [ "$1" = --windows ]; then
    windows=true
    shift
fi
parent=$(mktemp -d "${TMPDIR:-/tmp}/vbtwins.XXXXXX") || exit 1
unmount() {
    umount "$parent/m1" "$parent/m2" 2>/dev/null
}
trap 'unmount; rm -rf "$parent"' EXIT
mkdir "$parent/m1" "$parent/m2"
facts() {
    stat -c '%i %Y %y %z' "$parent/m$1/d"
}
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    if ! mount -t tmpfs vbtwin "$parent/m1" 2>/dev/null ||
        ! mount -t tmpfs vbtwin "$parent/m2" 2>/dev/null; then
        echo "mounting a tmpfs is not permitted here"
        exit 77
    fi
    mkdir "$parent/m1/d" "$parent/m2/d"
    touch "$parent/m1/d/ONLY1.TXT" "$parent/m2/d/ONLY2.TXT"
    [ "$(facts 1)" = "$(facts 2)" ] && break
    unmount
done
where=$parent
if $windows; then
    where=$(winepath -w "$parent") || exit 1
fi
VB_TWIN_MOUNTS=$where "$@"
