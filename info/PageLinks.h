#pragma once
// What a click on a link in a page does. Only local files are ever followed:
// pages load, pictures show alone, anything else (a recording, a web
// address, a mail address, a script) does nothing.
#include <QString>
#include <string>

enum class TLinkKind { Anchor, Page, Picture, Ignored };

struct TPageLink {
    TLinkKind Kind = TLinkKind::Ignored;
    std::string File; // path text of the target (Page, Picture, or the current page for Anchor)
    QString Anchor;   // without '#'
};

// href as written in the page, taken relative to the folder of currentFile
// (a path text, "d:\HTML\Start.htm").
TPageLink ResolvePageLink(const std::string& currentFile, const QString& href);

// A resource reference of a page (an image, a style sheet) as a path text,
// relative to the page's folder; empty for anything that is not a local file.
std::string ResolvePageResource(const std::string& currentFile, const QString& reference);

// Collapses "." and ".." components of a path text.
std::string NormalizePathText(const std::string& pathText);
