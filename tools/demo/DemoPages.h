#pragma once
// The extra pages of the demo collection (HTML\Start.htm and what it links to).
#include <string>
#include <vector>

struct TDemoPage {
    const char* FileName; // below HTML
    std::string Html;     // UTF-8; the maker converts it to Windows-1251
};

std::vector<TDemoPage> DemoPages();
