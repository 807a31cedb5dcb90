# The start-up plug-in scan over 300 plug-in files, cold (every file through
# the checker program) and warm (from the cache), beside a stat walk of the
# same files. Needs the fixture plug-ins and the checker (a tests build).
if(TARGET engine_plugins_scan AND SONMIRA_SCAN_FIXTURE_DIR)
  sonmira_bench(plugin_scan SOURCES ${CMAKE_CURRENT_LIST_DIR}/PluginScanBench.cpp LIBS engine_plugins_scan foundation_testkit)
  add_dependencies(bench_plugin_scan FixPlain sonmira-pluginchecker)
  target_compile_definitions(bench_plugin_scan PRIVATE SONMIRA_SCAN_FIXTURE_DIR="${SONMIRA_SCAN_FIXTURE_DIR}"
    SONMIRA_PLUGIN_CHECKER="${SONMIRA_STAGE_LIBEXEC}/sonmira-pluginchecker")
endif()
