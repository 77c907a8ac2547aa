<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>EPlatformError</name>
    <message>
        <source> (the file size limit was reached)</source>
        <translation> (the file size limit was reached)</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>the file was replaced, but its folder could not be saved to the disk: </source>
        <translation>the file was replaced, but its folder could not be saved to the disk: </translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Cannot open file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Cannot read file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot show picture &quot;%1&quot;: %2</source>
        <translation>Cannot show picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>the folder is not writable</source>
        <translation>the folder is not writable</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>no file name</translation>
    </message>
    <message>
        <source>JPEG error: </source>
        <translation>JPEG error: </translation>
    </message>
    <message>
        <source>JPEG error: picture too large</source>
        <translation>JPEG error: picture too large</translation>
    </message>
</context>
<context>
    <name>TBookmarkStore</name>
    <message>
        <source>The bookmarks file %1 cannot be read (%2). It is left as it is, and the bookmarks of this volume are not saved until the player starts again.</source>
        <translation>The bookmarks file %1 cannot be read (%2). It is left as it is, and the bookmarks of this volume are not saved until the player starts again.</translation>
    </message>
    <message>
        <source>it is far too large</source>
        <translation>it is far too large</translation>
    </message>
    <message>
        <source>line %1 is not a bookmark</source>
        <translation>line %1 is not a bookmark</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>it is not UTF-8 text</translation>
    </message>
</context>
<context>
    <name>TBookmarksWindow</name>
    <message>
        <source>Bookmarks</source>
        <translation>Bookmarks</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>No bookmarks on this volume yet: %1 adds one where you are listening.</source>
        <translation>No bookmarks on this volume yet: %1 adds one where you are listening.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Made by the player at close or when the sleep timer ended; only the last few are kept</source>
        <translation>Made by the player at close or when the sleep timer ended; only the last few are kept</translation>
    </message>
</context>
<context>
    <name>TCatForm2</name>
    <message>
        <source>Catalog</source>
        <translation>Catalog</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>Play List</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>AutoExpand Tree</source>
        <translation>Expand the tree as you go</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Expand All</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Collapse All</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Play_List files(*.lst)|*.lst</source>
        <translation>Play lists (*.lst)|*.lst</translation>
    </message>
    <message>
        <source>Add a bookmark</source>
        <translation>Add a bookmark</translation>
    </message>
</context>
<context>
    <name>TCatalog</name>
    <message>
        <source>The catalog &quot;%1&quot; holds %2 records, but a catalog holds at most %3: only the first %3 are loaded.</source>
        <translation>The catalog &quot;%1&quot; holds %2 records, but a catalog holds at most %3: only the first %3 are loaded.</translation>
    </message>
</context>
<context>
    <name>TChapterReader</name>
    <message>
        <source>chapter %1</source>
        <translation>chapter %1</translation>
    </message>
    <message>
        <source>chapter %1 (%2)</source>
        <translation>chapter %1 (%2)</translation>
    </message>
    <message>
        <source>The cue sheet cannot be read.</source>
        <translation>The cue sheet cannot be read.</translation>
    </message>
    <message>
        <source>%1 holds no sound; %2 is left out.</source>
        <translation>%1 holds no sound; %2 is left out.</translation>
    </message>
    <message>
        <source>The file lists chapters but holds no sound.</source>
        <translation>The file lists chapters but holds no sound.</translation>
    </message>
    <message>
        <source>%1 has no time; it is left out.</source>
        <translation>%1 has no time; it is left out.</translation>
    </message>
    <message>
        <source>%1 starts past the end of the file; it is left out.</source>
        <translation>%1 starts past the end of the file; it is left out.</translation>
    </message>
    <message>
        <source>%1 starts where another chapter does; it is left out.</source>
        <translation>%1 starts where another chapter does; it is left out.</translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet holds data, not sound; it is left out.</source>
        <translation>Track %1 of the cue sheet holds data, not sound; it is left out.</translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet plays from &quot;%2&quot;, which is not beside the sheet; it is left out.</source>
        <translation>Track %1 of the cue sheet plays from &quot;%2&quot;, which is not beside the sheet; it is left out.</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation>[FOLDER]</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>Try &apos;mp3player --help&apos;.</source>
        <translation>Try &apos;mp3player --help&apos;.</translation>
    </message>
    <message>
        <source>Plays published collections of recordings (audio books, music) from CD-ROM volumes.
