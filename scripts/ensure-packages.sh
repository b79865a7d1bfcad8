#!/bin/sh
# Makes sure the Debian packages that building, running and testing need are
# installed: installs the missing ones as root (or through sudo), otherwise
# prints the one apt-get line and fails.
#
#   sh scripts/ensure-packages.sh            # the Linux build and its tests
#   sh scripts/ensure-packages.sh windows    # also the Windows cross build,
#                                            # its tests under wine, the zip
#   sh scripts/ensure-packages.sh aarch64    # also the aarch64 cross compiler,
#                                            # qemu to run what it builds, and
#                                            # the arm64 libraries it links
#                                            # (Debian multiarch: a name:arm64
#                                            # needs the arm64 architecture in
#                                            # dpkg, added when missing)
#   sh scripts/ensure-packages.sh browser    # also chromium, in which the
#                                            # tests look at the HTML page
#   sh scripts/ensure-packages.sh spreadsheet  # also LibreOffice Calc, which
#                                            # the tests let open the CSV
#                                            # report (soffice --headless)
set -eu

PACKAGES="cmake make g++ libncurses-dev libgtest-dev libbenchmark-dev nlohmann-json3-dev tmux clang libclang-rt-14-dev valgrind gettext locales python3"
for set in "$@"; do
    case "$set" in
        windows) PACKAGES="$PACKAGES g++-mingw-w64-x86-64-posix wine wine64 googletest zip" ;;
        aarch64) PACKAGES="$PACKAGES g++-aarch64-linux-gnu qemu-user libncurses-dev:arm64 libgtest-dev:arm64 libstdc++6:arm64" ;;
        browser) PACKAGES="$PACKAGES chromium" ;;
        spreadsheet) PACKAGES="$PACKAGES libreoffice-calc-nogui" ;;
        *) echo "ensure-packages.sh: unknown package set '$set' (known: windows, aarch64, browser, spreadsheet)" >&2; exit 2 ;;
    esac
done
[ "${ZK_EXTRA_PACKAGES:-}" ] && PACKAGES="$PACKAGES $ZK_EXTRA_PACKAGES"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
# The Hungarian locale, in which the tests check the Hungarian messages: a
# fresh Debian has the locales package's sources but not the locale itself.
ensure_hungarian_locale() {
    locale -a 2>/dev/null | grep -qix 'hu_HU.utf8' && return 0
    if [ "$(id -u)" = 0 ]; then
        localedef -i hu_HU -c -f UTF-8 hu_HU.UTF-8
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo localedef -i hu_HU -c -f UTF-8 hu_HU.UTF-8
    else
        echo "The hu_HU.UTF-8 locale is missing. Make it with:" >&2
        echo "  sudo localedef -i hu_HU -c -f UTF-8 hu_HU.UTF-8" >&2
        return 1
    fi
}

if [ -z "$missing" ]; then
    ensure_hungarian_locale
    exit 0
fi

# Foreign architectures that the missing packages need and dpkg does not
# know yet.
foreign=""
for p in $missing; do
    case "$p" in
        *:*)
            arch="${p##*:}"
            if ! dpkg --print-foreign-architectures | grep -qx "$arch" && [ "$arch" != "$(dpkg --print-architecture)" ]; then
                case " $foreign " in *" $arch "*) ;; *) foreign="$foreign $arch" ;; esac
            fi
            ;;
    esac
done

echo "Missing Debian packages:$missing" >&2
if [ "$(id -u)" = 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO="sudo"
else
    echo "Install them with:" >&2
    for arch in $foreign; do
        echo "  sudo dpkg --add-architecture $arch" >&2
    done
    [ -n "$foreign" ] && echo "  sudo apt-get update" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
for arch in $foreign; do
    $SUDO dpkg --add-architecture "$arch"
done
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
ensure_hungarian_locale
