# The built-in "Gain" plug-in through the hosting wrapper and through the
# effect element beside the same gain by a plain loop over the same buffers:
# the hosting overhead per block.
if(TARGET engine_plugins_host)
  sonmira_bench(qbx3_hosting SOURCES ${CMAKE_CURRENT_LIST_DIR}/Qbx3HostingBench.cpp LIBS engine_plugins_host)
  add_dependencies(bench_qbx3_hosting qbx3_gain_module)
  target_compile_definitions(bench_qbx3_hosting PRIVATE SONMIRA_GAIN_MODULE="${SONMIRA_STAGE_LIB}/Gain.qbx3")
endif()