A second start shows the running player and hands it the folder given.</source>
        <translation>Plays published collections of recordings (audio books, music) from CD-ROM volumes.
A second start shows the running player and hands it the folder given.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>A copied collection (the folder holding its Data, MP3, Pic and HTML folders) to load and play.</source>
        <translation>A copied collection (the folder holding its Data, MP3, Pic and HTML folders) to load and play.</translation>
    </message>
    <message>
        <source>one folder only, not %1</source>
        <translation>one folder only, not %1</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>A copied collection (the folder holding its Data, MP3, Pic and HTML folders), a folder of recordings, or one recording (its folder opens and plays from it).</source>
        <translation>A copied collection (the folder holding its Data, MP3, Pic and HTML folders), a folder of recordings, or one recording (its folder opens and plays from it).</translation>
    </message>
    <message>
        <source>%1: no such folder or recording</source>
        <translation>%1: no such folder or recording</translation>
    </message>
</context>
<context>
    <name>TCommonForm</name>
    <message>
        <source>Books</source>
        <translation>Books</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперед</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Достигнут конец текста. Строка не найдена: &quot;%1&quot;</source>
        <translation>The end of the text is reached. Text not found: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Выделенный фрагмент превышает размер буфера. Возможна потеря информации при копировании.</source>
        <translation>The selection is larger than the clipboard takes. Some of it may be lost in the copy.</translation>
    </message>
</context>
<context>
    <name>TDiscEject</name>
    <message>
        <source>The disc cannot be ejected: </source>
        <translation>The disc cannot be ejected: </translation>
    </message>
    <message>
        <source>there is no CD drive.</source>
        <translation>there is no CD drive.</translation>
    </message>
    <message>
        <source>the desktop&apos;s disk service (UDisks2) is not available.</source>
        <translation>the desktop&apos;s disk service (UDisks2) is not available.</translation>
    </message>
    <message>
        <source>the disk service does not know the drive of %1.</source>
        <translation>the disk service does not know the drive of %1.</translation>
    </message>
    <message>
        <source>the device has no drive</source>
        <translation>the device has no drive</translation>
    </message>
    <message>
        <source>there is no system bus</source>
        <translation>there is no system bus</translation>
    </message>
</context>
<context>
    <name>TEqualizerPresets</name>
    <message>
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Speech</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Treble</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Loudness</translation>
    </message>
    <message>
        <source>Rock</source>
        <translation>Rock</translation>
    </message>
    <message>
        <source>Pop</source>
        <translation>Pop</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Classical</translation>
    </message>
    <message>
        <source>Jazz</source>
        <translation>Jazz</translation>
    </message>
    <message>
        <source>Type a name for the preset</source>
        <translation>Type a name for the preset</translation>
    </message>
    <message>
        <source>The player has a preset of that name</source>
        <translation>The player has a preset of that name</translation>
    </message>
</context>
<context>
    <name>TEqualizerWindow</name>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>Equalizer</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>The equalizer on or off</source>
        <translation>The equalizer on or off</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>Preamp</source>
        <translation>Preamp</translation>
    </message>
    <message>
        <source>Name of your preset</source>
        <translation>Name of your preset</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>No room for more presets</source>
        <translation>No room for more presets</translation>
    </message>
</context>
<context>
    <name>TErrorReport</name>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <source>С учетом регистра</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Что:</source>
        <translation>Find what:</translation>
    </message>
</context>
<context>
    <name>TFolderCollection</name>
    <message>
        <source>… and %1 more.</source>
        <translation>… and %1 more.</translation>
    </message>
    <message>
        <source>Some chapters of the folder cannot be played and were left out:</source>
        <translation>Some chapters of the folder cannot be played and were left out:</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Примечания</source>
        <translation>Notes</translation>
    </message>
</context>
<context>
    <name>TInfForm2</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Иллюстрации</source>
        <translation>Illustrations</translation>
    </message>
    <message>
        <source>Доп. информация</source>
        <translation>More information</translation>
    </message>
