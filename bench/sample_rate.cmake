# Ten minutes of stereo converted to another rate, against libsoxr and
# libsamplerate.
if(TARGET foundation_dsp)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
  pkg_check_modules(SAMPLERATE REQUIRED IMPORTED_TARGET samplerate)
  sonmira_bench(sample_rate SOURCES ${CMAKE_CURRENT_LIST_DIR}/SampleRateBench.cpp
                LIBS foundation_dsp foundation_testkit PkgConfig::SOXR PkgConfig::SAMPLERATE)
endif()
