// A host record built byte by byte at literal offsets, independent of the struct
// declarations it is read through; bytes not written hold a filler.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace telvane::testing {

template <typename Record>
class RawRecord {
public:
    explicit RawRecord(unsigned char filler) { bytes_.fill(filler); }

    template <typename Value>
    void Put(std::size_t offset, const Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        std::memcpy(bytes_.data() + offset, &value, sizeof value);
    }
    void PutBytes(std::size_t offset, std::string_view bytes) {
        std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
    }
    Record Get() const {
        Record record;
        std::memcpy(&record, bytes_.data(), sizeof record);
        return record;
    }

private:
    std::array<unsigned char, sizeof(Record)> bytes_{};
};

}  // namespace telvane::testing
