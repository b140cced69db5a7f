#!/usr/bin/env bash
# The AppStream metainfo passes appstreamcli validate (no network) and its
# newest release is the version the build makes.
#   check_metainfo.sh <metainfo.xml> <project version>
set -euo pipefail
metainfo="$1"
version="$2"
command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed"; exit 77; }

appstreamcli validate --no-net "$metainfo"
first_release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)"
if [ "$first_release" != "$version" ]; then
    echo "the newest release in $metainfo is '$first_release', the build makes $version"
    exit 1
fi
grep -q '<mediatype>application/x-timeval</mediatype>' "$metainfo" \
    || { echo "the metainfo does not name the analysis file type"; exit 1; }
echo "metainfo: ok"
