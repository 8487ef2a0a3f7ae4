#!/bin/sh
# A fresh run of the art generator writes the same bytes as the build's run did into res/generated.
set -eu
python="$1"; root="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$root/tools/art/generate.py" --out "$out" >/dev/null
diff -r -q "$root/res/generated" "$out"
echo "art generator: same bytes"
