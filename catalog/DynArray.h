#pragma once
// Growable arrays of fixed-size items in one contiguous block; the play order
// gathers its candidate tracks in them.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

class EDynArrayException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EDynArrayCreateError : public EDynArrayException {
  public:
    EDynArrayCreateError() : EDynArrayException("Dynamic Array: Invalid Item Size") {}
};
class EDynArrayResources : public EDynArrayException {
  public:
    EDynArrayResources() : EDynArrayException("Dynamic Array: Out of resources during Add.") {}
};
class EDynArrayAddError : public EDynArrayException {
  public:
    EDynArrayAddError() : EDynArrayException("Dynamic Array: Unable to add element.") {}
};
class EDynArrayTypeException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EDynArrayTypeAccessError : public EDynArrayTypeException {
  public:
    EDynArrayTypeAccessError()
        : EDynArrayTypeException("Dynamic Longint Array: Index out of bounds") {}
};

inline constexpr int kMaxDynArrayItemSize = 65519;

class TrsDynArray {
  public:
    // Raises EDynArrayCreateError for an item size below 1 or above 65519.
    explicit TrsDynArray(int itemSize);
    ~TrsDynArray();
    TrsDynArray(const TrsDynArray&) = delete;
    TrsDynArray& operator=(const TrsDynArray&) = delete;

    int ItemSize() const { return ItemSize_; }
    int32_t Count() const { return Count_; }
    // Bytes in use: count * item size.
    size_t TotalBytes() const { return TotalBytes_; }
    const unsigned char* Block() const { return Block_; }

    // Copies one item from `item` behind the last one.
    void Add(const void* item);
    // Releases the block; count and total become 0.
    void Clear();
    // Clear, then item size 0: the array takes no more items.
    void Destroy();

  private:
    int ItemSize_ = 0;
    int32_t Count_ = 0;
    size_t TotalBytes_ = 0;
    size_t Capacity_ = 0; // bytes held; grows by doubling so that n adds stay linear
    unsigned char* Block_ = nullptr;
};

// Base of the typed arrays: one TrsDynArray of the type's item size.
class TrsCustomDynarray {
  public:
    int32_t Count() const { return Array_.Count(); }
    void Clear() { Array_.Clear(); }

  protected:
    explicit TrsCustomDynarray(int itemSize) : Array_(itemSize) {}
    TrsDynArray Array_;
};

class TrsDynLongint : public TrsCustomDynarray {
  public:
    TrsDynLongint() : TrsCustomDynarray(sizeof(int32_t)) {}
    void Add(int32_t value) { Array_.Add(&value); }
    // Raises EDynArrayTypeAccessError outside 0 .. Count - 1.
    int32_t Get(int32_t index) const;
};
