# Ogg Vorbis decoding and encoding through the format slots against
# libvorbisfile and libvorbisenc alone.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BENCH_VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
sonmira_bench(audio_codecs_ogg SOURCES ${CMAKE_CURRENT_LIST_DIR}/OggBench.cpp LIBS model_codecs PkgConfig::BENCH_VORBIS)
add_dependencies(bench_audio_codecs_ogg Ogg Vorbis)
