#!/usr/bin/env bash
# Page recordings under load: wrk with 1,000 concurrent connections for 10 s against the cache
# in front of the origin (deploy/nginx-cache.conf), then the same load against the origin alone
# (deploy/nginx.conf), both nginx on loopback, one after the other in this run. Each request asks
# a random page of Arabic reciter 1 with a random "?number", as the app does. The cache is warmed
# first (every page once), so the figure is the steady state, not the first fetches; both servers
# run with the worker count of this machine. Prints
#   serve_cached_rps: X req/s | baseline Y req/s | ratio R
# and the 99th-percentile latency and the error count of both.
# Usage: bench/serve_load.sh CONTENT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
content=$(cd "${1:?content folder}" && pwd)
nginx=$(command -v nginx || echo /usr/sbin/nginx)
command -v wrk >/dev/null || { echo "serve_load: wrk is missing (scripts/deps.sh installs it)" >&2; exit 1; }
ulimit -n 20000 2>/dev/null || true
tmp=$(mktemp -d /tmp/serve-load.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT

port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
user=""; [ "$(id -u)" -eq 0 ] && user="user root;"

# $1 kind (origin|cache), $2 folder, $3 update port, $4 recordings port, $5/$6 origin ports
start() {
    local kind=$1 dir=$2 sub conf
    mkdir -p "$dir/logs" "$dir/cache"
    if [ "$kind" = origin ]; then sub=mirvale conf=nginx.conf; else sub=mirvale-cache conf=nginx-cache.conf; fi
    cp "$here/deploy/$conf" "$dir/"
    mkdir -p "$dir/$sub"
    printf '%s\nworker_processes auto;\nworker_rlimit_nofile 20000;\npid %s/logs/nginx.pid;\nerror_log %s/logs/error.log error;\n' \
        "$user" "$dir" "$dir" >"$dir/$sub/main.conf"
    if [ "$kind" = origin ]; then
        printf 'root %s;\naccess_log off;\n' "$content" >"$dir/$sub/http.conf"
    else
        printf 'proxy_cache_path %s/cache levels=1:2 keys_zone=mirvale:16m use_temp_path=off;\naccess_log off;\n' "$dir" >"$dir/$sub/http.conf"
        printf 'upstream mirvale_update { server 127.0.0.1:%s; keepalive 32; }\nupstream mirvale_recordings { server 127.0.0.1:%s; keepalive 64; }\n' "$5" "$6" >>"$dir/$sub/http.conf"
    fi
    echo "listen 127.0.0.1:$3 backlog=4096;" >"$dir/$sub/listen-update.conf"
    echo "listen 127.0.0.1:$4 backlog=4096;" >"$dir/$sub/listen-recordings.conf"
    "$nginx" -p "$dir" -e "$dir/logs/error.log" -c "$dir/$conf" -g 'daemon off;' &
    pids+=($!)
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$4") 2>/dev/null && return 0
        sleep 0.05
    done
    echo "serve_load: nginx ($kind) did not start" >&2
    cat "$dir/logs/error.log" >&2
    exit 1
}

# Random pages of reciter 1 (every recording in the content folder) and a random number after "?".
{
    echo "paths = {"
    (cd "$content" && find Audio-quran/_qaari1 -name '*.mp3' | sort | sed 's#.*#  "/&",#')
    echo "}"
    cat <<'LUA'
math.randomseed(os.time())
request = function()
  return wrk.format("GET", paths[math.random(#paths)] .. "?" .. math.random(101, 999))
end
LUA
} >"$tmp/pages.lua"

op_u=$(port); op_r=$(port); cp_u=$(port); cp_r=$(port)
start origin "$tmp/origin" "$op_u" "$op_r"
start cache "$tmp/cache" "$cp_u" "$cp_r" "$op_u" "$op_r"

# Warm the cache with every page once.
wrk -t2 -c64 -d3s -s "$tmp/pages.lua" "http://127.0.0.1:$cp_r" >/dev/null

load() {
    wrk -t2 -c1000 -d10s --timeout 10s --latency -s "$tmp/pages.lua" "$1" >"$tmp/out"
    rps=$(awk '/^Requests\/sec:/ {print $2}' "$tmp/out")
    p99=$(awk '$1 == "99%" {print $2}' "$tmp/out")
    errors=$(awk '/Socket errors:/ {gsub(",", ""); n += $4 + $6 + $8 + $10} /Non-2xx/ {n += $5} END {print n + 0}' "$tmp/out")
}
load "http://127.0.0.1:$cp_r"; c_rps=$rps c_p99=$p99 c_err=$errors
load "http://127.0.0.1:$op_r"; o_rps=$rps o_p99=$p99 o_err=$errors
ratio=$(awk -v a="$c_rps" -v b="$o_rps" 'BEGIN {printf "%.2f", a / b}')
echo "serve_cached_rps: $c_rps req/s | baseline $o_rps req/s | ratio $ratio"
echo "serve_cached_p99: $c_p99 | baseline $o_p99"
echo "serve_errors: $c_err | baseline $o_err"
