# Rendering 10 minutes of stereo 24-bit 96 kHz audio to Wave through the
# background queue, against cp and sox of the same file.
sonmira_bench(render SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp LIBS engine_render model_document model_formats)
