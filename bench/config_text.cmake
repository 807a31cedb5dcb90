# Reading configuration text and marker files of many keys: the time must
# grow in proportion to the text (it grew with its square once).
sonmira_bench(config_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfigTextBench.cpp LIBS model_document)
