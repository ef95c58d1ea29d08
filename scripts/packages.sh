# Sourced by ./play and ./test: installs the missing Debian packages of
# scripts/packages.txt when run as root, else says how to.

project_packages() {
  sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "${BASH_SOURCE[0]}")/packages.txt"
}

missing_packages() {
  local pkg status
  for pkg in $(project_packages); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || echo "$pkg"
  done
}

# Returns non-zero when packages are missing and cannot be installed here.
ensure_packages() {
  local missing
  missing=$(missing_packages | tr '\n' ' ')
  missing=${missing% }
  [[ -z $missing ]] && return 0
  if [[ $(id -u) -eq 0 ]]; then
    echo "installing missing packages: $missing"
    # Package lists may be empty on a fresh machine.
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  else
    echo "missing packages; install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
    return 1
  fi
}
