# Path texts turned into host paths in a folder of 65536 files.
add_executable(bench_host_path ${CMAKE_CURRENT_LIST_DIR}/host_path.cpp)
target_link_libraries(bench_host_path PRIVATE project_options platform benchmark::benchmark)
