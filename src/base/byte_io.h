// Little-endian reading and writing of fixed-layout records, field by field, so files are the
// same on every machine and compiler. Short strings are a length byte and a fixed number of
// characters; the unused tail is written as zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

constexpr int ShortStringCapacity = 20;

// Cuts a text to what a short string of the given capacity holds.
inline std::string CutShortString(std::string_view text, int capacity = ShortStringCapacity)
{
    return std::string(text.substr(0, static_cast<std::size_t>(capacity)));
}

class TByteWriter {
public:
    explicit TByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void U8(std::uint8_t v) { m_out.push_back(v); }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v)
    {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void F64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    void Bytes(const void* data, std::size_t size)
    {
        auto* p = static_cast<const std::uint8_t*>(data);
        m_out.insert(m_out.end(), p, p + size);
    }
    void Zeros(std::size_t count) { m_out.insert(m_out.end(), count, 0); }
    // Length byte, then `capacity` characters: the text cut to capacity, zero-padded.
    void ShortString(std::string_view text, int capacity = ShortStringCapacity)
    {
        std::string cut = CutShortString(text, capacity);
        U8(static_cast<std::uint8_t>(cut.size()));
        Bytes(cut.data(), cut.size());
        Zeros(static_cast<std::size_t>(capacity) - cut.size());
    }
    std::size_t Size() const { return m_out.size(); }

private:
    std::vector<std::uint8_t>& m_out;
};

// Reads from a byte range; a read past the end yields zeros and sets Failed().
class TByteReader {
public:
    TByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit TByteReader(const std::vector<std::uint8_t>& bytes)
        : TByteReader(bytes.data(), bytes.size())
    {
    }

    bool Failed() const { return m_failed; }
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_size - m_pos; }

    std::uint8_t U8()
    {
        if (m_pos >= m_size) {
            m_failed = true;
            return 0;
        }
        return m_data[m_pos++];
    }
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::uint16_t U16()
    {
        std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32()
    {
        std::uint32_t lo = U16();
        return lo | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64()
    {
        std::uint64_t lo = U32();
        return lo | (static_cast<std::uint64_t>(U32()) << 32);
    }
    double F64()
    {
        std::uint64_t bits = U64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    void Bytes(void* out, std::size_t size)
    {
        auto* p = static_cast<std::uint8_t*>(out);
        for (std::size_t i = 0; i < size; ++i)
            p[i] = U8();
    }
    void Skip(std::size_t count)
    {
        if (count > Remaining()) {
            m_failed = true;
            m_pos = m_size;
        } else {
            m_pos += count;
        }
    }
    // A length byte and `capacity` characters; a length above capacity is cut to capacity.
    std::string ShortString(int capacity = ShortStringCapacity)
    {
        std::size_t length = U8();
        std::string text(static_cast<std::size_t>(capacity), '\0');
        Bytes(text.data(), text.size());
        if (length < text.size())
            text.resize(length);
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_failed = false;
};
