/*
 * Keeps items as raw bytes in one heap block, counting bytes used and bytes held apart; the typed
 * reader checks the index, then copies a value back out.
 */
#include "catalog/DynArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

TrsDynArray::TrsDynArray(int itemSize) {
    if (itemSize < 1 || itemSize > kMaxDynArrayItemSize)
        throw EDynArrayCreateError();
    ItemSize_ = itemSize;
}

TrsDynArray::~TrsDynArray() {
    Clear();
}

void TrsDynArray::Add(const void* item) {
    if (ItemSize_ <= 0)
        throw EDynArrayAddError();
    const auto size = static_cast<size_t>(ItemSize_);
    const size_t needed = TotalBytes_ + size;
    if (needed > Capacity_) {
        // Takes the larger of need and double: with 4-byte items the capacity runs 4, 8, 16, and
        // the fifth Add makes it 32.
        const size_t capacity = std::max(needed, Capacity_ * 2);
        void* grown = std::realloc(Block_, capacity);
        // On failure realloc keeps the old block, so throwing before Block_ is assigned leaves the
        // array as it was.
        if (!grown)
            throw EDynArrayResources();
        Block_ = static_cast<unsigned char*>(grown);
        Capacity_ = capacity;
    }
    std::memcpy(Block_ + TotalBytes_, item, size);
    TotalBytes_ = needed;
    ++Count_;
}

void TrsDynArray::Clear() {
    std::free(Block_);
    Block_ = nullptr;
    Capacity_ = 0;
    Count_ = 0;
    TotalBytes_ = 0;
}

void TrsDynArray::Destroy() {
    Clear();
    ItemSize_ = 0;
}

int32_t TrsDynLongint::Get(int32_t index) const {
    if (index < 0 || index >= Count())
        throw EDynArrayTypeAccessError();
    int32_t value;
    std::memcpy(&value, Array_.Block() + static_cast<size_t>(index) * sizeof(int32_t),
                sizeof value);
    return value;
}
