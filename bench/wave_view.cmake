# Redrawing a waveform from its peaks and from its samples against plain
# line drawing and plain reads.
sonmira_bench(wave_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/WaveformPaintBench.cpp LIBS gui_waveview)
# Opening a one-hour file into a view, with and without its peak file.
sonmira_bench(wave_view_open SOURCES ${CMAKE_CURRENT_LIST_DIR}/WaveViewOpenBench.cpp LIBS gui_waveview model_formats)
