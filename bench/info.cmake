# Loading notes and pages into the HTML viewer: an ordinary notes file, and a
# damaged page of several megabytes, a page with a large photograph.
add_executable(bench_info_pages ${CMAKE_CURRENT_LIST_DIR}/info_pages.cpp)
target_link_libraries(bench_info_pages PRIVATE project_options info JPEG::JPEG benchmark::benchmark)
