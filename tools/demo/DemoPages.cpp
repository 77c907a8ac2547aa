/*
 * Builds the demo collection's extra HTML pages as strings, with the wording held in the code.
 * Page wraps a title and a body in the shared frame, and DemoPages pairs each result with its file
 * name. The pages link to one another by relative name, so renaming one means changing the links
 * in the others too.
 */
#include "tools/demo/DemoPages.h"

namespace {
// Both arguments are inserted as they are, without escaping, so they must already be valid HTML; a
// bare "&" or "<" would go straight into the markup. The title appears twice, in the head and as
// the heading. The frame also defines the "top" anchor that the start page's last link jumps to.
std::string Page(const std::string& title, const std::string& body) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=windows-1251\">\n<title>" +
           title +
           "</title></head>\n<body bgcolor=\"#F0EFE8\" text=\"#3E0000\">\n<a "
           "name=\"top\"></a>\n<h1>" +
           title + "</h1>\n" + body + "\n</body></html>\n";
}
} // namespace

std::vector<TDemoPage> DemoPages() {
    // The start page states seven pieces in three sections, matching the 3 + 2 + 2 tracks of
    // DemoGroups; a change to that table needs a change here.
    return {
        {"Start.htm",
         Page("О сборнике",
              "<p>Этот демонстрационный сборник издательства «Велмор» содержит семь коротких "
              "пьес в трёх разделах: утренние и вечерние мелодии и колыбельные.</p>\n"
              "<p><img src=\"pictures/small.jpg\" width=\"160\" height=\"100\"></p>\n"
              "<ul>\n<li><a href=\"musicians.htm\">Об исполнителях</a></li>\n"
              "<li><a href=\"instruments.htm\">Инструменты</a></li>\n"
              "<li><a href=\"pictures/panorama.jpg\">Панорама (картинка)</a></li>\n"
              "<li><a href=\"#notes\">Как читать примечания</a></li>\n</ul>\n"
              "<p>Выбирайте пьесы флажками в каталоге, а режимы повтора — кнопками "
              "плеера.</p>\n"
              "<h2><a name=\"notes\"></a>Как читать примечания</h2>\n"
              "<p>Кнопка «Примечания» окна информации открывает заметки к текущей пьесе. "
              "Каждая заметка отмечена знаком # и номером пьесы в разделе.</p>\n"
              "<p><a href=\"#top\">Наверх</a></p>")},
        {"musicians.htm",
         Page("Об исполнителях",
              "<p>Все пьесы сыграны синтезатором: колокольчик ведёт мелодию, мягкие струнные "
              "держат аккорды, а бас отмечает сильные доли.</p>\n"
              "<p><a href=\"instruments.htm\">Инструменты</a> · <a href=\"Start.htm\">К "
              "началу</a></p>")},
        {"instruments.htm",
         Page("Инструменты",
              "<table border=\"1\" cellpadding=\"4\">\n<tr><th>Голос</th><th>Звучание</th></tr>\n"
              "<tr><td>Колокольчик</td><td>звонкий, быстро затухающий</td></tr>\n"
              "<tr><td>Струнные</td><td>тихие протяжные аккорды</td></tr>\n"
              "<tr><td>Бас</td><td>основной тон аккорда</td></tr>\n</table>\n"
              "<p><a href=\"musicians.htm\">Об исполнителях</a> · <a href=\"Start.htm\">К "
              "началу</a></p>")},
    };
}
