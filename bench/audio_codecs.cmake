# Codec decoding and encoding through the format slots against bare loops and
# libFLAC alone.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_LIBFLAC REQUIRED IMPORTED_TARGET flac)
sonmira_bench(audio_codecs SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodecBench.cpp LIBS model_codecs PkgConfig::BENCH_LIBFLAC)
add_dependencies(bench_audio_codecs Flac)
