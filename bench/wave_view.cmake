# Redrawing a waveform from its peaks and from its samples against plain
# line drawing and plain reads.
sonmira_bench(wave_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/WaveformPaintBench.cpp LIBS wave_view)
