# Reducing a whole document's peaks to a view's columns against one pass
# over the bytes the reduction needs.
sonmira_bench(peak_reduction SOURCES ${CMAKE_CURRENT_LIST_DIR}/PeakReductionBench.cpp LIBS gui_waveview)
