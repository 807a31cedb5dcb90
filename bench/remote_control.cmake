# A controller's stream through the fake MIDI backend into the remote-control
# manager: latency and completeness against a locked queue on the same tick.
if(TARGET engine_remote)
  sonmira_bench(remote_control SOURCES ${CMAKE_CURRENT_LIST_DIR}/RemoteControlBench.cpp LIBS engine_remote)
endif()
