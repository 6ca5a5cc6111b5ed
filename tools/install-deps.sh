#!/usr/bin/env bash
# Installs the Debian 12 packages that Quorvane needs, and only those that are missing: with `run`,
# what building and running the program need; with `test` (the default), the test lab as well.
# Runs as root, or through sudo otherwise. Safe to run again: a machine that has everything is
# left untouched and no package index is fetched.
set -euo pipefail

# What building and running the program need: tools/run installs only these.
run_packages=(
  # Toolchain and build.
  g++ cmake ninja-build pkg-config
  # Resource compiler and its preprocessor (clang also builds the fuzz targets); python3 for the
  # resources' generated header and the icon maker.
  llvm clang python3
  # Platform: text conversion lives in glibc; windows, glyphs, fonts (FreeType reads their line
  # metrics) and screenshots.
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libfreetype-dev libx11-dev zlib1g-dev
  fonts-ipafont-mincho fonts-ipafont-gothic fontconfig
  # The native Wayland driver: libwayland-client and -cursor with wayland-scanner, the protocols'
  # XML it generates code from (xdg-shell, viewporter, fractional scale, decoration, xdg-output,
  # activation), and xkbcommon for key maps and compose tables.
  libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev
  # The screen-reader bridge: ATK and atk-bridge, GLib, and D-Bus's headers for the probe that
  # asks the accessibility bus whether a screen reader is on.
  libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev libdbus-1-dev
  # X11's desktop settings and pointer: the X settings read on an XCB connection of their own,
  # and the cursor theme's arrow at the desktop's size through libXcursor.
  libxcb1-dev libxcursor-dev
)

# What the tests, benchmarks and fuzz targets add: tools/test installs these too.
test_packages=(
  # The fuzz targets' runtime.
  libclang-rt-14-dev
  # Tests, benchmarks and the exact reference of the fee tests.
  googletest libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev valgrind
  # Real-window tests: a bare virtual X server (xvfb, xdotool, x11-utils for xprop), the same
  # under a window manager (openbox), and a headless Wayland compositor with its keyboard,
  # screenshot and window-list tools (sway, wtype, grim; swaymsg comes with sway). sway runs
  # headless without any of its recommended packages.
  xvfb xauth xdotool x11-utils
  # X's primary selection from outside the program (xsel), for the X11 real-window test.
  xsel
  # The pointer's real-window test: the shown cursor's size through XFixes, and a cursor theme
  # with several sizes of its arrow (Adwaita).
  libxfixes-dev adwaita-icon-theme
  openbox
  # A second X11 window manager for the lane `wm2`: xfwm4, which reads its settings through
  # xfconfd, started by D-Bus activation in the lane's own D-Bus session (dbus, below).
  xfwm4
  sway wtype grim
  # The clipboard from outside the program on sway (wl-copy, wl-paste), for the Wayland driver's
  # clipboard test.
  wl-clipboard
  # The GNOME and KDE lanes: headless mutter and KWin, each in a D-Bus session of its own
  # (dbus-run-session comes with dbus, gdbus with libglib2.0-bin); mutter's keyboard and pointer
  # through GIO (libglib2.0-dev, above); KWin's fake-input and output-management protocols, from
  # which the lanes' key and pointer tool and output scale tool are generated
  # (plasma-wayland-protocols, wayland-scanner in libwayland-bin). Both compositors draw through
  # Mesa's software EGL (libgl1-mesa-dri).
  mutter kwin-wayland libglib2.0-bin plasma-wayland-protocols libgl1-mesa-dri
  # Screen readers: the scenario test's accessibility bus, D-Bus session, window manager and
  # pyatspi.
  at-spi2-core dbus python3-pyatspi gir1.2-atspi-2.0 python3-gi
  # The Orca lane (label orca): the screen reader itself; speech-dispatcher, whose dummy output
  # module plays through libao's null driver (its plugin is among the audio plugins), so that no
  # sound card is needed; and gsettings with its dconf backend and GNOME's schemas, for the
  # screen-reader-enabled key that a desktop sets when it starts a screen reader.
  orca speech-dispatcher speech-dispatcher-audio-plugins libao4
  dconf-gsettings-backend gsettings-desktop-schemas
  # The desktop's settings for low vision in the lanes wm and wayland: the desktop portal with its
  # GTK backend, which answers Settings from those gsettings keys, in the lane's D-Bus session.
  xdg-desktop-portal xdg-desktop-portal-gtk
  # A locale whose decimal mark is a comma, for the locale-independence test.
  locales
  clang-format
  # The Debian package: cpack's dependency search (dpkg-shlibdeps, file), and the validators that
  # the package tests run.
  dpkg-dev file lintian desktop-file-utils appstream man-db groff-base
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: tools/install-deps.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# de_DE.UTF-8 writes 1,5 for one and a half; the fee tests switch the whole process to it.
if [ "${1:-test}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "install-deps: generating the de_DE.UTF-8 locale"
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
