#pragma once
// The fuzzer's bytes, taken from the front: single settings first, the rest
// as the text or file under test. A read past the end gives 0.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zolk::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    // A signed byte, for positions and colours that may lie out of range.
    int signedByte() { return static_cast<std::int8_t>(byte()); }
    // Up to count bytes.
    std::string bytes(std::size_t count) {
        const std::size_t take = count < size_ - at_ ? count : size_ - at_;
        std::string taken(reinterpret_cast<const char*>(data_ + at_), take);
        at_ += take;
        return taken;
    }
    std::string rest() { return bytes(size_ - at_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace zolk::fuzz
