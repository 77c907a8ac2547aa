<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>EPlatformError</name>
    <message>
        <source> (the file size limit was reached)</source>
        <translation> (достигнут предел размера файла)</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>the file was replaced, but its folder could not be saved to the disk: </source>
        <translation>файл заменён, но его папку не удалось записать на диск: </translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Не удаётся открыть файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Не удаётся прочитать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Не удаётся записать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot show picture &quot;%1&quot;: %2</source>
        <translation>Не удаётся показать рисунок «%1»: %2</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>файловая система только для чтения</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>файл только для чтения</translation>
    </message>
    <message>
        <source>the folder is not writable</source>
        <translation>в папку нельзя записывать</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>не задано имя файла</translation>
    </message>
    <message>
        <source>JPEG error: </source>
        <translation>ошибка JPEG: </translation>
    </message>
    <message>
        <source>JPEG error: picture too large</source>
        <translation>ошибка JPEG: рисунок слишком велик</translation>
    </message>
</context>
<context>
    <name>TBookmarkStore</name>
    <message>
        <source>The bookmarks file %1 cannot be read (%2). It is left as it is, and the bookmarks of this volume are not saved until the player starts again.</source>
        <translation>Файл закладок %1 не читается (%2). Он оставлен как есть, а закладки этого тома не сохраняются до следующего запуска плеера.</translation>
    </message>
    <message>
        <source>it is far too large</source>
        <translation>он слишком велик</translation>
    </message>
    <message>
        <source>line %1 is not a bookmark</source>
        <translation>строка %1 — не закладка</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>это не текст в UTF-8</translation>
    </message>
</context>
<context>
    <name>TBookmarksWindow</name>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Bookmarks</source>
        <translation>Закладки</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>Создана</translation>
    </message>
    <message>
        <source>No bookmarks on this volume yet: %1 adds one where you are listening.</source>
        <translation>На этом томе пока нет закладок: %1 добавляет закладку там, где вы слушаете.</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>автоматическая</translation>
    </message>
    <message>
        <source>Made by the player at close or when the sleep timer ended; only the last few are kept</source>
        <translation>Сделана плеером при закрытии или по окончании таймера сна; хранятся лишь несколько последних</translation>
    </message>
</context>
<context>
    <name>TCatForm2</name>
    <message>
        <source>Catalog</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Откр.</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>Список</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохр.</translation>
    </message>
    <message>
        <source>AutoExpand Tree</source>
        <translation>Автораскрытие ветвей</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Раскрыть все</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Свернуть все</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Play_List files(*.lst)|*.lst</source>
        <translation>Списки воспроизведения (*.lst)|*.lst</translation>
    </message>
    <message>
        <source>Add a bookmark</source>
        <translation>Добавить закладку</translation>
    </message>
</context>
<context>
    <name>TCatalog</name>
    <message>
        <source>The catalog &quot;%1&quot; holds %2 records, but a catalog holds at most %3: only the first %3 are loaded.</source>
        <translation>Записей в каталоге «%1»: %2, но каталог вмещает не больше %3; загружены только первые %3.</translation>
    </message>
