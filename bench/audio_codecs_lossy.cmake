# MP3 and AAC encoding and decoding through the format slots against the
# lame, mpg123 and ffmpeg command-line tools.
sonmira_bench(audio_codecs_lossy SOURCES ${CMAKE_CURRENT_LIST_DIR}/LossyCodecBench.cpp LIBS model_codecs model_formats)
add_dependencies(bench_audio_codecs_lossy vada)