</context>
<context>
    <name>TJumpDialog</name>
    <message>
        <source>Jump to a time</source>
        <translation>Jump to a time</translation>
    </message>
    <message>
        <source>A time of the track: h:mm:ss, mm:ss or minutes</source>
        <translation>A time of the track: h:mm:ss, mm:ss or minutes</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Within the group (its checked tracks)</source>
        <translation>Within the group (its checked tracks)</translation>
    </message>
    <message>
        <source>A time of the group: h:mm:ss, mm:ss or minutes</source>
        <translation>A time of the group: h:mm:ss, mm:ss or minutes</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>FIle :</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Welcome!</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Volume Control</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Volume Up</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Volume Down</translation>
    </message>
    <message>
        <source>Repeat Current</source>
        <translation>Repeat Current</translation>
    </message>
    <message>
        <source>Repeat Group</source>
        <translation>Repeat Group</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Repeat All</translation>
    </message>
    <message>
        <source>Random Play</source>
        <translation>Random Play</translation>
    </message>
    <message>
        <source>UpDate Wizard</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Catalog</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Hide Player</source>
        <translation>Hide Player</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>CustomLoader</source>
        <translation>Load the collection beside the player</translation>
    </message>
    <message>
        <source>TestPlayerFile</source>
        <translation>List the missing recordings</translation>
    </message>
    <message>
        <source>Данное произведение находится на другом диске. Файл:</source>
        <translation>This work is on another disc. File:</translation>
    </message>
    <message>
        <source>Waiting for a collection: insert a collection disc, or right-click the player and choose “%1”.</source>
        <translation>Waiting for a collection: insert a collection disc, or right-click the player and choose “%1”.</translation>
    </message>
    <message>
        <source>Insert a collection disc</source>
        <translation>Insert a collection disc</translation>
    </message>
</context>
<context>
    <name>TPlayerBookmarks</name>
    <message>
        <source>Bookmark added: %1, %2</source>
        <translation>Bookmark added: %1, %2</translation>
    </message>
    <message>
        <source>The recording of this bookmark, %1, is not in the loaded catalog.</source>
        <translation>The recording of this bookmark, %1, is not in the loaded catalog.</translation>
    </message>
</context>
<context>
    <name>TPlayerComforts</name>
    <message>
        <source>Sleep timer: %1 left</source>
        <translation>Sleep timer: %1 left</translation>
    </message>
    <message>
        <source>Open a collection folder</source>
        <translation>Open a collection folder</translation>
    </message>
    <message>
        <source>Type a time as h:mm:ss, mm:ss or minutes</source>
        <translation>Type a time as h:mm:ss, mm:ss or minutes</translation>
    </message>
    <message>
        <source>The track runs from %1 to %2</source>
        <translation>The track runs from %1 to %2</translation>
    </message>
