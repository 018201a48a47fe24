#!/usr/bin/env bash
# Fails (exit 1) on every C++ file of ours that clang-format, with the committed .clang-format,
# would change, and names them; `devtools/check_format.sh --fix` rewrites them in place instead.
# Third-party sources (third_party/) are left as their authors wrote them.
#
# The test run checks it (the CTest case SourcesKeepTheFormat, when clang-format is installed).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format > /dev/null || { echo "clang-format is not installed (apt-get install clang-format)"; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc' ':!:third_party/**')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  echo "formatted ${#files[@]} files"
  exit 0
fi
changed=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" > /dev/null 2>&1 || changed+=("$f")
done
if [ ${#changed[@]} -gt 0 ]; then
  printf '%s\n' "${changed[@]}"
  echo "${#changed[@]} of ${#files[@]} files are not formatted as .clang-format says (devtools/check_format.sh --fix)"
  exit 1
fi
echo "all ${#files[@]} files are formatted"
