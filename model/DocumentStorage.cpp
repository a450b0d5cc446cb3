/*
 * Reads and writes typed values in the "DLSG" container. The container starts with a 60-byte
 * header: signature, a 20-byte name, two-digit major and minor versions and 32 'F' bytes. Each
 * value after it is a four-digit decimal length followed by its text. A storage reads from a
 * string_view, writes through output_ into a string, or, when output_ is null, only counts bytes;
 * position_ moves past each value, and firstValue_ marks where values begin. Readers take a
 * value's text and end from readValue, parse it, and move position_ only after parsing succeeds,
 * so a failed read leaves the position where it was. Writers check access and then hand the text
 * to put, which enforces limit_. OpenStream finds a stream by walking value boundaries for a
 * string value whose text is the stream's name.
 */
#include "model/DocumentStorage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "model/Cp1251.h"
#include "model/DayDate.h"
#include "model/NumberText.h"
#include "model/Trimmed.h"

namespace {

constexpr std::string_view signature = "DLSG";
// 4 signature + 20 name + 2 major + 2 minor + 32 filler bytes = 60.
constexpr std::uint32_t headerSize = 60;
constexpr std::uint16_t formatMajor = 1;
constexpr std::uint16_t formatMinor = 3;
// The length field has four decimal digits, so no value text can exceed 9999 bytes.
constexpr std::size_t maxValueLength = 9999;
// Below this version Float values hold date texts instead of numbers.
constexpr std::uint32_t firstNumericFloatVersion = (1u << 16) | 2;

const char* const readOnlyMessage = "Попытка записи в память только для чтения";
const char* const notOpenMessage = "Попытка доступа к неинициализированным данным.";
const char* const alreadyCreatedMessage = "Объект уже был создан.";
const char* const badFileMessage = "Неправильный формат файла декларации, возможно он поврежден.";
const char* const pastEndMessage = "Попытка записи за пределы файла декларации.";

// Code groups of the readers and writers: the first code of each.
enum : std::uint16_t {
    // Each function raises its group's first code plus an offset. Readers use +2 when not open and
    // +3 for a damaged value, e.g. 100 + 3 = 103 for a bad Integer. Writers use +0 when read-only,
    // +1 when not open and +2 past the limit.
    createHeaderCodes = 50,
    readStringCodes = 91,
    readIntegerCodes = 100,
    readWordCodes = 110,
    readCurrencyCodes = 120,
    readFloatCodes = 130,
    readByteCodes = 140,
    writeStringCodes = 150,
    writeIntegerCodes = 160,
    writeWordCodes = 170,
    writeCurrencyCodes = 180,
    writeFloatCodes = 190,
    writeByteCodes = 200,
};

// Writes `text` into a field of `width` bytes: cut to the width, or right-aligned behind `pad`.
void padCopy(std::string& out, std::string_view text, std::size_t width, char pad)
{
    // Examples: ("1", 2, '0') gives "01"; a 25-byte name in the 20-byte field keeps its first 20
    // bytes; "Forv2021" gets 12 leading spaces.
    if (text.size() >= width) {
        out.append(text.substr(0, width));
    } else {
        out.append(width - text.size(), pad);
        out.append(text);
    }
}

bool allDigits(std::string_view text)
{
    // Empty is refused so that a length field or a number always has at least one digit.
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The four-digit length in front of a value.
std::optional<std::size_t> lengthField(std::string_view field)
{
    if (!allDigits(field))
        return std::nullopt;
    // Callers pass the four length bytes, so "0012" gives 12 and the result is at most 9999; " 12"
    // is refused.
    std::size_t length = 0;
    for (const char c : field)
        length = length * 10 + static_cast<std::size_t>(c - '0');
    return length;
}

// The text a Float value is written as; none when it would not read back as a number: infinities,
// NaN and the few magnitudes next to the largest double, whose 15-digit text rounds beyond the
// range. The writer refuses such a value, and the reader a file that holds one, so that whatever
// loads can be saved again.
std::optional<std::string> storedFloatText(double value)
{
    std::string text = generalFloatText(value, 15);
    if (!std::isfinite(value) || !parseFloat(text))
        return std::nullopt;
    return text;
}

std::uint16_t twoDigits(std::string_view text)
{
    // Callers pass exactly two bytes, e.g. "03" gives 3. Code 392 marks a damaged header,
    // whichever version field it came from.
    if (!allDigits(text))
        throw mEBadStorage(badFileMessage, 392);
    return static_cast<std::uint16_t>((text[0] - '0') * 10 + (text[1] - '0'));
}

} // namespace

// A read-only loader lends its bytes as a view. A writing loader's bytes become the output, and
// its size becomes limit_, so put refuses any value that would pass the size given to the loader.
// Neither storage is open until CreateHeader or Open.
mTDocumentStorage::mTDocumentStorage(mTFileLoader& loader) : readOnly_(loader.ReadOnly())
{
    if (readOnly_) {
        input_ = loader.Bytes();
    } else {
        output_ = &loader.Bytes();
        limit_ = loader.Size();
    }
}

// A bare storage is open at once with version 1.3, so ReadFloat parses numbers rather than date
// texts. bare_ keeps it startable as a whole container until its first value.
mTDocumentStorage mTDocumentStorage::bare(bool readOnly)
{
    mTDocumentStorage storage;
    storage.readOnly_ = readOnly;
    storage.opened_ = true;
    storage.bare_ = true;
    storage.versionMajor_ = formatMajor;
    storage.versionMinor_ = formatMinor;
    return storage;
}

mTDocumentStorage mTDocumentStorage::forReading(std::string_view bytes)
{
    mTDocumentStorage storage = bare(true);
    storage.input_ = bytes;
    return storage;
}

// Neither opened nor bare: Open must read and check the header before any value.
mTDocumentStorage mTDocumentStorage::containerForReading(std::string_view bytes)
{
    mTDocumentStorage storage;
    storage.readOnly_ = true;
    storage.input_ = bytes;
    return storage;
}

// Values are appended at the current end of `out`. The storage stays startable only when `out` was
// empty, because startable needs firstValue_ to be 0.
mTDocumentStorage mTDocumentStorage::forWriting(std::string& out)
{
    mTDocumentStorage storage = bare(false);
    storage.output_ = &out;
    storage.position_ = static_cast<std::uint32_t>(out.size());
    storage.firstValue_ = storage.position_;
    return storage;
}

// With no output, put only advances position_, so Position() is the byte count. limit_ stays
// UINT32_MAX.
mTDocumentStorage mTDocumentStorage::sizeCounter()
{
    return bare(false);
}

std::string_view mTDocumentStorage::bytes() const
{
    if (readOnly_)
        return input_;
    // A counting storage has no bytes and shows an empty view.
    return output_ ? std::string_view(*output_) : std::string_view();
}

// A bare storage may still become a whole container until its first value.
bool mTDocumentStorage::startable() const
{
    // Example: forWriting on an empty string is startable. After WriteByte(0) writes "00010",
    // position_ is 5 and it no longer is.
    return !opened_ || (bare_ && position_ == firstValue_ && firstValue_ == 0);
}

void mTDocumentStorage::reset()
{
    // Returns to the unopened state after Open finds a bad header, so the storage is not left
    // half-started.
    position_ = 0;
    firstValue_ = 0;
    streamName_.clear();
    opened_ = false;
    created_ = false;
    bare_ = false;
}

void mTDocumentStorage::CreateHeader(const std::string& docName)
{
    if (readOnly_)
        throw mEWriteStorage(readOnlyMessage, createHeaderCodes + 1);
    if (!startable())
        throw mEAlreadyCreated(alreadyCreatedMessage, createHeaderCodes + 2);
    // The loader's declared size must hold at least the header (code 53).
    if (limit_ < headerSize)
        throw mEWriteStorage(pastEndMessage, createHeaderCodes + 3);
    std::string name;
    try {
        // The name is stored in windows-1251; a character outside it raises code 54.
        name = cp1251::fromUtf8(docName);
    } catch (const cp1251::EncodeError& e) {
        throw mEWriteStorage(e.what(), createHeaderCodes + 4);
    }

    std::string header;
    header.reserve(headerSize);
    padCopy(header, signature, 4, ' ');
    padCopy(header, name, 20, ' ');
    // Versions 1 and 3 become "01" and "03" at offsets 24 to 27.
    padCopy(header, std::to_string(formatMajor), 2, '0');
    padCopy(header, std::to_string(formatMinor), 2, '0');
    padCopy(header, std::string(32, 'F'), 32, 'F');
    // Replaces whatever the buffer held with the header alone. A counting storage has no buffer
    // and only moves to offset 60.
    if (output_)
        output_->replace(0, std::string::npos, header);

    opened_ = true;
    created_ = true;
    bare_ = false;
    docName_ = docName;
    versionMajor_ = formatMajor;
    versionMinor_ = formatMinor;
    // The 32 filler bytes from offset 28.
    headerTail_ = header.substr(28);
    position_ = headerSize;
    firstValue_ = headerSize;
}

void mTDocumentStorage::Open()
{
    // A storage that already created a header cannot switch to reading it.
    if (created_ || !startable())
        throw mEAlreadyCreated(alreadyCreatedMessage, 69);
    const std::string_view data = bytes();
    // Checked before the length, so data shorter than 4 bytes also fails here with code 68.
    if (data.substr(0, signature.size()) != signature) {
        reset();
        throw mEBadStorage(badFileMessage, 68);
    }
    try {
        // The version digits at offsets 24 to 27 need the whole header present; otherwise the code
        // is 392.
        if (data.size() < headerSize)
            throw mEBadStorage(badFileMessage, 392);
        versionMajor_ = twoDigits(data.substr(24, 2));
        versionMinor_ = twoDigits(data.substr(26, 2));
    } catch (...) {
        reset();
        throw;
    }
    // The name is the 20-byte field at offset 4; both it and the tail are converted from
    // windows-1251.
    docName_ = cp1251::toUtf8(Trimmed(data.substr(4, 20)));
    headerTail_ = cp1251::toUtf8(data.substr(28, 32));
    opened_ = true;
    bare_ = false;
    position_ = headerSize;
    firstValue_ = headerSize;
}

void mTDocumentStorage::WriteStreamName(std::string_view name)
{
    // Here the open check comes before the read-only check (82, then 81), unlike checkWritable.
    // The name is written as an ordinary string value, which is what OpenStream matches.
    if (!opened_)
        throw mEObjectAccess(notOpenMessage, 82);
    if (readOnly_)
        throw mEWriteStorage(readOnlyMessage, 81);
    WriteString(name);
    streamName_ = name;
}

// True when a string value with the text `name` (in windows-1251) starts at `offset`.
bool mTDocumentStorage::streamNameAt(std::uint32_t offset, std::string_view name, std::uint32_t& end) const
{
    // Callers pass an offset below data.size(), so the subtraction does not wrap. Example: name
    // "Person" matches "0006Person", and end = offset + 10.
    const std::string_view data = bytes();
    if (data.size() - offset < 4 + name.size())
        return false;
    if (lengthField(data.substr(offset, 4)) != name.size() || data.substr(offset + 4, name.size()) != name)
        return false;
    end = static_cast<std::uint32_t>(offset + 4 + name.size());
    return true;
}

// Walks the values from `from` (a value boundary) while they start before `until`. `cutShort`
// tells that the walk stopped at bytes that are not a whole value.
bool mTDocumentStorage::findStream(std::uint32_t from, std::uint32_t until, std::string_view name,
                                   std::uint32_t& end, bool& cutShort) const
{
    const std::string_view data = bytes();
    // Kept 64-bit so that adding a length never wraps when `until` is UINT32_MAX. Example: from 0
    // over "0003abc0001x", the walk checks offsets 0 and 7 and stops at 12.
    std::uint64_t offset = from;
    while (offset < until && offset < data.size()) {
        const auto at = static_cast<std::uint32_t>(offset);
        if (streamNameAt(at, name, end))
            return true;
        const auto length = data.size() - at >= 4 ? lengthField(data.substr(at, 4)) : std::nullopt;
        // A non-digit length field or a value running past the end means the bytes are not whole
        // values.
        if (!length || data.size() - at - 4 < *length) {
            cutShort = true;
            return false;
        }
        offset += 4 + *length;
    }
    return false;
}

void mTDocumentStorage::OpenStream(std::string_view name)
{
    if (!opened_)
        throw mEObjectAccess(notOpenMessage, 211);
    std::string encodedName;
    try {
        // Names are stored in windows-1251. A name that cannot be encoded cannot be in the file,
        // so it counts as missing (210).
        encodedName = cp1251::fromUtf8(name);
    } catch (const cp1251::EncodeError&) {
        throw mEOpenStream("Попытка открытия несуществующего потока", 210);
    }
    std::uint32_t end = 0;
    bool cutShort = false;
    // Searches forward from the current position first, then wraps to search from the first value
    // up to the current position. Either walk can set cutShort. position_ must be at a value
    // boundary.
    if (position_ < firstValue_ || !findStream(position_, UINT32_MAX, encodedName, end, cutShort)) {
        if (!findStream(firstValue_, position_, encodedName, end, cutShort)) {
            // The walk ended inside a value: the file was cut short or damaged.
            if (cutShort)
                throw mEBadStorage(badFileMessage, 212);
            throw mEOpenStream("Попытка открытия несуществующего потока", 210);
        }
    }
    // The next read takes the stream's first value.
    position_ = end;
    streamName_ = name;
}

mTDocumentStorage::Value mTDocumentStorage::readValue(std::uint16_t firstCode, bool numeric) const
{
    // Const: it finds the value but leaves position_ to the caller, who moves it only after
    // parsing.
    if (!opened_)
        throw mEObjectAccess(notOpenMessage, firstCode + 2);
    const std::string_view data = bytes();
    const auto bad = [&] { return mEBadStorage(badFileMessage, firstCode + 3); };
    // Example: "0004abcd" at offset 0 gives the text "abcd" and the end 8.
    if (position_ > data.size() || data.size() - position_ < 4)
        throw bad();
    const auto length = lengthField(data.substr(position_, 4));
    // A number needs at least one character; an empty string is "0000" alone.
    if (!length || (numeric && *length == 0) || data.size() - position_ - 4 < *length)
        throw bad();
    return {data.substr(position_ + 4, *length), static_cast<std::uint32_t>(position_ + 4 + *length)};
}

// A decimal integer in the signed or unsigned 32-bit range, as the readers of the integer
// kinds take it before cutting it to their width.
std::int64_t mTDocumentStorage::readDecimal(std::uint16_t firstCode)
{
    const Value value = readValue(firstCode, true);
    std::string_view digits = value.text;
    // A numeric value is never empty, so front() is defined. A lone "-" leaves no digits and is
    // refused, and so is "+5".
    const bool negative = digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    std::int64_t magnitude = 0;
    // The magnitude is bounded by 4294967295 for positives and 2147483648 for negatives;
    // "4294967296" is refused.
    if (!allDigits(digits)
        || std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc()
        || magnitude > (negative ? 0x80000000LL : 0xFFFFFFFFLL))
        throw mEBadStorage(badFileMessage, firstCode + 3);
    position_ = value.end;
    return negative ? -magnitude : magnitude;
}

std::string mTDocumentStorage::ReadString()
{
    const Value value = readValue(readStringCodes, false);
    std::string_view text = value.text;
    // A zero byte ends the text.
    text = text.substr(0, text.find('\0'));
    position_ = value.end;
    return cp1251::toUtf8(text);
}

// Example: "4294967295" becomes 0xFFFFFFFF and then -1, which is how WriteInteger writes -1; "-1"
// also reads as -1.
std::int32_t mTDocumentStorage::ReadInteger()
{
    // Values from 2^31 are the unsigned digits of negative numbers.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readDecimal(readIntegerCodes)));
}

std::uint16_t mTDocumentStorage::ReadWord()
{
    // Cut to 16 bits: 65537 reads as 1.
    return static_cast<std::uint16_t>(readDecimal(readWordCodes));
}

std::uint8_t mTDocumentStorage::ReadByte()
{
    return static_cast<std::uint8_t>(readDecimal(readByteCodes));
}

Currency mTDocumentStorage::ReadCurrency()
{
    const Value value = readValue(readCurrencyCodes, true);
    std::optional<Currency> amount;
    // The text "a" stands for fromWholeRoubles(-1). Other texts are tried with a decimal point,
    // then with a comma.
    if (value.text == "a")
        amount = Currency::fromWholeRoubles(-1);
    else if (!(amount = parseCurrency(value.text, '.')))
        amount = parseCurrency(value.text, ',');
    if (!amount)
        throw mEBadStorage(badFileMessage, readCurrencyCodes + 3);
    position_ = value.end;
    return *amount;
}

double mTDocumentStorage::ReadFloat()
{
    const Value value = readValue(readFloatCodes, true);
    // Example: version 1.1 is 65537, below 65538 (1.2), so the value is parsed as a date text.
    std::optional<double> (*const parse)(std::string_view, char) =
        Version() < firstNumericFloatVersion ? &parseDateText : &parseFloat;
    std::optional<double> number = parse(value.text, '.');
    if (!number)
        number = parse(value.text, ',');
    // A number the writer would refuse is refused here too, so a loaded file can be saved again.
    if (!number || !storedFloatText(*number))
        throw mEBadStorage(badFileMessage, readFloatCodes + 3);
    position_ = value.end;
    return *number;
}

void mTDocumentStorage::checkWritable(std::uint16_t firstCode) const
{
    if (readOnly_)
        throw mEWriteStorage(readOnlyMessage, firstCode);
    if (!opened_)
        throw mEObjectAccess(notOpenMessage, firstCode + 1);
}

void mTDocumentStorage::put(std::string_view text, std::uint16_t firstCode)
{
    // Summed in 64 bits so that position plus length cannot wrap before the limit check.
    const std::uint64_t end = std::uint64_t(position_) + 4 + text.size();
    if (end > limit_)
        throw mEWriteStorage(pastEndMessage, firstCode + 2);
    if (output_) {
        std::string value;
        value.reserve(4 + text.size());
        // Example: "abc" is written as "0003abc". Callers keep texts at or under 9999 bytes.
        padCopy(value, std::to_string(text.size()), 4, '0');
        value.append(text);
        // Overwrites value.size() bytes at position_, or appends when position_ is at the string's
        // end.
        output_->replace(position_, value.size(), value);
    }
    position_ = static_cast<std::uint32_t>(end);
}

void mTDocumentStorage::WriteString(std::string_view utf8)
{
    checkWritable(writeStringCodes);
    std::string text;
    try {
        text = cp1251::fromUtf8(utf8);
    } catch (const cp1251::EncodeError& e) {
        throw mEWriteStorage(e.what(), writeStringCodes + 3);
    }
    // A zero byte ends the text when it is read back: what follows it would be lost unseen.
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos)
        throw mEWriteStorage("Текст содержит нулевой символ (знак " + std::to_string(zero + 1)
                                 + "), его нельзя сохранить в файле декларации.",
                             writeStringCodes + 3);
    // Code 154; the bound comes from the four-digit length field.
    if (text.size() > maxValueLength)
        throw mEWriteStorage("Текст длиной " + std::to_string(text.size())
                                 + " байт не помещается в файл декларации (не более 9999 байт).",
                             writeStringCodes + 4);
    put(text, writeStringCodes);
}

