#!/bin/sh
# `make bench-serve`: zerkam15-report --serve beside nginx serving the same
# bytes as static files, on the same cores, on loopback, each under wrk with
# 1, 10, 100 and 1,000 keep-alive clients on /, /board and /eredmeny.csv,
# the two taking turns. Prints for each: requests per second of both and
# their ratio, the p99 latency of both, the socket errors of both, the CPU
# time each spent per request (us/r), and at the end the peak memory
# (VmHWM) of the server and of nginx's processes.
#
#   sh scripts/bench-serve.sh BUILD_DIR
#
# SERVE_CPUS (4-7): the cores of the server and of nginx (taskset);
# WRK_CPUS (8-11): wrk's; SECONDS_EACH (3): each wrk run; ROUNDS (2): turns
# of each pair; CLIENTS ("1 10 100 1000"); PATHS ("/ /board /eredmeny.csv").
# nginx runs as the user who runs this, from a configuration in a
# temporary folder, on a free loopback port; without nginx only the server
# is measured.
set -eu

BUILD=${1:?usage: bench-serve.sh BUILD_DIR}
SERVE_CPUS=${SERVE_CPUS:-4-7}
WRK_CPUS=${WRK_CPUS:-8-11}
SECONDS_EACH=${SECONDS_EACH:-3}
ROUNDS=${ROUNDS:-2}
CLIENTS=${CLIENTS:-"1 10 100 1000"}
PATHS=${PATHS:-"/ /board /eredmeny.csv"}
NGINX=${NGINX:-$(command -v nginx || echo /usr/sbin/nginx)}
SERVER=${SERVER:-$BUILD/zerkam15-report}

command -v wrk >/dev/null || { echo "bench-serve: wrk is not installed" >&2; exit 1; }
[ -x "$NGINX" ] || NGINX=

