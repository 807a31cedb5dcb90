# The level meter, oscilloscope and spectroscope fed as playback feeds them,
# and the spectroscope's FFT against the FFT library's own plan.
if(TARGET engine_meters)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
  sonmira_bench(meters SOURCES ${CMAKE_CURRENT_LIST_DIR}/MetersBench.cpp LIBS engine_meters PkgConfig::FFTW3F)
endif()
