#pragma once
// What the demo collection holds: its groups, tracks, notes, pictures and
// pages. Texts are UTF-8 here; the maker converts them to Windows-1251.
#include "tools/demo/DemoMelody.h"
#include "tools/demo/DemoPictures.h"

#include <vector>

struct TDemoTrack {
    const char* Title;
    const char* File; // below the group folder, no extension
    TDemoPiece Piece;
    bool Cover = false;
    double StartPos = 0, EndPos = 0;
};

struct TDemoGroup {
    int GroupNo;
    const char* Name;
    const char* Folder;
    std::vector<TDemoTrack> Tracks;
    bool PlainTextNotes = false; // Comment.txt instead of Comment.htm
    TDemoScene Scene;
    std::vector<const char*> Illustrations; // names without ".jpg" in Pic\<folder>
};

const std::vector<TDemoGroup>& DemoGroups();
// Notes of a group: one paragraph per track under its "#" mark.
std::string DemoNotes(const TDemoGroup& group);
