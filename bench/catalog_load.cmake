# Loading a catalog of 65536 records, next to the executable and on the disc.
add_executable(bench_catalog_load ${CMAKE_CURRENT_LIST_DIR}/catalog_load.cpp)
target_link_libraries(bench_catalog_load PRIVATE project_options base benchmark::benchmark)
