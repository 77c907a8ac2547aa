# What the time left costs the UI thread on a catalog of 65536 records.
add_executable(bench_time_left ${CMAKE_CURRENT_LIST_DIR}/time_left.cpp)
target_link_libraries(bench_time_left PRIVATE project_options core_logic benchmark::benchmark)
