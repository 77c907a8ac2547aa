# The longest step of the UI thread at a track start while the whole player
# runs: a program and a script (bench/track_start_steps.sh BUILD_DIR), run by
# hand or by the benchmark table, never by ctest.
add_executable(track_start_steps ${CMAKE_CURRENT_LIST_DIR}/track_start_steps.cpp)
target_link_libraries(track_start_steps PRIVATE project_options player_app)
