# A folder of 10,000 recordings opened as the collection against the demo:
# a program and a script (bench/folder_start.sh BUILD_DIR), run by hand or by
# the benchmark table, never by ctest.
add_executable(folder_start ${CMAKE_CURRENT_LIST_DIR}/folder_start.cpp)
target_link_libraries(folder_start PRIVATE project_options player_app)
