#!/usr/bin/env bash
# Runs the layering check on this tree: it must fail with exactly the lines of expected.txt.
checker=$1 tree=$2
out=$(bash "$checker" "$tree")
rc=$?
if [ "$rc" -ne 1 ]; then echo "expected exit 1, got $rc"; exit 1; fi
diff <(printf '%s\n' "$out") "$tree/expected.txt"
