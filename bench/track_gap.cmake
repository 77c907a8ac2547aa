# The silence at a track change, heard on the sound server's monitor while the
# whole player runs: a program and a script (bench/track_gap.sh BUILD_DIR),
# run by hand or by the benchmark table, never by ctest.
add_executable(track_gap ${CMAKE_CURRENT_LIST_DIR}/track_gap.cpp)
target_link_libraries(track_gap PRIVATE project_options player_app PkgConfig::GST)
