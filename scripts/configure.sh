# Sourced by the scripts: configures a build directory with Ninja and the
# options given. CMake cannot switch the generator of a build directory, so
# one that an earlier configuration made with another (make, say) is
# configured afresh; the options given are set either way, whatever that
# configuration left in its cache.
#   configure_build SOURCE_DIR BUILD_DIR [-DOPTION=VALUE...]
configure_build() {
    local source_dir=$1 dir=$2
    shift 2
    local cache=$dir/CMakeCache.txt
    if [[ -f $cache ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        echo "$dir was configured with another generator than Ninja: configuring it afresh"
        rm -rf "$cache" "$dir/CMakeFiles"
    fi
    cmake -S "$source_dir" -B "$dir" -G Ninja "$@"
}
