# Painting the whole track area of a montage of 32 tracks and 1,000 clips
# over an hour of audio, zoomed out and at 1:1, against painting one
# audio-file view of the same length.
sonmira_bench(montage_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/MontageViewPaintBench.cpp
  LIBS gui_montage model_formats)
