#!/usr/bin/env bash
# desktop-file-validate exits 0 on warnings; a warning here is a fault all the same.
# Hints (such as two main categories, which we list on purpose) are let through.
#   check_desktop_entry.sh <desktop-file-validate> <file.desktop>
set -euo pipefail
report=$("$1" "$2" 2>&1) || { echo "$report"; exit 1; }
echo "$report"
! grep -qE '(error|warning):' <<<"$report"
