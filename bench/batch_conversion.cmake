# Two hundred 30-second stereo Wave files converted to FLAC level 5 through
# the batch conversion's task manager on 1, 2, 4, 8 and all the cores the
# process may use, against flac -5 run by xargs -P on the same cores.
if(TARGET engine_batch)
  sonmira_bench(batch_conversion SOURCES ${CMAKE_CURRENT_LIST_DIR}/BatchConversionBench.cpp
                LIBS engine_batch model_codecs model_document framework_appkit foundation_testkit)
  add_dependencies(bench_batch_conversion Flac) # the conversions load the codec library
endif()
