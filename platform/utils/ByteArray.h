#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Byte order of multi-byte reads and writes. (The kit's upper-case names clash with libc macros.)
enum class Endian { bigEndian, littleEndian };

// A growable byte buffer with a read/write position. Reads past the end raise
// platform::Error("End of file was encountered.") and leave the position where it was.
class ByteArray {
public:
    // Where the next read or write happens; may be set beyond length (a write then pads with zeros).
    uint32_t position = 0;
    Endian endian = Endian::bigEndian;

    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
    ByteArray(const uint8_t* bytes, size_t size) : data_(bytes, bytes + size) {}

    uint32_t get_length() const { return static_cast<uint32_t>(data_.size()); }
    uint32_t length() const { return get_length(); }
    // Truncates or zero-extends; the position is kept within the new length.
    void set_length(uint32_t value);
    uint32_t get_bytesAvailable() const { return position < data_.size() ? get_length() - position : 0; }
    uint32_t bytesAvailable() const { return get_bytesAvailable(); }
    void clear();

    const uint8_t* data() const { return data_.data(); }
    uint8_t* data() { return data_.data(); }
    const std::vector<uint8_t>& bytes() const { return data_; }
    std::vector<uint8_t>& bytes() { return data_; }

    uint8_t operator[](size_t i) const { return data_.at(i); }

    bool readBoolean();
    int32_t readByte();
    uint32_t readUnsignedByte();
    int32_t readShort();
    uint32_t readUnsignedShort();
    int32_t readInt();
    uint32_t readUnsignedInt();
    float readFloat();
    double readDouble();
    // Copies `length` bytes (0: all that are available) into target at offset, growing target.
    void readBytes(ByteArray& target, uint32_t offset = 0, uint32_t length = 0);
    // `length` bytes as UTF-8 text.
    std::string readUTFBytes(uint32_t length);

    void writeBoolean(bool value);
    // The low 8 bits of value.
    void writeByte(int32_t value);
    void writeShort(int32_t value);
    void writeInt(int32_t value);
    void writeUnsignedInt(uint32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    // Writes `length` bytes of source from offset (0: everything from offset); a range past the
    // end of source raises platform::Error.
    void writeBytes(const ByteArray& source, uint32_t offset = 0, uint32_t length = 0);
    void writeRaw(const uint8_t* bytes, size_t size);
    void writeUTFBytes(const std::string& text);

private:
    void need(uint32_t count) const;
    uint64_t readBig(unsigned count);
    void writeBig(uint64_t value, unsigned count);

    std::vector<uint8_t> data_;
};

}  // namespace platform
