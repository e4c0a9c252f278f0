# The job flags of every script that builds (sourced by tools/build, tools/fuzz, tools/bench): one job per
# core the build may use, and -l: on a machine shared by several builds, new compile jobs wait while the load
# is above the core count. The load average is the whole machine's, so the limit is its core count
# (nproc --all), not the cores this build may use: under taskset on a larger, busy machine the build's share
# would hold it to one job.
# shellcheck shell=bash disable=SC2034  # used by the scripts that source it
build_jobs=(-j"$(nproc)" -l"$(( $(nproc --all) + 2 ))")
