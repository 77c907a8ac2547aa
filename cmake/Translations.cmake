# `cmake --build build --target update_translations` reads every text marked
# for translation in the player's folders and merges it into the .ts files of
# resources/translations/: new texts come in unfinished, texts gone from the
# sources are dropped. No source locations are written, so a moved line does
# not change the files.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
set(PLAYER_TEXT_FOLDERS platform base controls catalog playback info core app)
add_custom_target(update_translations
  COMMAND Qt6::lupdate -silent -I . -locations none -no-obsolete
    ${PLAYER_TEXT_FOLDERS}
    -ts resources/translations/player_ru.ts resources/translations/player_en.ts
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Updating the player's translations from the sources"
  VERBATIM)
