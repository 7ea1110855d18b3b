# Shared by the install and package checks (sourced): how a check fails or skips itself.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skips the check (exit 77, which CTest reports as skipped) when the tool $1 from the Debian
# package $2 is missing.
need() {
  command -v "$1" >/dev/null || {
    echo "SKIP: $1 is not installed (package $2)"
    exit 77
  }
}