WORK=$(mktemp -d "${TMPDIR:-/tmp}/bench-serve.XXXXXX")
SERVER_PID=
NGINX_PID=
finish() {
    [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null || true
    [ -n "$NGINX_PID" ] && kill -QUIT "$NGINX_PID" 2>/dev/null || true
    [ -n "$SERVER_PID" ] && wait "$SERVER_PID" 2>/dev/null || true
    [ -n "$NGINX_PID" ] && wait "$NGINX_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap finish EXIT INT TERM

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The server on the 30-team sample.
mkdir -p "$WORK/data" "$WORK/site" "$WORK/nginx"
"$BUILD/bench_serve" --write-sample "$WORK/data/"
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
taskset -c "$SERVE_CPUS" "$SERVER" --serve 127.0.0.1:0 "$WORK/data/" 2>"$WORK/server.err" &
SERVER_PID=$!
SERVER_PORT=
for _ in $(seq 200); do
    SERVER_PORT=$(sed -n 's|.*serving http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$WORK/server.err" | head -n 1)
    [ -n "$SERVER_PORT" ] && break
    sleep 0.05
done
[ -n "$SERVER_PORT" ] || { cat "$WORK/server.err" >&2; exit 1; }

# The same bytes as nginx's static files.
curl -s -o "$WORK/site/index.html" "http://127.0.0.1:$SERVER_PORT/"
curl -s -o "$WORK/site/board" "http://127.0.0.1:$SERVER_PORT/board"
curl -s -o "$WORK/site/eredmeny.csv" "http://127.0.0.1:$SERVER_PORT/eredmeny.csv"

if [ -n "$NGINX" ]; then
    NGINX_PORT=$(free_port)
    USER_LINE=
    [ "$(id -u)" = 0 ] && USER_LINE="user $(id -un) $(id -gn);"
    WORKERS=$(taskset -c "$SERVE_CPUS" nproc)
    cat >"$WORK/nginx/nginx.conf" <<EOF
$USER_LINE
worker_processes $WORKERS;
daemon off;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/error.log warn;
worker_rlimit_nofile 65536;
events { worker_connections 8192; }
http {
    access_log off;
    client_body_temp_path $WORK/nginx/body;
    proxy_temp_path $WORK/nginx/proxy;
    fastcgi_temp_path $WORK/nginx/fastcgi;
    uwsgi_temp_path $WORK/nginx/uwsgi;
    scgi_temp_path $WORK/nginx/scgi;
    types { text/html html; text/csv csv; }
    default_type text/html;
    charset utf-8;
    charset_types text/csv;
    sendfile on;
    tcp_nopush on;
    tcp_nodelay on;
    keepalive_timeout 65;
    keepalive_requests 100000000;
    server {
        listen 127.0.0.1:$NGINX_PORT;
        root $WORK/site;
        location = / { try_files /index.html =404; }
    }
}
EOF
    taskset -c "$SERVE_CPUS" "$NGINX" -p "$WORK/nginx" -c "$WORK/nginx/nginx.conf" -e "$WORK/nginx/error.log" &
    NGINX_PID=$!
    for _ in $(seq 200); do
        curl -s -o /dev/null "http://127.0.0.1:$NGINX_PORT/" && break
        sleep 0.05
    done
    NGINX_PIDS="$NGINX_PID $(pgrep -P "$NGINX_PID" | tr '\n' ' ')"
    for path in $PATHS; do
        curl -s "http://127.0.0.1:$NGINX_PORT$path" | cmp -s - "$WORK/site/$(echo "$path" | sed 's|^/$|/index.html|; s|^/||')" ||
            { echo "bench-serve: nginx does not serve the same bytes for $path" >&2; exit 1; }
    done
fi

# The CPU time the processes given have spent, in clock ticks.
ticks() {
    total=0
    for pid in "$@"; do
        t=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
        total=$((total + t))
    done
    echo "$total"
}

# One wrk run: "requests/s p99_ms errors cpu_us_per_request" on stdout; the
# processes of the server measured follow the clients.
measure() { # port path clients pid...
    port=$1 path=$2 clients=$3
    shift 3
    threads=$clients
    [ "$threads" -gt 4 ] && threads=4
    before=$(ticks "$@")
    taskset -c "$WRK_CPUS" wrk -t "$threads" -c "$clients" -d "${SECONDS_EACH}s" --timeout 10s --latency \
        "http://127.0.0.1:$port$path" >"$WORK/wrk.out" 2>&1 || true
    after=$(ticks "$@")
    awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" '
        function ms(v) {
            if (v ~ /us$/) return substr(v, 1, length(v) - 2) / 1000;
            if (v ~ /ms$/) return substr(v, 1, length(v) - 2) + 0;
            if (v ~ /s$/) return substr(v, 1, length(v) - 1) * 1000;
            return v + 0;
        }
        /Requests\/sec:/ { rps = $2 }
        / requests in / { requests = $1 }
        $1 == "99%" { p99 = ms($2) }
        /Socket errors:/ { gsub(",", ""); errors = $4 + $6 + $8 + $10 }
        /Non-2xx/ { errors += $NF }
        END { printf "%.0f %.3f %d %.1f\n", rps, p99, errors, (requests > 0 ? ticks / hz * 1e6 / requests : 0) }
    ' "$WORK/wrk.out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "zerkam15-report --serve vs nginx $($NGINX -v 2>&1 | sed 's|.*/||'), cores $SERVE_CPUS (wrk on $WRK_CPUS), ${SECONDS_EACH} s x $ROUNDS each, medians"
printf '%-13s %7s %9s %9s %6s %9s %9s %6s %6s %6s %6s\n' path clients "server/s" "nginx/s" ratio "p99 srv" "p99 ngx" \
    "err s" "err n" "us/r s" "us/r n"
for clients in $CLIENTS; do
    for path in $PATHS; do
        : >"$WORK/s.txt"
        : >"$WORK/n.txt"
        for _ in $(seq "$ROUNDS"); do
            measure "$SERVER_PORT" "$path" "$clients" "$SERVER_PID" >>"$WORK/s.txt"
            [ -n "$NGINX" ] && measure "$NGINX_PORT" "$path" "$clients" $NGINX_PIDS >>"$WORK/n.txt"
        done
        s_rps=$(cut -d' ' -f1 "$WORK/s.txt" | median)
        s_p99=$(cut -d' ' -f2 "$WORK/s.txt" | median)
        s_err=$(cut -d' ' -f3 "$WORK/s.txt" | awk '{ t += $1 } END { print t + 0 }')
        s_cpu=$(cut -d' ' -f4 "$WORK/s.txt" | median)
        if [ -n "$NGINX" ]; then
            n_rps=$(cut -d' ' -f1 "$WORK/n.txt" | median)
            n_p99=$(cut -d' ' -f2 "$WORK/n.txt" | median)
            n_err=$(cut -d' ' -f3 "$WORK/n.txt" | awk '{ t += $1 } END { print t + 0 }')
            n_cpu=$(cut -d' ' -f4 "$WORK/n.txt" | median)
            ratio=$(awk -v s="$s_rps" -v n="$n_rps" 'BEGIN { if (n > 0) printf "%.2f", s / n; else print "-" }')
        else
            n_rps=- n_p99=- n_err=- n_cpu=- ratio=-
        fi
        printf '%-13s %7s %9.0f %9s %6s %7.2fms %7sms %6s %6s %6s %6s\n' "$path" "$clients" "$s_rps" "$n_rps" "$ratio" \
            "$s_p99" "$n_p99" "$s_err" "$n_err" "$s_cpu" "$n_cpu"
    done
done

kib() { awk -v f="$2" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
server_peak=$(kib "$SERVER_PID" VmHWM:)
echo "peak memory of the server (VmHWM): $((server_peak / 1024)) MiB ($server_peak kB; goal <= 16 MiB)"
if [ -n "$NGINX" ]; then
    total=0
    for pid in $NGINX_PID $(pgrep -P "$NGINX_PID" || true); do total=$((total + $(kib "$pid" VmHWM:))); done
    echo "peak memory of nginx, master and workers (VmHWM summed): $((total / 1024)) MiB ($total kB)"
fi
