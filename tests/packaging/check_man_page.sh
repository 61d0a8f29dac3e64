#!/usr/bin/env bash
# Checks a manual page against the program it describes: the page renders
# without a single groff warning on a UTF-8 terminal and on a plain ASCII
# one (man in the C locale; a character that has no ASCII form vanishes), every option and command that the
# program's --help lists is described on the page, and the page describes
# no option that --help does not list.
# Usage: check_man_page.sh PAGE [PROGRAM]
set -euo pipefail
page=$1
program=${2:-}

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1; groff -man -Tascii -ww -z "$page" 2>&1)
if [[ -n "$warnings" ]]; then
  echo "$page does not render cleanly:" >&2
  echo "$warnings" >&2
  exit 1
fi
echo "$page renders without warnings"
[[ -n "$program" ]] || exit 0

help=$("$program" --help)
# The page's text with roff's escaped hyphens made plain.
text=$(sed -e 's/\\-/-/g' "$page")
status=0
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qF -- "$option" <<<"$text" || {
    echo "--help lists $option, the manual page does not" >&2
    status=1
  }
done
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$text" | sort -u); do
  grep -qF -- "$option" <<<"$help" || {
    echo "the manual page describes $option, --help does not" >&2
    status=1
  }
done
# The commands: the first word of each line of --help's Commands section.
for command in $(sed -n '/^Commands:/,/^$/p' <<<"$help" | awk 'NR > 1 && NF {print $1}'); do
  grep -qE "^\.(B|BI|TP) +$command( |$)|^\.BI +\"?$command" <<<"$text" || {
    echo "--help lists the command $command, the manual page does not describe it" >&2
    status=1
  }
done
[[ $status -eq 0 ]] && echo "the manual page covers every option and command of --help"
exit $status
