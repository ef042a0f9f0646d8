#!/usr/bin/env bash
# Two copies of the real program, one sharing its demo session, the other watching it: first
# on this machine's loopback, then in two network namespaces joined by a veth pair (a default
# route each, so the copies find their own veth address), where namespaces can be made.
# Needs an X display (ctest runs it under scripts/with-display.sh).
set -euo pipefail
program="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

fail() { echo "FAIL: $*"; for f in "$out"/*.log; do echo "  == $f"; sed 's/^/  | /' "$f"; done; exit 1; }
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" "$2" | tail -1; }

# A config folder: send address, listen address, stored mode, sender name.
config() {
  mkdir -p "$1/Korvane/config"
  cat >"$1/Korvane/config/config.json" <<EOF
{"config_version":1,
 "overlay":{"broadcast_to":"$2","broadcast_name":"$5","broadcast_enabled":true,"receive_from":"$3","receive_enabled":true},
 "lan":{"mode":"$4","share_hz":30,"announce":true}}
EOF
}

drive="2.5 click START; 5.5 shot SHOT; 6 report; 6.3 quit"

# run PREFIX NAME ARGS...: one copy in the background, its log in NAME.log.
run() {
  local prefix="$1" name="$2"
  shift 2
  XDG_CONFIG_HOME="$out/$name" KORVANE_DRIVE="${drive/SHOT/$out/$name.png}" \
    $prefix timeout 60 "$program" "$@" >"$out/$name.log" 2>&1 &
}

# pair SHARER_PREFIX WATCHER_PREFIX SHARER WATCHER: the sharing copy on the demo and the
# watching one with no game, side by side; then what each counted.
pair() {
  local sharer="$3" watcher="$4"
  run "$1" "$sharer" --demo
  local a=$!
  run "$2" "$watcher"
  local b=$!
  wait "$a" || fail "$sharer did not end cleanly"
  wait "$b" || fail "$watcher did not end cleanly"
  local sent watched peers
  sent=$(field lan_sent "$out/$sharer.log")
  watched=$(field lan_watched "$out/$watcher.log")
  peers=$(field lan_peers "$out/$watcher.log")
  [ -n "$sent" ] && [ "$sent" -gt 30 ] || fail "$sharer sent ${sent:-nothing}"
  [ -n "$watched" ] && [ "$watched" -gt 30 ] || fail "$watcher watched ${watched:-nothing}"
  [ "${peers:-0}" -ge 1 ] || fail "$watcher did not find the sharer (${peers:-no} peers)"
  echo "$sharer sent $sent, $watcher watched $watched and lists $peers peer(s)"
}

# 1. Loopback, discovery kept on this machine on a port of this run's own.
port=$((42000 + $$ % 4000 * 2))
export KORVANE_DISCOVERY="loopback:$((port + 1))"
config "$out/sharer" "127.0.0.1:$port" "" "Share" "Ana"
config "$out/watcher" "" "127.0.0.1:$port" "Off" ""
pair "" "" sharer watcher

# The sharing window in the real program: opened by the LAN button, a tab, closed by CLOSE,
# which writes the LAN keys to config.json.
XDG_CONFIG_HOME="$out/watcher" KORVANE_DRIVE="2.5 click START; 3.3 click LAN; 4.2 shot $out/sharing.png;
4.3 click SEND MINE; 5 shot $out/sharing-send.png; 5.1 click CLOSE; 5.8 shot $out/closed.png; 6 quit" \
  timeout 60 "$program" >"$out/window.log" 2>&1 || fail "the window run did not end cleanly"
grep -q "drive: clicking LAN" "$out/window.log" || fail "the LAN button was not pressed"
grep -q "drive: clicking CLOSE" "$out/window.log" || fail "the sharing window's CLOSE was not pressed"
grep -q '"mode": "Watch"' "$out/watcher/Korvane/config/config.json" ||
  fail "closing did not write the mode: $(cat "$out/watcher/Korvane/config/config.json")"

# 2. Two namespaces on one veth pair: the copies meet only each other.
unset KORVANE_DISCOVERY
ns_a="korvane-lan-a-$$"
ns_b="korvane-lan-b-$$"
cleanup() { ip netns del "$ns_a" 2>/dev/null || true; ip netns del "$ns_b" 2>/dev/null || true; }
trap cleanup EXIT
if ! { ip netns add "$ns_a" && ip netns add "$ns_b"; } 2>/dev/null; then
  echo "SKIP namespaces: network namespaces cannot be made here"
  echo "lan test passed"
  exit 0
fi
veth_a="kva$$"
veth_b="kvb$$"
ip link add "${veth_a:0:15}" type veth peer name "${veth_b:0:15}"
ip link set "${veth_a:0:15}" netns "$ns_a"
ip link set "${veth_b:0:15}" netns "$ns_b"
ip -n "$ns_a" addr add 10.211.7.1/24 dev "${veth_a:0:15}"
ip -n "$ns_b" addr add 10.211.7.2/24 dev "${veth_b:0:15}"
for ns in "$ns_a" "$ns_b"; do ip -n "$ns" link set lo up; done
ip -n "$ns_a" link set "${veth_a:0:15}" up multicast on
ip -n "$ns_b" link set "${veth_b:0:15}" up multicast on
ip -n "$ns_a" route add default via 10.211.7.2
ip -n "$ns_b" route add default via 10.211.7.1
config "$out/ns_sharer" "10.211.7.2:9001" "" "Share" "Ana"
config "$out/ns_watcher" "" "0.0.0.0:9001" "Off" ""
pair "ip netns exec $ns_a" "ip netns exec $ns_b" ns_sharer ns_watcher
echo "lan test passed"