</context>
<context>
    <name>TChapterReader</name>
    <message>
        <source>chapter %1</source>
        <translation>глава %1</translation>
    </message>
    <message>
        <source>chapter %1 (%2)</source>
        <translation>глава %1 (%2)</translation>
    </message>
    <message>
        <source>The cue sheet cannot be read.</source>
        <translation>Не удаётся прочитать CUE-файл.</translation>
    </message>
    <message>
        <source>%1 holds no sound; %2 is left out.</source>
        <translation>В %1 нет звука; %2 пропущена.</translation>
    </message>
    <message>
        <source>The file lists chapters but holds no sound.</source>
        <translation>В файле есть список глав, но нет звука.</translation>
    </message>
    <message>
        <source>%1 has no time; it is left out.</source>
        <translation>%1: нет времени начала; пропущена.</translation>
    </message>
    <message>
        <source>%1 starts past the end of the file; it is left out.</source>
        <translation>%1 начинается после конца файла; пропущена.</translation>
    </message>
    <message>
        <source>%1 starts where another chapter does; it is left out.</source>
        <translation>%1 начинается там же, где другая глава; пропущена.</translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet holds data, not sound; it is left out.</source>
        <translation>Дорожка %1 CUE-файла содержит данные, а не звук; она пропущена.</translation>
    </message>
    <message>
        <source>Track %1 of the cue sheet plays from &quot;%2&quot;, which is not beside the sheet; it is left out.</source>
        <translation>Дорожка %1 CUE-файла звучит из «%2», которого нет рядом с CUE-файлом; она пропущена.</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>[options]</source>
        <translation>[параметры]</translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation>[ПАПКА]</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>Try &apos;mp3player --help&apos;.</source>
        <translation>Подробнее: «mp3player --help».</translation>
    </message>
    <message>
        <source>Plays published collections of recordings (audio books, music) from CD-ROM volumes.
A second start shows the running player and hands it the folder given.</source>
        <translation>Воспроизводит изданные коллекции записей (аудиокниги, музыку) с компакт-дисков.
Второй запуск показывает работающий плеер и передаёт ему указанную папку.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Показать эту справку и выйти.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ПАПКА</translation>
    </message>
    <message>
        <source>A copied collection (the folder holding its Data, MP3, Pic and HTML folders) to load and play.</source>
        <translation>Скопированная коллекция (папка с её папками Data, MP3, Pic и HTML), которую нужно загрузить и воспроизвести.</translation>
    </message>
    <message>
        <source>one folder only, not %1</source>
        <translation>можно указать только одну папку, а не %1</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: нет такой папки</translation>
    </message>
    <message>
        <source>A copied collection (the folder holding its Data, MP3, Pic and HTML folders), a folder of recordings, or one recording (its folder opens and plays from it).</source>
        <translation>Скопированная коллекция (папка с её папками Data, MP3, Pic и HTML), папка с записями или одна запись (открывается её папка, и воспроизведение начинается с неё).</translation>
    </message>
    <message>
        <source>%1: no such folder or recording</source>
        <translation>%1: нет такой папки или записи</translation>
    </message>
</context>
<context>
    <name>TCommonForm</name>
    <message>
        <source>Books</source>
        <translation>Книги</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Вперед</source>
        <translation>Вперед</translation>
    </message>
    <message>
        <source>История</source>
        <translation>История</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Достигнут конец текста. Строка не найдена: &quot;%1&quot;</source>
        <translation>Достигнут конец текста. Строка не найдена: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Выделенный фрагмент превышает размер буфера. Возможна потеря информации при копировании.</source>
        <translation>Выделенный фрагмент превышает размер буфера. Возможна потеря информации при копировании.</translation>
    </message>
</context>
<context>
    <name>TDiscEject</name>
    <message>
        <source>The disc cannot be ejected: </source>
        <translation>Диск не удаётся извлечь: </translation>
    </message>
    <message>
        <source>there is no CD drive.</source>
        <translation>в компьютере нет дисковода компакт-дисков.</translation>
    </message>
    <message>
        <source>the desktop&apos;s disk service (UDisks2) is not available.</source>
        <translation>служба дисков рабочего стола (UDisks2) недоступна.</translation>
    </message>
    <message>
        <source>the disk service does not know the drive of %1.</source>
        <translation>служба дисков не знает дисковод %1.</translation>
    </message>
    <message>
        <source>the device has no drive</source>
        <translation>у устройства нет дисковода</translation>
    </message>
    <message>
        <source>there is no system bus</source>
        <translation>нет системной шины</translation>
    </message>
