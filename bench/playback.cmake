# The media engine's CPU cost against gst-play-1.0: a program and a script,
# run by hand (bench/playback_cpu.sh BUILD_DIR), never by ctest.
add_executable(playback_bench ${CMAKE_CURRENT_LIST_DIR}/playback_bench.cpp)
target_link_libraries(playback_bench PRIVATE project_options playback_engine)
