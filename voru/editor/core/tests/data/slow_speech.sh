#!/bin/sh
# Stands in for the speech program: reads its standard input slowly, a few kilobytes
# at a time, and keeps what it read in the file $VORU_SPOKEN_TEXT when that is set.
out=${VORU_SPOKEN_TEXT:-/dev/null}
while [ "$(dd bs=4096 count=1 2>/dev/null | tee -a "$out" | wc -c)" -gt 0 ]; do
    sleep 0.01
done
