# A minute of 8 channels of 24-bit 96 kHz recorded from the simulated
# loopback device at real-time pace: dropped buffers, the recorder's
# processor time, and the time from the stop to the take open as a document,
# beside sox writing the same minute and cp of the take.
sonmira_bench(record SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordBench.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestApplication.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestWindowApplication.cpp LIBS engine_devices engine_processing model_document)
if(TARGET quilo_bundle)
  add_dependencies(bench_record quilo_bundle)
endif()
