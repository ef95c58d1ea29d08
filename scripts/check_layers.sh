#!/usr/bin/env bash
# Fails, naming the file, line and include, where a lower layer includes a
# higher one: the runtime knows nothing of the game or the app, the game
# nothing of the app, and inside the game the service rooms know nothing of
# the clips, controller/ nothing of ui/, and worlds/ nothing of the screen
# flow or the puzzles that run on it.
set -uo pipefail
cd "$(dirname "$0")/.."

# FOLDER FORBIDDEN-INCLUDE-PREFIX
rules=(
  "src/runtime game/"
  "src/runtime app/"
  "src/game app/"
  "src/game/ui game/clips/"
  "src/game/controller game/ui/"
  "src/game/clips/worlds game/clips/flow/"
  "src/game/clips/worlds game/clips/puzzles/"
)

status=0
for rule in "${rules[@]}"; do
  read -r folder prefix <<<"$rule"
  while IFS= read -r hit; do
    echo "layer check: $hit (nothing in $folder/ may include $prefix)"
    status=1
  done < <(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]${prefix}" "$folder" \
             --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.cc' 2>/dev/null)
done
[[ $status -eq 0 ]] && echo "layer check: passed"
exit $status
