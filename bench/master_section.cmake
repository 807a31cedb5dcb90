# Playback at 96 kHz stereo through the master section with built-in
# plug-ins in its slots, over the playback engine's own loop.
sonmira_bench(master_section SOURCES ${CMAKE_CURRENT_LIST_DIR}/MasterSectionBench.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestApplication.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestWindowApplication.cpp LIBS engine_master engine_devices engine_processing model_document)
if(TARGET quilo_bundle)
  add_dependencies(bench_master_section quilo_bundle)
endif()