</context>
<context>
    <name>TPlayerMenu</name>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Resume where I left off</source>
        <translation>Resume where I left off</translation>
    </message>
    <message>
        <source>Open a collection folder…</source>
        <translation>Open a collection folder…</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Repeat Current</source>
        <translation>Repeat Current</translation>
    </message>
    <message>
        <source>Repeat Group</source>
        <translation>Repeat Group</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Repeat All</translation>
    </message>
    <message>
        <source>Random Play</source>
        <translation>Random Play</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Sleep timer</translation>
    </message>
    <message>
        <source>Sleep timer (%1 left)</source>
        <translation>Sleep timer (%1 left)</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Eject</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Catalog</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>play / pause</source>
        <translation>play / pause</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>volume</translation>
    </message>
    <message>
        <source>mute</source>
        <translation>mute</translation>
    </message>
    <message>
        <source>next track</source>
        <translation>next track</translation>
    </message>
    <message>
        <source>previous track</source>
        <translation>previous track</translation>
    </message>
    <message>
        <source>catalog</source>
        <translation>catalog</translation>
    </message>
    <message>
        <source>information</source>
        <translation>information</translation>
    </message>
    <message>
        <source>eject the disc</source>
        <translation>eject the disc</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Mouse wheel</translation>
    </message>
    <message>
        <source>volume over the slider, 5 s per notch over the gauge</source>
        <translation>volume over the slider, 5 s per notch over the gauge</translation>
    </message>
    <message>
        <source>Right click</source>
        <translation>Right click</translation>
    </message>
    <message>
        <source>this menu</source>
        <translation>this menu</translation>
    </message>
    <message>
        <source>Keys of the main window:</source>
        <translation>Keys of the main window:</translation>
    </message>
    <message>
        <source>Jump to a time…</source>
        <translation>Jump to a time…</translation>
    </message>
    <message>
        <source>Rewind a little after a pause</source>
        <translation>Rewind a little after a pause</translation>
    </message>
    <message>
        <source>Short skip</source>
        <translation>Short skip</translation>
    </message>
    <message>
        <source>Long skip</source>
        <translation>Long skip</translation>
    </message>
    <message>
        <source>back / forward %1</source>
        <translation>back / forward %1</translation>
    </message>
    <message>
        <source>jump to a time</source>
        <translation>jump to a time</translation>
    </message>
    <message>
        <source>5 s</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>15 s</source>
        <translation>15 s</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>Menu, Sound</source>
        <translation>Menu, Sound</translation>
    </message>
    <message>
        <source>equalizer, even loudness, voice boost, silence skip, output device</source>
        <translation>equalizer, even loudness, voice boost, silence skip, output device</translation>
    </message>
    <message>
        <source>Add a bookmark</source>
        <translation>Add a bookmark</translation>
    </message>
    <message>
        <source>Bookmarks…</source>
        <translation>Bookmarks…</translation>
    </message>
    <message>
        <source>add a bookmark</source>
        <translation>add a bookmark</translation>
    </message>
    <message>
        <source>the bookmarks</source>
        <translation>the bookmarks</translation>
    </message>
    <message>
        <source>Repeat a passage: mark its start (A)</source>
        <translation>Repeat a passage: mark its start (A)</translation>
    </message>
    <message>
        <source>Repeat a passage: mark its end (B)</source>
        <translation>Repeat a passage: mark its end (B)</translation>
    </message>
    <message>
        <source>Repeat a passage: clear it</source>
        <translation>Repeat a passage: clear it</translation>
    </message>
    <message>
        <source>Clear the passage on repeat</source>
        <translation>Clear the passage on repeat</translation>
    </message>
    <message>
        <source>Show the time left</source>
        <translation>Show the time left</translation>
    </message>
    <message>
        <source>repeat a passage: start (A), end (B), clear</source>
        <translation>repeat a passage: start (A), end (B), clear</translation>
    </message>
    <message>
        <source>jump to a time of the track or the group</source>
        <translation>jump to a time of the track or the group</translation>
    </message>
    <message>
        <source>this menu, with the recent collections</source>
        <translation>this menu, with the recent collections</translation>
    </message>
    <message>
        <source>Right click in the catalog</source>
        <translation>Right click in the catalog</translation>
    </message>
    <message>
        <source>mark a track or a group as listened or not</source>
        <translation>mark a track or a group as listened or not</translation>
    </message>
    <message>
        <source>Recent collections</source>
        <translation>Recent collections</translation>
    </message>
    <message>
        <source>None yet</source>
        <translation>None yet</translation>
    </message>
</context>
<context>
    <name>TPlayerWindowSet</name>
    <message>
        <source>The folder %1 holds no collection: Data/All.dat is missing.</source>
        <translation>The folder %1 holds no collection: Data/All.dat is missing.</translation>
    </message>
    <message>
        <source>The folder %1 holds no collection: neither Data/All.dat nor recordings (MP3, FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …).</source>
        <translation>The folder %1 holds no collection: neither Data/All.dat nor recordings (MP3, FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …).</translation>
    </message>
</context>
<context>
    <name>TSleepTimer</name>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>45 minutes</source>
        <translation>45 minutes</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <translation>60 minutes</translation>
    </message>
    <message>
        <source>At the end of the track</source>
        <translation>At the end of the track</translation>
    </message>
