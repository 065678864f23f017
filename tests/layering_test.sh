#!/bin/bash
# The folders under src/ are layered; each may include headers of its own folder and of
# the folders before it only, and only the main window and start-up see the main window.
# Prints every include that breaks the order and fails if there is one.
set -euo pipefail
src=${1:?usage: layering_test.sh SRC_DIR}
order=(core platform tags projects generators shell app)
broken=0
for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[i]}
  above=("${order[@]:i+1}")
  [ ${#above[@]} -eq 0 ] && continue
  pattern="#include \"($(IFS='|'; echo "${above[*]}"))/"
  if grep -rnE "$pattern" "$src/$folder"; then broken=1; fi
done
if grep -rln 'shell/tform1\.h\|TForm1::Instance' "$src" | grep -v -e "/shell/tform1\.\(h\|cpp\)$" -e "/app/"; then
  broken=1
fi
exit $broken
