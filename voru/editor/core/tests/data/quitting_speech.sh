#!/bin/sh
# Stands in for a speech program that exits at once, without reading anything.
exit 0
