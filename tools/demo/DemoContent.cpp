/*
 * Supplies the fixed table of demo groups and turns a group's track titles into the text of its
 * notes. The table is built once, on the first call, and handed out by const reference, so callers
 * share one copy. DemoNotes reads only the group passed to it and chooses HTML or plain text by
 * that group's flag.
 */
#include "tools/demo/DemoContent.h"

// The initialisers are positional, so a field inserted in the middle of a struct shifts the values
// after it. The second evening track spells out Cover as false just to reach StartPos 2.0 and
// EndPos 16.0. In {62, 84, {0, 5, 3, 4}, 6, 11} six bars run over four chords, so RenderPiece
// wraps and bars five and six reuse degrees 0 and 5.
const std::vector<TDemoGroup>& DemoGroups() {
    // Keys and chord degrees: I-vi-IV-V and friends, slow and gentle.
    static const std::vector<TDemoGroup> groups = {
        {1,
         "Утренние мелодии",
         "Утро",
         {
             {"Рассвет над тихой рекой", "01 Рассвет", {62, 84, {0, 5, 3, 4}, 6, 11}, true},
             {"Роса на луговой траве", "02 Роса", {67, 96, {0, 3, 4, 0}, 4, 23}},
             {"Пение птиц в цветущем саду", "03 Птицы", {69, 112, {0, 4, 5, 3}, 6, 37}, true},
         },
         false,
         {0x7FB2E5, 0xFFD9A0, 0xFFF2B0, 0.72, 0.42, 0x3F7A3A, false, 3},
         {"Утренний луг", "Туман над рекой"}},
        {2,
         "Вечерние мелодии",
         "Вечер",
         {
             {"Закат над лесным озером", "01 Закат", {57, 76, {0, 5, 1, 4}, 6, 41}, true},
             {"Сумерки в сосновом бору",
              "02 Сумерки",
              {60, 70, {5, 3, 0, 4}, 6, 53},
              false,
              2.0,
              16.0},
         },
         false,
         {0x3A3F7A, 0xF08A4B, 0xFFB060, 0.3, 0.6, 0x402A3A, false, 5},
         {"Закат", "Огни деревни"}},
        {3,
         "Колыбельные",
         "Ночь",
         {
             {"Звёздное небо над спящим полем", "01 Звёзды", {65, 66, {0, 3, 0, 4}, 5, 61}},
             {"Тихая ночь в деревне", "02 Тишина", {58, 60, {0, 5, 3, 4}, 4, 71}},
         },
         true,
         {0x070B26, 0x243066, 0xF4F1D8, 0.78, 0.22, 0x10142A, true, 7},
         {}},
    };
    return groups;
}

std::string DemoNotes(const TDemoGroup& group) {
    std::string out;
    if (!group.PlainTextNotes)
        out += "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=windows-1251\"><title>" +
               std::string(group.Name) + "</title></head>\n<body bgcolor=\"#F2F1EA\">\n<h2>" +
               group.Name + "</h2>\n";
    // Marks follow list order from 1 in each group, so reordering tracks renumbers their notes.
    int mark = 1;
    for (const TDemoTrack& t : group.Tracks) {
        const std::string text =
            std::string("Пьеса «") + t.Title +
            "» сыграна на колокольчиках под мягкие аккорды. Слушайте её негромко: мелодия "
            "неторопливо ходит по ступеням лада и возвращается к началу.";
        if (group.PlainTextNotes)
            out += "#" + std::to_string(mark) + " " + t.Title + "\r\n" + text + "\r\n\r\n";
        else
            out += "<p><b>#" + std::to_string(mark) + " " + t.Title + "</b></p>\n<p>" + text +
                   "</p>\n";
        ++mark;
    }
    // Closes what the first branch opened; with no tracks the HTML form is still a complete page,
    // the plain one an empty string.
    if (!group.PlainTextNotes)
        out += "</body></html>\n";
    return out;
}