</context>
<context>
    <name>TEqualizerPresets</name>
    <message>
        <source>Flat</source>
        <translation>Ровно</translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Речь</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Голос</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Басы</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Верхи</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Тонкомпенсация</translation>
    </message>
    <message>
        <source>Rock</source>
        <translation>Рок</translation>
    </message>
    <message>
        <source>Pop</source>
        <translation>Поп</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Классика</translation>
    </message>
    <message>
        <source>Jazz</source>
        <translation>Джаз</translation>
    </message>
    <message>
        <source>Type a name for the preset</source>
        <translation>Введите название предустановки</translation>
    </message>
    <message>
        <source>The player has a preset of that name</source>
        <translation>У проигрывателя есть предустановка с таким названием</translation>
    </message>
</context>
<context>
    <name>TEqualizerWindow</name>
    <message>
        <source>%1 dB</source>
        <translation>%1 дБ</translation>
    </message>
    <message>
        <source>Equalizer</source>
        <translation>Эквалайзер</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>The equalizer on or off</source>
        <translation>Включить или выключить эквалайзер</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Предустановка:</translation>
    </message>
    <message>
        <source>Preamp</source>
        <translation>Усиление</translation>
    </message>
    <message>
        <source>Name of your preset</source>
        <translation>Название вашей предустановки</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 кГц</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Гц</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Своя настройка</translation>
    </message>
    <message>
        <source>No room for more presets</source>
        <translation>Больше предустановок сохранить нельзя</translation>
    </message>
</context>
<context>
    <name>TErrorReport</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>TFindDialog</name>
    <message>
        <source>С учетом регистра</source>
        <translation>С учетом регистра</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Что:</source>
        <translation>Что:</translation>
    </message>
</context>
<context>
    <name>TFolderCollection</name>
    <message>
        <source>… and %1 more.</source>
        <translation>… и ещё %1.</translation>
    </message>
    <message>
        <source>Some chapters of the folder cannot be played and were left out:</source>
        <translation>Некоторые главы папки нельзя воспроизвести, они пропущены:</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Примечания</source>
        <translation>Примечания</translation>
    </message>
</context>
<context>
    <name>TInfForm2</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Примечания</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>Иллюстрации</source>
        <translation>Иллюстрации</translation>
    </message>
    <message>
        <source>Доп. информация</source>
        <translation>Доп. информация</translation>
    </message>
</context>
<context>
    <name>TJumpDialog</name>
    <message>
        <source>Jump to a time</source>
        <translation>Переход ко времени</translation>
    </message>
    <message>
        <source>A time of the track: h:mm:ss, mm:ss or minutes</source>
        <translation>Время в записи: ч:мм:сс, мм:сс или минуты</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Within the group (its checked tracks)</source>
        <translation>В пределах группы (её отмеченные записи)</translation>
    </message>
    <message>
        <source>A time of the group: h:mm:ss, mm:ss or minutes</source>
        <translation>Время в группе: ч:мм:сс, мм:сс или минуты</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>FIle :</source>
        <translation>Файл :</translation>
    </message>
    <message>
        <source>Welcome!</source>
        <translation>Добро пожаловать!</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизведение</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Громче</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Тише</translation>
    </message>
    <message>
        <source>Repeat Current</source>
        <translation>Повторять текущий</translation>
    </message>
    <message>
        <source>Repeat Group</source>
        <translation>Повторять группу</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Повторять все</translation>
    </message>
    <message>
        <source>Random Play</source>
        <translation>Случайный порядок</translation>
    </message>
    <message>
        <source>UpDate Wizard</source>
        <translation>Мастер обновления</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Hide Player</source>
        <translation>Свернуть плеер</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>CustomLoader</source>
        <translation>Загрузить коллекцию</translation>
    </message>
    <message>
        <source>TestPlayerFile</source>
        <translation>Проверить файлы</translation>
    </message>
    <message>
        <source>Данное произведение находится на другом диске. Файл:</source>
        <translation>Данное произведение находится на другом диске. Файл:</translation>
    </message>
    <message>
        <source>Waiting for a collection: insert a collection disc, or right-click the player and choose “%1”.</source>
        <translation>Плеер ждёт коллекцию: вставьте диск коллекции или щёлкните по плееру правой кнопкой мыши и выберите «%1».</translation>
    </message>
    <message>
        <source>Insert a collection disc</source>
        <translation>Вставьте диск коллекции</translation>
    </message>
