#!/usr/bin/env bash
# The TFTP status monitor's refresh against a TFTP server on loopback, side by side with a bare
# fetch of the same file by the same client, in one run (bench_ink_refresh). The server is
# tftpd-hpa's in.tftpd, started here on a port of its own and stopped by its process id; it serves
# files only when started by root.
#   bench/inkgauge.sh BIN_DIR WORK_DIR      (RUNS=50 by default)
set -euo pipefail
bin=$1
work=$2
runs=${RUNS:-50}

rm -rf "$work"
mkdir -p "$work/served"
export QMX4_MACHINE=$work/machine
port=$((20000 + RANDOM % 20000))

# A 192-byte status file: ready, slot 1 at 85 %, waste 30 (big-endian fields).
status=$work/served/PrStatus
head -c 192 /dev/zero >"$status"
put() { printf "$2" | dd of="$status" bs=1 seek="$1" conv=notrunc status=none; }
put 32 '\x00\x00\x00\x01'
put 146 '\x00\x55'
put 188 '\x00\x00\x00\x1e'

/usr/sbin/in.tftpd -L -s "$work/served" -a "127.0.0.1:$port" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 0.3

"$bin/qmx4" tcpip-port IP_bench 127.0.0.1 "$port" >/dev/null
"$bin/qmx4" printer add "Bench plotter" "Mutoh VJ-1618 QMX4" IP_bench >/dev/null
"$bin/bench_ink_refresh" "Bench plotter" 127.0.0.1 "$port" "$runs"
