#!/usr/bin/env bash
# Fetches the Debian source packages the Windows build compiles itself (Dear ImGui and GLFW,
# pinned to the versions the Linux build links) and unpacks them into <folder>/imgui and
# <folder>/glfw3. apt runs on a configuration of its own inside <folder>: a sources list with
# only deb-src lines of the Debian archive, its lists and cache beside it; the system's apt
# sources and state are never read or changed. apt checks what it fetches against the
# archive's signed index as for any package. With both folders present it does nothing.
#
# usage: scripts/windows-sources.sh <folder>
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <folder>" >&2; exit 2; }
folder=$1

# Source package, version, and the folder the package unpacks to.
packages=(
  "imgui 1.86+ds-1 imgui-1.86+ds"
  "glfw3 3.3.8-1 glfw3-3.3.8"
)
archive=${KORVANE_DEBIAN_ARCHIVE:-http://deb.debian.org/debian}
suite=bookworm
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

missing=()
for entry in "${packages[@]}"; do
  read -r name _ _ <<<"$entry"
  [ -d "$folder/$name" ] || missing+=("$entry")
done
[ ${#missing[@]} -eq 0 ] && exit 0

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
apt_dir=$folder/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
         "$apt_dir/preferences.d"
echo "deb-src [signed-by=$keyring] $archive $suite main" >"$apt_dir/sources.list"
: >"$apt_dir/status"

# Everything apt reads or writes points into the build folder. The downloads run as the
# calling user: the sandbox user could not write there.
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::Etc::Preferences=$apt_dir/preferences"
  -o "Dir::Etc::PreferencesParts=$apt_dir/preferences.d"
  -o "Dir::State=$apt_dir"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::State::status=$apt_dir/status"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1"
)

echo "Fetching the Debian sources of the Windows build into $folder"
apt-get -qq "${apt_options[@]}" update

work=$folder/unpack
rm -rf "$work"
mkdir -p "$work"
for entry in "${missing[@]}"; do
  read -r name version unpacked <<<"$entry"
  (cd "$work" && apt-get -qq "${apt_options[@]}" source "$name=$version" >/dev/null)
  [ -d "$work/$unpacked" ] || { echo "$name $version did not unpack to $unpacked" >&2; exit 1; }
  mv "$work/$unpacked" "$folder/$name"
done
rm -rf "$work"
