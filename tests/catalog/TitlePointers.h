#pragma once
// The widest-title search takes the titles by pointer, as the catalog holds
// them; the tests keep theirs in a vector.
#include <string>
#include <vector>

inline std::vector<const std::string*> Pointers(const std::vector<std::string>& titles) {
    std::vector<const std::string*> p;
    for (const std::string& t : titles)
        p.push_back(&t);
    return p;
}
