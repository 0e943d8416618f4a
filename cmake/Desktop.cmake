# Libraries of the desktop services: crash reports symbolise their backtraces through elfutils' libdw.
pkg_check_modules(DW REQUIRED IMPORTED_TARGET libdw)
target_link_libraries(volantis_platform PUBLIC PkgConfig::DW)