void mTDocumentStorage::WriteInteger(std::int32_t value)
{
    checkWritable(writeIntegerCodes);
    // Negatives are written as their unsigned digits, e.g. -1 as "4294967295", which ReadInteger
    // maps back to -1.
    put(std::to_string(static_cast<std::uint32_t>(value)), writeIntegerCodes);
}

void mTDocumentStorage::WriteWord(std::uint16_t value)
{
    checkWritable(writeWordCodes);
    put(std::to_string(value), writeWordCodes);
}

void mTDocumentStorage::WriteByte(std::uint8_t value)
{
    checkWritable(writeByteCodes);
    put(std::to_string(value), writeByteCodes);
}

void mTDocumentStorage::WriteCurrency(Currency value)
{
    checkWritable(writeCurrencyCodes);
    put(currencyText(value), writeCurrencyCodes);
}

void mTDocumentStorage::WriteFloat(double value)
{
    checkWritable(writeFloatCodes);
    // Infinities, NaN and texts that round beyond the range are refused with code 193.
    const std::optional<std::string> text = storedFloatText(value);
    if (!text)
        throw mEWriteStorage("Значение " + generalFloatText(value, 15) + " не может быть сохранено в файле декларации.",
                             writeFloatCodes + 3);
    put(*text, writeFloatCodes);
}

