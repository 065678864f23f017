#!/usr/bin/env bash
# Launches the program N times (default 30) beside a CPU hog, each on fresh folders,
# until its window answers a second launch, and reports every launch that ended by
# itself before that (with its exit status and the crash log it left).
set -uo pipefail
program=${1:?usage: launch_under_load.sh PATH/TO/quorvane [COUNT]}
count=${2:-30}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
yes >/dev/null &
hog=$!
trap 'kill $hog 2>/dev/null' EXIT
failures=0
for i in $(seq 1 "$count"); do
  home=$(mktemp -d)
  export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
  mkdir -p "$XDG_CONFIG_HOME/Halvorend/Quorvane"
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Halvorend\\Quorvane\\Helpers]\r\n"ShowTipOfTheDay"=dword:00000000\r\n\r\n' \
    >"$XDG_CONFIG_HOME/Halvorend/Quorvane/settings.reg"
  start=$(date +%s.%N)
  "$program" >"$home/out.log" 2>&1 &
  pid=$!
  up=no
  for _ in $(seq 1 600); do
    if ! kill -0 $pid 2>/dev/null; then break; fi
    # The running window's event loop answers a later launch (an empty list of pages).
    if /usr/bin/python3 - <<'PY' 2>/dev/null; then up=yes; break; fi
import hashlib, os, socket, sys
key = os.environ["XDG_CONFIG_HOME"] + "/Halvorend/Quorvane/settings.reg\n" + \
      os.environ["XDG_DATA_HOME"] + "/Halvorend/Quorvane/"
name = "/tmp/quorvane-%d-%s" % (os.getuid(), hashlib.sha256(key.encode()).hexdigest()[:16])
s = socket.socket(socket.AF_UNIX)
s.settimeout(2)
s.connect(name)
s.sendall(b"\n")
sys.exit(0 if s.recv(3) == b"ok\n" else 1)
PY
    sleep 0.2
  done
  took=$(echo "$(date +%s.%N) - $start" | bc)
  if [ $up = yes ]; then
    kill $pid; wait $pid 2>/dev/null
    echo "launch $i: up after ${took}s"
  else
    wait $pid; status=$?
    failures=$((failures + 1))
    echo "launch $i: ENDED with status $status after ${took}s"
    sed 's/^/    /' "$home/out.log" | tail -20
    [ -f "$XDG_CONFIG_HOME/Halvorend/Quorvane/crash.log" ] && sed 's/^/    /' "$XDG_CONFIG_HOME/Halvorend/Quorvane/crash.log"
  fi
  rm -rf "$home"
done
echo "$failures of $count launches ended before their window was up"
[ $failures -eq 0 ]
