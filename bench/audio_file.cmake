# Reading Wave and AIFF files into float through the multi-file buffer,
# against libsndfile's read of the same file.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
sonmira_bench(audio_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioFileReadBench.cpp
              LIBS model_document model_formats PkgConfig::SNDFILE)
