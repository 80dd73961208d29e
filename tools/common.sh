# Shared set-up of the build scripts: installs what a fresh machine lacks, then configures.
set -euo pipefail

KIV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KIV_PACKAGES=(cmake g++ make libgtest-dev libbenchmark-dev)

kiv_install_packages() {
  local missing=()
  for p in "${KIV_PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
  else
    echo "Please install these packages first (as root: apt-get install ${missing[*]})" >&2
    exit 1
  fi
}

# kiv_configure BUILD_DIR [cmake options...]
kiv_configure() {
  local dir="$1"
  shift
  cmake -S "$KIV_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_BUILD_TESTS=ON "$@" >/dev/null
}

kiv_jobs() { nproc 2>/dev/null || echo 4; }
