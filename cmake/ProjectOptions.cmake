# One interface target carries the language level, the warnings and the Qt
# strictness defines for every target of the player.
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
target_compile_options(project_options INTERFACE -Wall -Wextra)
target_compile_definitions(project_options INTERFACE
  QT_NO_KEYWORDS
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x060000)
# A fuzzing build (clang): every target is instrumented for libFuzzer and runs
# under AddressSanitizer and UndefinedBehaviorSanitizer; fuzz/ then also
# builds the fuzz_<input> programs. Use a build folder of its own.
option(PLAYER_FUZZ "Build the libFuzzer programs of fuzz/ (needs clang)" OFF)
if(PLAYER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PLAYER_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(project_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
# The optimised builds are hardened as Debian hardens its packages: checked
# buffer functions, and the relocations bound at start and made read-only.
# Not in the sanitizer and fuzzing builds, whose own checks take their place.
if(NOT PLAYER_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  target_compile_options(project_options INTERFACE
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(project_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
# Includes are written from the repository root: "platform/IniFile.h".
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR})

# add_player_test(name SOURCES files... LIBS libs...) builds a GoogleTest program and
# registers it with CTest; windows tests run on the offscreen platform.
function(add_player_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MP3PLAYER_AUDIO_SINK=fakesink sync=true"
    TIMEOUT 300)
endfunction()
