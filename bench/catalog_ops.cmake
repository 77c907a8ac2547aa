# The catalog's tree, play order and play-list operations at 65536 records.
add_executable(bench_catalog_ops ${CMAKE_CURRENT_LIST_DIR}/catalog_ops.cpp)
target_link_libraries(bench_catalog_ops PRIVATE project_options catalog_logic benchmark::benchmark)

# The same rebuild through the catalog window: font measuring and the view.
add_executable(bench_catalog_window ${CMAKE_CURRENT_LIST_DIR}/catalog_window.cpp)
target_link_libraries(bench_catalog_window PRIVATE project_options catalog_window
  benchmark::benchmark)
