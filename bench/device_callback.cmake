# A minute of stereo 96 kHz in blocks of 64 frames on the simulated output at
# real-time pace while the main thread holds the document's lock in bursts:
# what the device callback costs per block and how many blocks it missed.
sonmira_bench(device_callback SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceCallbackBench.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestApplication.cpp
  ${CMAKE_SOURCE_DIR}/engine/devices/tests/DeviceTestWindowApplication.cpp LIBS engine_devices engine_processing model_document)
if(TARGET quilo_bundle)
  add_dependencies(bench_device_callback quilo_bundle)
endif()