</context>
<context>
    <name>TSoundComforts</name>
    <message>
        <source>The sound output “%1” is not there. The player plays to the default output.</source>
        <translation>The sound output “%1” is not there. The player plays to the default output.</translation>
    </message>
</context>
<context>
    <name>TSoundMenu</name>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Equalizer…</source>
        <translation>Equalizer…</translation>
    </message>
    <message>
        <source>Even loudness</source>
        <translation>Even loudness</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>By track (ReplayGain)</source>
        <translation>By track (ReplayGain)</translation>
    </message>
    <message>
        <source>By album (ReplayGain)</source>
        <translation>By album (ReplayGain)</translation>
    </message>
    <message>
        <source>Automatic level</source>
        <translation>Automatic level</translation>
    </message>
    <message>
        <source>Voice boost</source>
        <translation>Voice boost</translation>
    </message>
    <message>
        <source>Skip silences</source>
        <translation>Skip silences</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Output device</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>TVidOutForm</name>
    <message>
        <source>The file %1 could not be played.</source>
        <translation>The file %1 could not be played.</translation>
    </message>
    <message>
        <source>No audio output could be opened. The player goes on without sound.</source>
        <translation>No audio output could be opened. The player goes on without sound.</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Диск тома %1 не вставлен в свой привод %2. Вставьте его и нажмите «Воспроизведение»: запись продолжится с того же места.</source>
        <translation>The disc of volume %1 is not in its drive %2. Put it in and press Play: the recording goes on from the same place.</translation>
    </message>
</context>
<context>
    <name>TTimeLeft</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>at least %1 left (still counting)</source>
        <translation>at least %1 left (still counting)</translation>
    </message>
    <message>
        <source>%1 left at %2</source>
        <translation>%1 left at %2</translation>
    </message>
    <message>
        <source>at least %1 left at %2 (still counting)</source>
        <translation>at least %1 left at %2 (still counting)</translation>
    </message>
    <message>
        <source>Track: %1</source>
        <translation>Track: %1</translation>
    </message>
    <message>
        <source>Group: %1</source>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>Selection: %1</source>
        <translation>Selection: %1</translation>
    </message>
</context>
<context>
    <name>TGroupJumper</name>
    <message>
        <source>No track of the group is checked</source>
        <translation>No track of the group is checked</translation>
    </message>
    <message>
        <source>The group runs from %1 to %2</source>
        <translation>The group runs from %1 to %2</translation>
    </message>
    <message>
        <source>The length of “%1” is not known: that time cannot be reached</source>
        <translation>The length of “%1” is not known: that time cannot be reached</translation>
    </message>
    <message>
        <source>Measuring the tracks of the group…</source>
        <translation>Measuring the tracks of the group…</translation>
    </message>
</context>
<context>
    <name>TListenedMenuItems</name>
    <message>
        <source>Mark the group as listened</source>
        <translation>Mark the group as listened</translation>
    </message>
    <message>
        <source>Mark the group as not listened</source>
        <translation>Mark the group as not listened</translation>
    </message>
    <message>
        <source>Mark as listened</source>
        <translation>Mark as listened</translation>
    </message>
    <message>
        <source>Mark as not listened</source>
        <translation>Mark as not listened</translation>
    </message>
</context>
<context>
    <name>TListenedStore</name>
    <message>
        <source>The listened marks in %1 cannot be read; the file is left as it is, and marks made now are not kept.</source>
        <translation>The listened marks in %1 cannot be read; the file is left as it is, and marks made now are not kept.</translation>
    </message>
</context>
<context>
    <name>TRecentBinding</name>
    <message>
        <source>%1, volume %2</source>
        <translation>%1, volume %2</translation>
    </message>
    <message>
        <source>%1 — %2, time %3</source>
        <translation>%1 — %2, time %3</translation>
    </message>
    <message>
        <source>The folder %1 is not there any more; it is taken off the recent list.</source>
        <translation>The folder %1 is not there any more; it is taken off the recent list.</translation>
    </message>
    <message>
        <source>%1 is in no drive. Insert the disc of volume %2 and choose it again.</source>
        <translation>%1 is in no drive. Insert the disc of volume %2 and choose it again.</translation>
    </message>
</context>
</TS>
