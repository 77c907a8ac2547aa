# How long until Pause, a mute and a seek are heard on the sound server's
# monitor: a program and a script (bench/control_latency.sh BUILD_DIR), run by
# hand or by the benchmark table, never by ctest.
add_executable(control_latency ${CMAKE_CURRENT_LIST_DIR}/control_latency.cpp)
target_link_libraries(control_latency PRIVATE project_options playback_engine Qt6::Core)
