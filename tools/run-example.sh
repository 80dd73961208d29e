#!/usr/bin/env bash
# Builds the plug-in and the example host program, then runs the example.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kiv_install_packages
BUILD="$KIV_ROOT/build"
kiv_configure "$BUILD" -DKIV_WERROR=ON
cmake --build "$BUILD" -j "$(kiv_jobs)" --target KivExampleHost
"$BUILD/bin/KivExampleHost" "$@"
