# Mixing 8, 32 and 128 stereo tracks of 48 kHz clips with fades in blocks of
# 512 through the montage stream, beside a plain loop that sums the same
# buffers: within 2x at 128 tracks, and a ratio that stays level as the
# tracks grow (linear growth).
sonmira_bench(montage_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/MontageStreamBench.cpp LIBS engine_montage)
