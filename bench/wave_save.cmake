# Saving a long Wave document whose audio is untouched, against cp and
# sndfile-convert (each with a sync of the written file).
sonmira_bench(wave_save SOURCES ${CMAKE_CURRENT_LIST_DIR}/WaveSaveBench.cpp LIBS model_document model_formats)
