# Ten minutes of stereo played through the playback engine and the streaming
# engine to the simulated output at its free pace.
sonmira_bench(playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlaybackStreamingBench.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestApplication.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestWindowApplication.cpp LIBS engine_devices engine_processing model_document)
if(TARGET quilo_bundle)
  add_dependencies(bench_playback quilo_bundle)
endif()
