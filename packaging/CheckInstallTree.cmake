# Installs the build into a temporary DESTDIR under /usr and checks the tree:
# both programs, the desktop entry, the icon at every size (a PNG of its
# folder's size) and as SVG, the metainfo, both manual pages, the copyright
# file and the changelog; the desktop entry and the metainfo must validate and
# name the one application id, and the desktop entry offers the player for a
# folder and hands it the folder.
#   cmake -DBUILD_DIR=<build> -DAPP_ID=<id> -P CheckInstallTree.cmake
string(RANDOM LENGTH 10 suffix)
set(tmp_root "$ENV{TMPDIR}")
if(NOT tmp_root)
  set(tmp_root /tmp)
endif()
set(dest "${tmp_root}/mp3player-install-${suffix}")
set(failures "")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${dest} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE_RECURSE "${dest}")
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(root "${dest}/usr")
set(expected
  bin/mp3player
  bin/mp3collection
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/man/man1/mp3player.1.gz
  share/man/man1/mp3collection.1.gz
  share/doc/mp3player/copyright
  share/doc/mp3player/changelog.gz)
set(icon_sizes 16 22 24 32 48 64 128 256)
foreach(size ${icon_sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS "${root}/${file}")
    list(APPEND failures "missing: ${file}")
  endif()
endforeach()

foreach(program mp3player mp3collection)
  if(EXISTS "${root}/bin/${program}" AND NOT IS_DIRECTORY "${root}/bin/${program}")
    file(READ "${root}/bin/${program}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
      list(APPEND failures "bin/${program} is not a program")
    endif()
  endif()
endforeach()

# A PNG's width and height are the two big-endian words at offset 16.
foreach(size ${icon_sizes})
  set(icon "${root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
  if(EXISTS "${icon}")
    file(READ "${icon}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
      list(APPEND failures "icon in ${size}x${size} is ${width}x${height}")
    endif()
  endif()
endforeach()

set(desktop "${root}/share/applications/${APP_ID}.desktop")
set(metainfo "${root}/share/metainfo/${APP_ID}.metainfo.xml")
if(EXISTS "${desktop}")
  execute_process(COMMAND desktop-file-validate "${desktop}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR out MATCHES "error")
    list(APPEND failures "desktop-file-validate: ${out}${err}")
  endif()
  file(STRINGS "${desktop}" icon_line REGEX "^Icon=")
  file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
  if(NOT icon_line STREQUAL "Icon=${APP_ID}")
    list(APPEND failures "desktop entry names icon '${icon_line}'")
  endif()
  if(NOT exec_line MATCHES "^Exec=mp3player( |$)")
    list(APPEND failures "desktop entry starts '${exec_line}'")
  endif()
  file(READ "${desktop}" entry)
  if(NOT entry MATCHES "\nMimeType=([^\n]*;)?inode/directory;" OR NOT exec_line MATCHES " %[fF]$")
    list(APPEND failures "desktop entry does not offer the player for a folder")
  endif()
endif()
if(EXISTS "${metainfo}")
  execute_process(COMMAND appstreamcli validate --no-net "${metainfo}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(APPEND failures "appstreamcli validate: ${out}${err}")
  endif()
  file(READ "${metainfo}" xml)
  if(NOT xml MATCHES "<id>${APP_ID}</id>")
    list(APPEND failures "metainfo id is not ${APP_ID}")
  endif()
  if(NOT xml MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    list(APPEND failures "metainfo does not launch ${APP_ID}.desktop")
  endif()
endif()

file(REMOVE_RECURSE "${dest}")
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Install tree:\n${text}")
endif()
message(STATUS "Install tree: every file in place, desktop entry and metainfo valid")
