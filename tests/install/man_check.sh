#!/usr/bin/env bash
# The man page says what --help says: every option of the game and of its two subcommands, and
# every exit code, is in packaging/fleetforge.6.
set -euo pipefail
game="$1"
page="$2"
text=$(sed 's/\\-/-/g' "$page")
status=0
for sub in "" simulate autoplay; do
  # Options of the help's "Options:" block: "  -h,--help   ..." -> -h and --help.
  opts=$("$game" $sub --help | sed -n '/^Options:/,/^$/p' | grep -oE '^  -[^ ]+' | tr ',' '\n' | tr -d ' ')
  for opt in $opts; do
    grep -qF -- "$opt" <<<"$text" || { echo "the man page lacks ${sub:+$sub }$opt"; status=1; }
  done
done
grep -q '^\.SS fleetforge simulate' "$page" && grep -q '^\.SS fleetforge autoplay' "$page" ||
  { echo "the man page lacks a subcommand"; status=1; }
for code in 0 1 2 3 4 5; do
  grep -A1 '^\.SH EXIT STATUS' -A40 "$page" | grep -qx ".B $code" || { echo "no exit code $code"; status=1; }
done
# The script's commands, as the help's footer lists them.
words=$("$game" --help | sed -n '/^Script lines/,/^"screen"/p' | tr '\n' ' ' |
  sed -e 's/^Script lines (see the README): /, /' -e 's/quit\..*/quit/' |
  grep -oE '(^|, )[a-z]+(/[a-z]+)*' | tr -d ', ' | tr '/' '\n' | sort -u)
[ -n "$words" ] || { echo "no script commands in the help"; status=1; }
for word in $words; do
  sed -n '/^\.SH SCRIPT LANGUAGE/,/^\.SH EXIT/p' "$page" | grep -qw "$word" ||
    { echo "the script language lacks $word"; status=1; }
done
[ $status -eq 0 ] && echo "the man page names every option, subcommand, exit code and script command"
exit $status