</context>
<context>
    <name>TPlayerBookmarks</name>
    <message>
        <source>Bookmark added: %1, %2</source>
        <translation>Закладка добавлена: %1, %2</translation>
    </message>
    <message>
        <source>The recording of this bookmark, %1, is not in the loaded catalog.</source>
        <translation>Записи этой закладки, %1, нет в загруженном каталоге.</translation>
    </message>
</context>
<context>
    <name>TPlayerComforts</name>
    <message>
        <source>Sleep timer: %1 left</source>
        <translation>Таймер сна: осталось %1</translation>
    </message>
    <message>
        <source>Open a collection folder</source>
        <translation>Открыть папку коллекции</translation>
    </message>
    <message>
        <source>Type a time as h:mm:ss, mm:ss or minutes</source>
        <translation>Введите время как ч:мм:сс, мм:сс или минуты</translation>
    </message>
    <message>
        <source>The track runs from %1 to %2</source>
        <translation>Запись идёт от %1 до %2</translation>
    </message>
</context>
<context>
    <name>TPlayerMenu</name>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Resume where I left off</source>
        <translation>Продолжать с места остановки</translation>
    </message>
    <message>
        <source>Open a collection folder…</source>
        <translation>Открыть папку коллекции…</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Repeat Current</source>
        <translation>Повторять текущий</translation>
    </message>
    <message>
        <source>Repeat Group</source>
        <translation>Повторять группу</translation>
    </message>
    <message>
        <source>Repeat All</source>
        <translation>Повторять все</translation>
    </message>
    <message>
        <source>Random Play</source>
        <translation>Случайный порядок</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Таймер сна</translation>
    </message>
    <message>
        <source>Sleep timer (%1 left)</source>
        <translation>Таймер сна (осталось %1)</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Воспроизведение/пауза</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Извлечь диск</translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation>Каталог</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>play / pause</source>
        <translation>воспроизведение / пауза</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>громкость</translation>
    </message>
    <message>
        <source>mute</source>
        <translation>без звука</translation>
    </message>
    <message>
        <source>next track</source>
        <translation>следующая запись</translation>
    </message>
    <message>
        <source>previous track</source>
        <translation>предыдущая запись</translation>
    </message>
    <message>
        <source>catalog</source>
        <translation>каталог</translation>
    </message>
    <message>
        <source>information</source>
        <translation>информация</translation>
    </message>
    <message>
        <source>eject the disc</source>
        <translation>извлечь диск</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Колесо мыши</translation>
    </message>
    <message>
        <source>volume over the slider, 5 s per notch over the gauge</source>
        <translation>громкость над регулятором, 5 с на щелчок над полосой</translation>
    </message>
    <message>
        <source>Right click</source>
        <translation>Правая кнопка</translation>
    </message>
    <message>
        <source>this menu</source>
        <translation>это меню</translation>
    </message>
    <message>
        <source>Keys of the main window:</source>
        <translation>Клавиши главного окна:</translation>
    </message>
    <message>
        <source>Jump to a time…</source>
        <translation>Перейти ко времени…</translation>
    </message>
    <message>
        <source>Rewind a little after a pause</source>
        <translation>Отматывать немного назад после паузы</translation>
    </message>
    <message>
        <source>Short skip</source>
        <translation>Короткий шаг</translation>
    </message>
    <message>
        <source>Long skip</source>
        <translation>Длинный шаг</translation>
    </message>
    <message>
        <source>back / forward %1</source>
        <translation>назад / вперёд на %1</translation>
    </message>
    <message>
        <source>jump to a time</source>
        <translation>переход ко времени</translation>
    </message>
    <message>
        <source>5 s</source>
        <translation>5 с</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 с</translation>
    </message>
    <message>
        <source>15 s</source>
        <translation>15 с</translation>
    </message>
    <message>
        <source>30 s</source>
        <translation>30 с</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 мин</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 мин</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 мин</translation>
    </message>
    <message>
        <source>Menu, Sound</source>
        <translation>Меню, Звук</translation>
    </message>
    <message>
        <source>equalizer, even loudness, voice boost, silence skip, output device</source>
        <translation>эквалайзер, выравнивание громкости, усиление голоса, пропуск тишины, устройство вывода</translation>
    </message>
    <message>
        <source>Add a bookmark</source>
        <translation>Добавить закладку</translation>
    </message>
    <message>
        <source>Bookmarks…</source>
        <translation>Закладки…</translation>
    </message>
    <message>
        <source>add a bookmark</source>
        <translation>добавить закладку</translation>
    </message>
    <message>
        <source>the bookmarks</source>
        <translation>закладки</translation>
    </message>
    <message>
        <source>Repeat a passage: mark its start (A)</source>
        <translation>Повтор отрывка: отметить начало (A)</translation>
    </message>
    <message>
        <source>Repeat a passage: mark its end (B)</source>
        <translation>Повтор отрывка: отметить конец (B)</translation>
    </message>
    <message>
        <source>Repeat a passage: clear it</source>
        <translation>Повтор отрывка: снять</translation>
    </message>
    <message>
        <source>Clear the passage on repeat</source>
        <translation>Снять повтор отрывка</translation>
    </message>
    <message>
        <source>Show the time left</source>
        <translation>Показывать оставшееся время</translation>
    </message>
    <message>
        <source>repeat a passage: start (A), end (B), clear</source>
        <translation>повтор отрывка: начало (A), конец (B), снять</translation>
    </message>
    <message>
        <source>jump to a time of the track or the group</source>
        <translation>переход ко времени записи или группы</translation>
    </message>
    <message>
        <source>this menu, with the recent collections</source>
        <translation>это меню, с недавними коллекциями</translation>
    </message>
    <message>
        <source>Right click in the catalog</source>
        <translation>Правый щелчок в каталоге</translation>
    </message>
    <message>
        <source>mark a track or a group as listened or not</source>
        <translation>отметить запись или группу как прослушанную или снять отметку</translation>
    </message>
    <message>
        <source>Recent collections</source>
        <translation>Недавние коллекции</translation>
    </message>
    <message>
        <source>None yet</source>
        <translation>Пока нет</translation>
    </message>
