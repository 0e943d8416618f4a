# Libraries of the desktop services: crash reports symbolise their backtraces through elfutils' libdw.
pkg_check_modules(DW REQUIRED IMPORTED_TARGET libdw)
target_link_libraries(volantis_core PRIVATE PkgConfig::DW)
# Gameplay video: FFmpeg's encoders and muxers, and its scaler for the colour conversion.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale)
target_link_libraries(volantis_platform PRIVATE PkgConfig::FFMPEG)
