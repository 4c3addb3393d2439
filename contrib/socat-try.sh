#!/bin/sh
# A quick try without a service manager: run this in the Kivran area of a
# node with TALVORM on PATH, then "telnet localhost 2323" from another
# terminal. Each connection gets its own TALVORM (fork); Ctrl-C stops it.
# TALVORM_PORT chooses another port.
exec socat "TCP-LISTEN:${TALVORM_PORT:-2323},reuseaddr,fork,bind=127.0.0.1" \
  EXEC:"env TALVO_COM1=telnet TALVORM 2400 1"