</context>
<context>
    <name>TPlayerWindowSet</name>
    <message>
        <source>The folder %1 holds no collection: Data/All.dat is missing.</source>
        <translation>В папке %1 нет коллекции: не найден файл Data/All.dat.</translation>
    </message>
    <message>
        <source>The folder %1 holds no collection: neither Data/All.dat nor recordings (MP3, FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …).</source>
        <translation>В папке %1 нет коллекции: ни файла Data/All.dat, ни записей (MP3, FLAC, Ogg, Opus, M4A, M4B, AAC, WAV, …).</translation>
    </message>
</context>
<context>
    <name>TSleepTimer</name>
    <message>
        <source>Off</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 минут</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 минут</translation>
    </message>
    <message>
        <source>45 minutes</source>
        <translation>45 минут</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <translation>60 минут</translation>
    </message>
    <message>
        <source>At the end of the track</source>
        <translation>В конце записи</translation>
    </message>
</context>
<context>
    <name>TSoundComforts</name>
    <message>
        <source>The sound output “%1” is not there. The player plays to the default output.</source>
        <translation>Звуковой выход «%1» недоступен. Проигрыватель играет через выход по умолчанию.</translation>
    </message>
</context>
<context>
    <name>TSoundMenu</name>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Equalizer…</source>
        <translation>Эквалайзер…</translation>
    </message>
    <message>
        <source>Even loudness</source>
        <translation>Выравнивание громкости</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>By track (ReplayGain)</source>
        <translation>По дорожкам (ReplayGain)</translation>
    </message>
    <message>
        <source>By album (ReplayGain)</source>
        <translation>По альбомам (ReplayGain)</translation>
    </message>
    <message>
        <source>Automatic level</source>
        <translation>Автоматический уровень</translation>
    </message>
    <message>
        <source>Voice boost</source>
        <translation>Усиление голоса</translation>
    </message>
    <message>
        <source>Skip silences</source>
        <translation>Пропускать тишину</translation>
    </message>
    <message>
        <source>Output device</source>
        <translation>Устройство вывода</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>TVidOutForm</name>
    <message>
        <source>The file %1 could not be played.</source>
        <translation>Не удалось воспроизвести файл %1.</translation>
    </message>
    <message>
        <source>No audio output could be opened. The player goes on without sound.</source>
        <translation>Не удалось открыть вывод звука. Плеер продолжит работу без звука.</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Играет</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Диск тома %1 не вставлен в свой привод %2. Вставьте его и нажмите «Воспроизведение»: запись продолжится с того же места.</source>
        <translation>Диск тома %1 не вставлен в свой привод %2. Вставьте его и нажмите «Воспроизведение»: запись продолжится с того же места.</translation>
    </message>
