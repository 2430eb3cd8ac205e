#!/usr/bin/env bash
# Checks that the C++ sources are laid out as .clang-format says.
#   scripts/check-format.sh          every C++ file in the repository
#   scripts/check-format.sh BASE     only those changed since BASE (a commit),
#                                    committed or not: for a quick look
#                                    before committing
#   scripts/check-format.sh --fix [BASE]
#                                    reformats those files instead
# Lists each file that differs and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=no
if [ "${1:-}" = --fix ]; then
  fix=yes
  shift
fi
base="${1:-}"

formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "clang-format is not installed (scripts/install-deps.sh test installs it)" >&2
  exit 2
fi

patterns=('*.cpp' '*.h')
if [ -n "$base" ]; then
  mapfile -t files < <({
    git diff --name-only --diff-filter=ACMR "$base" -- "${patterns[@]}"
    git ls-files --others --exclude-standard -- "${patterns[@]}"
  } | sort -u)
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi

if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files to check"
  exit 0
fi

if [ "$fix" = yes ]; then
  "$formatter" -i "${files[@]}"
  echo "formatted ${#files[@]} files"
  exit 0
fi

unformatted=()
for file in "${files[@]}"; do
  if ! "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted as .clang-format says (scripts/check-format.sh --fix${base:+ $base} mends them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
