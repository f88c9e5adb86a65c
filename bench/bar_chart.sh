#!/usr/bin/env bash
# Draws a clustered bar chart as an SVG file with gnuplot, on a logarithmic
# scale, for the measures in bench/ to show their results:
#
#   bench/bar_chart.sh OUTPUT.svg TITLE Y-LABEL DATA SERIES...
#
# DATA has one row per group of bars: the group's label in double quotes, then
# one number per SERIES, in the order the series are named. The file holds no
# date, path or user name, so that the same numbers always give the same bytes.
set -euo pipefail
(($# >= 5)) || { echo "usage: bench/bar_chart.sh OUTPUT.svg TITLE Y-LABEL DATA SERIES..." >&2; exit 2; }
output=$1 title=$2 ylabel=$3 data=$4
shift 4

plots=("'$data' using 2:xtic(1) title '$1'")
column=3
for series in "${@:2}"; do
    plots+=("'' using $column title '$series'")
    column=$((column + 1))
done
(
    IFS=,
    gnuplot <<EOF
set terminal svg size 960,540 font 'sans,13' noenhanced background rgb 'white'
set output '$output'
set title '$title'
set ylabel '$ylabel'
set logscale y
set grid ytics mytics
set key outside top center horizontal
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set xtics nomirror rotate by -30
set format y '%g'
plot ${plots[*]}
EOF
)
