# Sourced by the scripts that cross-build from Debian's source packages. A build's cache key
# is a hash of its unpacked source (the patch series among it), so finding it means
# downloading and unpacking the source, tens of megabytes for Qt, on every call. The memo
# beside the cache maps what is known without a download (the archive index's entries for
# the packages, the building script and its other inputs) to the folder that key named;
# a machine that has the build then downloads nothing. A change to any of them misses the
# memo and takes the download path, which computes the key as before.

# memo_identity PACKAGE... -- FILE...: prints the identity, or nothing when the archive
# index lists none of the packages (no deb-src entries: the download path says so).
memo_identity() {
  local packages=() index
  while [[ $# -gt 0 && $1 != -- ]]; do
    packages+=("$1")
    shift
  done
  shift
  index=$(for package in "${packages[@]}"; do apt-cache showsrc "$package" 2>/dev/null; done)
  [[ -n $index ]] || return 0
  { printf '%s\n' "$index"; cat "$@"; } | sha256sum | cut -c1-16
}

# memo_lookup MEMO IDENTITY: prints the complete cached folder the memo names for IDENTITY;
# fails when there is none.
memo_lookup() {
  local memo=$1 identity=$2 folder
  [[ -n $identity && -f $memo ]] || return 1
  folder=$(awk -v id="$identity" '$1 == id { name = $2 } END { print name }' "$memo")
  [[ -n $folder && -f $(dirname "$memo")/$folder/.complete ]] || return 1
  echo "$(dirname "$memo")/$folder"
}

# memo_record MEMO IDENTITY FOLDER: notes that IDENTITY builds into FOLDER (a complete one).
memo_record() {
  [[ -n $2 ]] || return 0
  mkdir -p "$(dirname "$1")"
  echo "$2 ${3##*/}" >>"$1"
}
