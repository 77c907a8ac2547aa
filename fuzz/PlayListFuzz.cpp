// Play lists and their application to a catalog tree: any list file applies
// without harm, and the list written from the tree applies back to the same
// check states. The first input byte shapes the tree, the rest is the file.
#include "base/Catalog.h"
#include "base/PlayerSession.h"
#include "catalog/CatalogTree.h"
#include "catalog/PlayList.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

namespace {

std::vector<bool> TrackStates(const TCatalogTree& tree) {
    std::vector<bool> states;
    for (int32_t i = 0; i < tree.Nodes().Count(); ++i) {
        const TTreeNode* node = tree.Nodes().NodeAt(i);
        if (node->Level() != 0)
            states.push_back(node->Checked());
    }
    return states;
}

void Apply(TCatalogTree& tree, const std::vector<std::string>& lines) {
    tree.ApplyingList = true;
    ApplyPlayList(tree, lines);
    tree.ApplyingList = false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Up to 16 tracks in groups that change where the shape's bits say.
    const unsigned shape = data[0];
    Session().Tracks.clear();
    uint8_t group = 1;
    for (unsigned i = 0; i < 4 + (shape & 0x0F); ++i) {
        if ((shape >> (i % 4 + 4)) & 1)
            ++group;
        TTrackRecord r;
        r.GroupNo = group;
        r.GroupName = "G" + std::to_string(group);
        r.RecNo = static_cast<uint16_t>(i);
        r.Title = "T" + std::to_string(i);
        r.MediaPath = "B\\" + std::to_string(i);
        Session().Tracks.push_back(r);
    }
    Session().SetCatalogLoaded(true);
    TCatalogTree tree;
    tree.BuildNodes([](const std::string& title) { return static_cast<int>(title.size()); });

    const std::vector<std::string> lines = SplitPlayListLines(FuzzBytes(data + 1, size - 1));
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    Apply(tree, lines);
    const std::vector<bool> applied = TrackStates(tree);

    std::vector<std::string> written;
    WritePlayList(tree, written);
    FUZZ_CHECK(written.size() == applied.size());
    FUZZ_CHECK(SplitPlayListLines(JoinPlayListLines(written)) == written);
    tree.CheckAllNodes();
    Apply(tree, written);
    FUZZ_CHECK(TrackStates(tree) == applied);
    Session().Tracks.clear();
    Session().SetCatalogLoaded(false);
    return 0;
}