std::uint16_t mTDocumentStorage::checkedWordCount(std::size_t count)
{
    // Code 173: the count is written as a Word.
    if (count > UINT16_MAX)
        throw mEWriteStorage("Слишком много записей в списке: " + std::to_string(count)
                                 + " (не более 65535).",
                             writeWordCodes + 3);
    return static_cast<std::uint16_t>(count);
}

std::uint32_t mTDocumentStorage::ReadCount()
{
    // ReadInteger has already moved past the value, so a refused negative count restores the start
    // and the failed read changes nothing.
    const std::uint32_t start = position_;
    const std::int32_t count = ReadInteger();
    if (count < 0) {
        position_ = start;
        throw mEBadStorage(badFileMessage, readIntegerCodes + 3);
    }
    return static_cast<std::uint32_t>(count);
}

std::string indexedStreamName(std::string_view prefix, unsigned index, int digits)
{
    char number[16];
    // The precision zero-pads the index: 7 with 3 digits gives "007", and 1234 keeps all four
    // digits.
    std::snprintf(number, sizeof number, "%.*u", digits, index);
    return std::string(prefix) + number;
}

std::string indexedStreamName(std::string_view prefix, unsigned ownerIndex, unsigned itemIndex)
{
    char numbers[32];
    // Example: owner 2, item 15 gives prefix + "002015".
    std::snprintf(numbers, sizeof numbers, "%.3u%.3u", ownerIndex, itemIndex);
    return std::string(prefix) + numbers;
}
