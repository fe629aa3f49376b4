#!/bin/sh
# Validates every Turtle file of an LV2 bundle against the installed LV2 core and extension bundles with
# lv2_validate (Debian's lv2-dev, through sord_validate). Fails on any error, on a warning, and
# when the bundle has no Turtle file.
set -eu
bundle=$1
files=$(find "$bundle" -name '*.ttl' | sort)
[ -n "$files" ] || { echo "no .ttl files in $bundle"; exit 1; }
# shellcheck disable=SC2086
output=$(lv2_validate $files 2>&1) || { echo "$output"; exit 1; }
echo "$output" | grep -v '^Skipping\|^Loading'
echo "$output" | grep -q '^Found 0 errors' || exit 1
if echo "$output" | grep -qi 'warning'; then
  exit 1
fi