</context>
<context>
    <name>TTimeLeft</name>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 ч</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 ч %2 мин</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>осталось %1</translation>
    </message>
    <message>
        <source>at least %1 left (still counting)</source>
        <translation>осталось не меньше %1 (ещё считается)</translation>
    </message>
    <message>
        <source>%1 left at %2</source>
        <translation>осталось %1 при %2</translation>
    </message>
    <message>
        <source>at least %1 left at %2 (still counting)</source>
        <translation>осталось не меньше %1 при %2 (ещё считается)</translation>
    </message>
    <message>
        <source>Track: %1</source>
        <translation>Запись: %1</translation>
    </message>
    <message>
        <source>Group: %1</source>
        <translation>Группа: %1</translation>
    </message>
    <message>
        <source>Selection: %1</source>
        <translation>Выбранное: %1</translation>
    </message>
</context>
<context>
    <name>TGroupJumper</name>
    <message>
        <source>No track of the group is checked</source>
        <translation>В группе не отмечено ни одной записи</translation>
    </message>
    <message>
        <source>The group runs from %1 to %2</source>
        <translation>Группа идёт от %1 до %2</translation>
    </message>
    <message>
        <source>The length of “%1” is not known: that time cannot be reached</source>
        <translation>Длина записи «%1» неизвестна: до этого времени не дойти</translation>
    </message>
    <message>
        <source>Measuring the tracks of the group…</source>
        <translation>Измеряю записи группы…</translation>
    </message>
</context>
<context>
    <name>TListenedMenuItems</name>
    <message>
        <source>Mark the group as listened</source>
        <translation>Отметить группу как прослушанную</translation>
    </message>
    <message>
        <source>Mark the group as not listened</source>
        <translation>Снять с группы отметку о прослушивании</translation>
    </message>
    <message>
        <source>Mark as listened</source>
        <translation>Отметить как прослушанную</translation>
    </message>
    <message>
        <source>Mark as not listened</source>
        <translation>Снять отметку о прослушивании</translation>
    </message>
</context>
<context>
    <name>TListenedStore</name>
    <message>
        <source>The listened marks in %1 cannot be read; the file is left as it is, and marks made now are not kept.</source>
        <translation>Отметки о прослушивании в %1 не читаются; файл оставлен как есть, а новые отметки не сохранятся.</translation>
    </message>
</context>
<context>
    <name>TRecentBinding</name>
    <message>
        <source>%1, volume %2</source>
        <translation>%1, том %2</translation>
    </message>
    <message>
        <source>%1 — %2, time %3</source>
        <translation>%1 — %2, время %3</translation>
    </message>
    <message>
        <source>The folder %1 is not there any more; it is taken off the recent list.</source>
        <translation>Папки %1 больше нет; она убрана из списка недавних.</translation>
    </message>
    <message>
        <source>%1 is in no drive. Insert the disc of volume %2 and choose it again.</source>
        <translation>%1 нет ни в одном дисководе. Вставьте диск тома %2 и выберите его снова.</translation>
    </message>
</context>
</TS>
