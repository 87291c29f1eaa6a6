# shellcheck shell=bash
# What the scripts share: the Debian 12 packages that Zelvor needs, and the build. Sourced, not run.
# Progress goes to standard error, so that standard output is the program's own.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages_to_run=(
  cmake ninja-build g++ ccache mold
  qt6-base-dev qt6-translations-l10n qt6-qpa-plugins libgl-dev libqt6svg6 breeze-icon-theme
  firebird-dev firebird3.0-server-core
  libintelrdfpmath-dev libfmt-dev libsimpleini-dev libgtest-dev libgmock-dev libqrencode-dev pkgconf
  fonts-dejavu-core fonts-liberation xdg-utils
)
# shellcheck disable=SC2034  # Read by scripts/bench.
packages_to_bench=(
  "${packages_to_run[@]}"
  # The peer that the bench sets the chain of a sale beside (bench/tryton_chain.py).
  tryton-server tryton-modules-sale tryton-modules-account-invoice-stock tryton-proteus
)
# shellcheck disable=SC2034  # Read by scripts/test.
packages_to_test=(
  "${packages_to_run[@]}"
  xvfb xauth xdotool openbox poppler-utils zbar-tools firebird3.0-server firebird3.0-utils clang-format
)

# install_missing PACKAGE...
install_missing() {
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not a Debian system. Zelvor needs the equivalents of: $*" >&2
    return
  fi

  local package missing=()
  for package in "$@"; do
    [[ $(dpkg-query --show --showformat='${db:Status-Status} ' "$package" 2>/dev/null) =~ (^| )installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get --quiet --yes --option DPkg::Lock::Timeout=300)
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "Packages are missing and there is no sudo. As root, run: apt-get install ${missing[*]}" >&2
      return 1
    fi
    apt=(sudo "${apt[@]}")
  fi
  echo "Installing ${missing[*]}" >&2
  "${apt[@]}" update >&2
  "${apt[@]}" install --no-install-recommends "${missing[@]}" >&2
}

# build_folder PRESET
build_folder() {
  if [[ $1 == dev ]]; then echo "$root/build"; else echo "$root/build-$1"; fi
}

# build PRESET [TARGET]
build() {
  cmake -S "$root" --preset "$1" --log-level=WARNING >&2
  cmake --build "$(build_folder "$1")" --target "${2:-all}" >&2
}

# launch PRESET COMMAND...
launch() {
  # The sanitizers of g++ 12 cannot start under the wide address randomisation of recent kernels.
  if [[ $1 == [at]san ]] && setarch --addr-no-randomize true 2>/dev/null; then
    setarch --addr-no-randomize "${@:2}"
  else
    "${@:2}"
  fi
}
