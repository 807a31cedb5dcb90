# Rendering 10 minutes of stereo 24-bit 96 kHz audio to Wave through the
# background queue, against cp and sox of the same file, and through the
# limiter, the resampler and the dither to 16-bit FLAC against sox.
sonmira_bench(render SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp LIBS engine_render engine_master model_document model_formats model_codecs)
add_dependencies(bench_render Flac) # the FLAC rendering loads the codec library
