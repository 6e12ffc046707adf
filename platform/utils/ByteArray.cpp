/*
 * Reads and writes binary values in a growable byte buffer at a moving position. Numeric reads go
 * through readBig() and numeric writes through writeBig(), which apply the current endian; need()
 * guards the reads and writeRaw() does the growing. A read past the end or a write past the size
 * limit throws before the buffer or position changes.
 */
#include "platform/utils/ByteArray.h"

#include <cstring>

#include "platform/Error.h"

namespace platform {

namespace {
const char* const kEof = "End of file was encountered.";
// Buffers stay addressable by a 32-bit position.
constexpr uint64_t kMaxLength = 0xFFFFFFFFull;
}  // namespace

// Growth is filled with zeros; shrinking pulls the position back to the new end.
void ByteArray::set_length(uint32_t value) {
    data_.resize(value, 0);
    if (position > value) position = value;
}

void ByteArray::clear() {
    data_.clear();
    position = 0;
}

void ByteArray::need(uint32_t count) const {
    // Summed in 64 bits, since position 0xFFFFFFFF plus 1 would wrap to 0 in 32 and pass.
    if (uint64_t(position) + count > data_.size()) throw Error(kEof);
}

uint64_t ByteArray::readBig(unsigned count) {
    need(count);
    uint64_t v = 0;
    const uint8_t* p = data_.data() + position;
    if (endian == Endian::bigEndian) {
        for (unsigned i = 0; i < count; ++i) v = (v << 8) | p[i];
    } else {
        // Little endian takes the last byte first: 34 12 gives 0x12, then 0x1234.
        for (unsigned i = count; i-- > 0;) v = (v << 8) | p[i];
    }
    position += count;
    return v;
}

// The count must not exceed 8, the size of buf.
void ByteArray::writeBig(uint64_t value, unsigned count) {
    uint8_t buf[8];
    for (unsigned i = 0; i < count; ++i) {
        // For 0x1234 in two bytes, big endian shifts by 8 then 0 (12 34), little endian by 0 then
        // 8 (34 12).
        unsigned shift = endian == Endian::bigEndian ? (count - 1 - i) * 8 : i * 8;
        buf[i] = static_cast<uint8_t>(value >> shift);
    }
    writeRaw(buf, count);
}

bool ByteArray::readBoolean() {
    return readBig(1) != 0;
}
int32_t ByteArray::readByte() {
    // Narrowing to a signed type first extends the sign: 0xFF becomes -1.
    return static_cast<int8_t>(readBig(1));
}
uint32_t ByteArray::readUnsignedByte() {
    return static_cast<uint32_t>(readBig(1));
}
int32_t ByteArray::readShort() {
    return static_cast<int16_t>(readBig(2));
}
uint32_t ByteArray::readUnsignedShort() {
    return static_cast<uint32_t>(readBig(2));
}
int32_t ByteArray::readInt() {
    return static_cast<int32_t>(static_cast<uint32_t>(readBig(4)));
}
uint32_t ByteArray::readUnsignedInt() {
    return static_cast<uint32_t>(readBig(4));
}

float ByteArray::readFloat() {
    uint32_t bits = static_cast<uint32_t>(readBig(4));
    float f;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&f, &bits, 4);
    return f;
}

double ByteArray::readDouble() {
    uint64_t bits = readBig(8);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Copies to the target at offset, growing it if needed; this array's position advances, the
// target's own does not. A length of 0 means get_bytesAvailable() bytes.
void ByteArray::readBytes(ByteArray& target, uint32_t offset, uint32_t length) {
    if (length == 0) length = get_bytesAvailable();
    need(length);
    if (uint64_t(offset) + length > kMaxLength) throw Error(kEof);
    if (target.data_.size() < size_t(offset) + length) target.data_.resize(size_t(offset) + length, 0);
    // Both pointers are taken after the resize, and memmove allows overlap, so the target may be
    // this array.
    if (length > 0) std::memmove(target.data_.data() + offset, data_.data() + position, length);
    position += length;
}

std::string ByteArray::readUTFBytes(uint32_t length) {
    need(length);
    std::string s(reinterpret_cast<const char*>(data_.data()) + position, length);
    position += length;
    return s;
}

void ByteArray::writeBoolean(bool value) {
    writeBig(value ? 1 : 0, 1);
}
void ByteArray::writeByte(int32_t value) {
    writeBig(static_cast<uint32_t>(value) & 0xFF, 1);
}
void ByteArray::writeShort(int32_t value) {
    writeBig(static_cast<uint32_t>(value) & 0xFFFF, 2);
}
void ByteArray::writeInt(int32_t value) {
    writeBig(static_cast<uint32_t>(value), 4);
}
void ByteArray::writeUnsignedInt(uint32_t value) {
    writeBig(value, 4);
}

void ByteArray::writeFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    writeBig(bits, 4);
}

void ByteArray::writeDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    writeBig(bits, 8);
}

void ByteArray::writeBytes(const ByteArray& source, uint32_t offset, uint32_t length) {
    if (offset > source.data_.size()) throw Error(kEof);
    // Zero means everything from offset on, which is nothing when offset equals the source's size.
    if (length == 0) length = static_cast<uint32_t>(source.data_.size() - offset);
    if (uint64_t(offset) + length > source.data_.size()) throw Error(kEof);
    if (&source == this) {
        // Writing an array into itself: copy first, the buffer may move as it grows.
        std::vector<uint8_t> copy(data_.begin() + offset, data_.begin() + offset + length);
        writeRaw(copy.data(), copy.size());
    } else {
        writeRaw(source.data_.data() + offset, length);
    }
}

void ByteArray::writeRaw(const uint8_t* bytes, size_t size) {
    if (uint64_t(position) + size > kMaxLength) throw Error("ByteArray would exceed 4 GiB.");
    size_t end = size_t(position) + size;
    // Bytes within the present size are overwritten; a gap between the old end and position is
    // filled with zeros.
    if (data_.size() < end) data_.resize(end, 0);
    if (size > 0) std::memmove(data_.data() + position, bytes, size);
    position = static_cast<uint32_t>(end);
}

// Writes the bytes alone, with no length or terminator, so the reader must know the count to pass
// to readUTFBytes().
void ByteArray::writeUTFBytes(const std::string& text) {
    writeRaw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace platform
