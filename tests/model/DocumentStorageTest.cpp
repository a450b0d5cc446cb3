/*
 * Tests mTDocumentStorage, a container that stores every value as a four-digit decimal length
 * followed by its text. A file starts with a 60-byte header, and named streams mark places in the
 * value sequence. A writing storage appends to a caller's string. A reading storage must Open the
 * header before it reads, except for bare storages that never had a header. Failures surface as
 * coded exceptions, and failureCode turns each one into the number these tests compare.
 */
#include "model/DocumentStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "CommaDecimalLocale.h"
#include "StorageFailure.h"
#include "model/NumberText.h"

using namespace std::string_literals;

namespace {

// The header of a declaration file with the version digits `version`.
std::string header(std::string_view version = "0103")
{
    // Builds the header piece by piece: 4 signature bytes, a 20-column name field (12 spaces then
    // "Forv2021"), 4 version digits and 32 'F' bytes, giving 4+20+4+32 = 60 bytes, the position
    // every Open is expected to leave.
    return "DLSG" + std::string(12, ' ') + "Forv2021" + std::string(version) + std::string(32, 'F');
}

const std::string forv2021Header = header();

// One value as the container stores it: four-digit length and the text.
std::string value(std::string_view text)
{
    // "%04zu" pads the length to four digits, so value("ab") gives "0002ab"; the 8-byte buffer
    // holds those digits and the terminator for the short texts used here.
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", text.size());
    return length + std::string(text);
}

} // namespace

TEST(DocumentStorage, HeaderOfTheDeclarationFile)
{
    std::string bytes;
    mTDocumentStorage storage = mTDocumentStorage::forWriting(bytes);
    storage.CreateHeader("Forv2021");
    // The version digits "0103" split as major "01" and minor "03", read back below as 1 and 3.
    EXPECT_EQ(bytes, "DLSG" "            " "Forv2021" "01" "03" "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(bytes.size(), 60u);
    EXPECT_EQ(storage.Position(), 60u);

    std::string longName;
    mTDocumentStorage other = mTDocumentStorage::forWriting(longName);
    other.CreateHeader("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // A name longer than the 20-column field keeps only its first 20 characters, starting after
    // the 4 signature bytes.
    EXPECT_EQ(longName.substr(4, 20), "ABCDEFGHIJKLMNOPQRST");

    mTDocumentStorage reading = mTDocumentStorage::forReading(bytes);
    reading.Open();
    EXPECT_EQ(reading.DocName(), "Forv2021");
    EXPECT_EQ(reading.VersionMajor(), 1);
    EXPECT_EQ(reading.VersionMinor(), 3);
    // Version packs major and minor as 1 * 65536 + 3 = 65539.
    EXPECT_EQ(reading.Version(), 65539u);
    EXPECT_EQ(reading.HeaderTail(), std::string(32, 'F'));
    EXPECT_EQ(reading.Position(), 60u);
}

TEST(DocumentStorage, WrittenTextOfEachKind)
{
    struct Case {
        const char* name;
        std::function<void(mTDocumentStorage&)> write;
        std::string stored;
    } const cases[] = {
        {"empty string", [](auto& s) { s.WriteString(""); }, "0000"},
        {"cyrillic string", [](auto& s) { s.WriteString("Ёлка №1"); }, "0007\xA8\xEB\xEA\xE0 \xB9" "1"},
        {"integer", [](auto& s) { s.WriteInteger(2147483647); }, "00102147483647"},
        {"negative integer", [](auto& s) { s.WriteInteger(-1); }, "00104294967295"},
        {"word", [](auto& s) { s.WriteWord(65535); }, "000565535"},
        {"byte", [](auto& s) { s.WriteByte(0); }, "00010"},
        {"currency zero", [](auto& s) { s.WriteCurrency(Currency()); }, "00010"},
        {"currency fraction", [](auto& s) { s.WriteCurrency(Currency::fromUnits(12345000)); }, "00061234.5"},
        {"currency negative", [](auto& s) { s.WriteCurrency(Currency::fromUnits(-1)); }, "0007-0.0001"},
        {"float day count", [](auto& s) { s.WriteFloat(44561); }, "000544561"},
        {"float fraction", [](auto& s) { s.WriteFloat(44561.5); }, "000744561.5"},
        {"float small", [](auto& s) { s.WriteFloat(1e-6); }, "00041E-6"},
        {"float 15 digits", [](auto& s) { s.WriteFloat(0.1 + 0.2); }, "00030.3"},
    };
    // Each case writes into fresh bytes, and the counting pass must predict exactly as many bytes
    // as the real write produced.
    for (const auto& c : cases) {
        std::string bytes;
        mTDocumentStorage storage = mTDocumentStorage::forWriting(bytes);
        c.write(storage);
        EXPECT_EQ(bytes, c.stored) << c.name;
        EXPECT_EQ(countedStorageSize(c.write), c.stored.size()) << c.name;
    }
}

TEST(DocumentStorage, ValuesReadBackAsWritten)
{
    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    writing.CreateHeader("Forv2021");
    writing.WriteStreamName("@Values");
    writing.WriteString("Пётр «Ў» ґ");
    writing.WriteString("");
    // The most negative integer must survive the round trip, even though integers are stored as
    // unsigned digits (-1 is stored as 4294967295 above).
    writing.WriteInteger(std::numeric_limits<std::int32_t>::min());
    writing.WriteInteger(-7);
    writing.WriteWord(65535);
    writing.WriteByte(255);
    writing.WriteCurrency(Currency::fromUnits(-123456789));
    writing.WriteFloat(36526.25);
    writing.WriteFloat(1.5e20);
    // Position counts every byte written, header included, so it equals the container's length.
    EXPECT_EQ(writing.Position(), bytes.size());

    mTDocumentStorage reading = mTDocumentStorage::forReading(bytes);
    reading.Open();
    reading.OpenStream("@Values");
    // StreamName reports the stream just opened, and the reads that follow start right after its
    // name value.
    EXPECT_EQ(reading.StreamName(), "@Values");
    EXPECT_EQ(reading.ReadString(), "Пётр «Ў» ґ");
    EXPECT_EQ(reading.ReadString(), "");
    EXPECT_EQ(reading.ReadInteger(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reading.ReadInteger(), -7);
    EXPECT_EQ(reading.ReadWord(), 65535);
    EXPECT_EQ(reading.ReadByte(), 255);
    EXPECT_EQ(reading.ReadCurrency(), Currency::fromUnits(-123456789));
    EXPECT_EQ(reading.ReadFloat(), 36526.25);
    EXPECT_EQ(reading.ReadFloat(), 1.5e20);
    EXPECT_EQ(reading.Position(), bytes.size());
}

TEST(DocumentStorage, ReaderConversions)
{
    struct Case {
        const char* name;
        std::string version;
        std::string stored;
        std::function<std::string(mTDocumentStorage&)> read;
        std::string expected;
    };
    const auto integer = [](auto& s) { return std::to_string(s.ReadInteger()); };
    const auto word = [](auto& s) { return std::to_string(s.ReadWord()); };
    const auto byte = [](auto& s) { return std::to_string(s.ReadByte()); };
    // Currency is compared by units; "12.34" is expected as 123400, so one unit is 1/10000.
    const auto currency = [](auto& s) { return std::to_string(s.ReadCurrency().units()); };
    const auto floating = [](auto& s) { return std::to_string(s.ReadFloat()); };
    const auto string = [](auto& s) { return s.ReadString(); };
    // Word and byte keep only their low bits: 65537 mod 65536 = 1 and 257 mod 256 = 1. Versions
    // "0100" and "0101" take a date text as a day count (01.01.2000 gives 36526), while "0102" and
    // later read plain numbers.
    const Case cases[] = {
        {"unsigned digits of a negative integer", "0103", value("4294967295"), integer, "-1"},
        {"signed integer text", "0103", value("-2147483648"), integer, "-2147483648"},
        {"word cut to 16 bits", "0103", value("65537"), word, "1"},
        {"byte cut to 8 bits", "0103", value("257"), byte, "1"},
        {"currency a is -1", "0103", value("a"), currency, "-10000"},
        {"currency with point", "0103", value("12.34"), currency, "123400"},
        {"currency with comma", "0103", value("1234,5"), currency, "12345000"},
        {"float number from 1.2", "0102", value("36526"), floating, "36526.000000"},
        {"float comma", "0103", value("0,5"), floating, "0.500000"},
        {"float exponent", "0103", value("1E-6"), floating, "0.000001"},
        {"float date before 1.2", "0101", value("01.01.2000"), floating, "36526.000000"},
        {"float date with commas", "0100", value("31,12,2021"), floating, "44561.000000"},
        {"zero byte ends a string", "0103", value(std::string("ab\0cd", 5)), string, "ab"},
        {"string decoded to UTF-8", "0103", value("\xC0\xFF\x98"), string, "Ая\xC2\x98"},
    };
    for (const auto& c : cases) {
        // Each case gets its own header so that the version digits decide how the reader parses
        // the value.
        const std::string bytes = header(c.version) + c.stored;
        mTDocumentStorage storage = mTDocumentStorage::forReading(bytes);
        storage.Open();
        // A throw is caught and recorded against the case name, so one failing conversion does not
        // stop the remaining cases.
        try {
            EXPECT_EQ(c.read(storage), c.expected) << c.name;
            // A successful read must consume the whole value, leaving the position at the end of
            // the bytes.
            EXPECT_EQ(storage.Position(), bytes.size()) << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// Whatever a reader of a number takes, the writer of its kind writes again, and what it writes
// reads and writes again unchanged: a file that loads can be saved. A Float the writer would
// refuse (its 15 digits do not read back) is refused by the reader as a damaged file.
TEST(DocumentStorage, EveryNumberReadCanBeWrittenAgain)
{
    using Copy = std::function<void(mTDocumentStorage& from, mTDocumentStorage& to)>;
    const Copy integer = [](auto& from, auto& to) { to.WriteInteger(from.ReadInteger()); };
    const Copy word = [](auto& from, auto& to) { to.WriteWord(from.ReadWord()); };
    const Copy byte = [](auto& from, auto& to) { to.WriteByte(from.ReadByte()); };
    const Copy currency = [](auto& from, auto& to) { to.WriteCurrency(from.ReadCurrency()); };
    const Copy floating = [](auto& from, auto& to) { to.WriteFloat(from.ReadFloat()); };
    struct Case {
        const char* name;
        // The cases hold references to the Copy objects declared above; those objects live for the
        // whole test, so the references stay valid through the loop.
        const Copy& copy;
        std::string stored;
        bool refused = false;
        std::string version = "0103";
    };
    const Case cases[] = {
        {"integer unsigned", integer, "4294967295"},
        {"integer most negative", integer, "-2147483648"},
        {"word beyond 16 bits", word, "4294967295"},
        {"byte beyond 8 bits", byte, "-2147483648"},
        {"currency largest", currency, "922337203685477.5807"},
        {"currency most negative", currency, "-922337203685477.5808"},
        {"currency rounded to the unit", currency, "0,00005"},
        {"float largest that writes", floating, "1.7976931348623149E308"},
        {"float most negative that writes", floating, "-1.7976931348623149E308"},
        {"float smallest", floating, "4.9406564584124654E-324"},
        {"float last date before 1.2", floating, "31.12.9999", false, "0101"},
        // Their 15 digits round to 1.79769313486232E308, beyond the range.
        {"float largest double", floating, "1.7976931348623157E308", true},
        {"float most negative double", floating, "-1.7976931348623157e308", true},
        {"float smallest magnitude refused", floating, "1.7976931348623151E308", true},
        {"float largest double with a comma", floating, "1,7976931348623157E308", true},
        {"float largest double in fixed digits", floating, "17976931348623157" + std::string(292, '0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = header(c.version) + value(c.stored);
        mTDocumentStorage reading = mTDocumentStorage::forReading(bytes);
        reading.Open();
        std::string written;
        mTDocumentStorage writing = mTDocumentStorage::forWriting(written);
        // Reading and rewriting happen inside one call, so a failure from either side gives its
        // code; the test treats -1 as no failure.
        const int code = failureCode([&] { c.copy(reading, writing); });
        if (c.refused) {
            EXPECT_EQ(code, 133);
            // A refused Float leaves the reader just after the header, at 60, because the value is
            // not consumed.
            EXPECT_EQ(reading.Position(), 60u);
            // Strings such as "1,7976931348623157E308" parse only with the comma separator, so the
            // point is tried first and the comma second.
            std::optional<double> number = parseFloat(c.stored, '.');
            if (!number)
                number = parseFloat(c.stored, ',');
            ASSERT_TRUE(number.has_value());
            // The same number passed straight to the writer must fail with the writer's code,
            // showing that reader and writer reject the same values.
            EXPECT_EQ(failureCode([&] { writing.WriteFloat(*number); }), 193);
            continue;
        }
        // ASSERT stops this iteration here, because an unwritten value would make the rewrite
        // comparison meaningless.
        ASSERT_EQ(code, -1);
        mTDocumentStorage again = mTDocumentStorage::forReading(written);
        std::string rewritten;
        mTDocumentStorage rewriting = mTDocumentStorage::forWriting(rewritten);
        // The written text is read a second time without a header; a bare reading storage accepts
        // this.
        EXPECT_EQ(failureCode([&] { c.copy(again, rewriting); }), -1);
        // Writing the second copy must give identical bytes, so a saved file is stable on the next
        // save.
        EXPECT_EQ(rewritten, written);
    }
}

TEST(DocumentStorage, NumbersUseThePointUnderACommaLocale)
{
    // The locale object stays active until the end of the test; the expected bytes still use a
    // point, and -1 still appears as 4294967295.
    const CommaDecimalLocale comma;
    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    writing.WriteFloat(44561.5);
    writing.WriteCurrency(Currency::fromUnits(12345000));
    writing.WriteInteger(-1);
    EXPECT_EQ(bytes, "000744561.5" "00061234.5" "00104294967295");

    mTDocumentStorage reading = mTDocumentStorage::forReading(bytes);
    EXPECT_EQ(reading.ReadFloat(), 44561.5);
    EXPECT_EQ(reading.ReadCurrency(), Currency::fromUnits(12345000));
    EXPECT_EQ(reading.ReadInteger(), -1);
}

TEST(DocumentStorage, BareStoragesHoldValuesWithoutHeader)
{
    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    writing.WriteStreamName("@S");
    writing.WriteFloat(2.5);
    // The stream name is stored like any other value: "@S" becomes "0002@S", and 2.5 becomes
    // "0003" + "2.5".
    EXPECT_EQ(bytes, "0002@S00032.5");

    mTDocumentStorage reading = mTDocumentStorage::forReading(bytes);
    reading.OpenStream("@S");
    EXPECT_EQ(reading.ReadFloat(), 2.5);
    // Without Open, the storage reports version 65539, the same packed 1.3 that a "0103" header
    // gives.
    EXPECT_EQ(reading.Version(), 65539u);

    const auto save = [](mTDocumentStorage& s) { s.WriteStreamName("@S"); s.WriteFloat(2.5); };
    // The counting pass also handles stream names and must match the 13 bytes written.
    EXPECT_EQ(countedStorageSize(save), bytes.size());
}

// A user's text that holds a stream name, or the bytes of one, must not draw a load away
// from the real stream.
TEST(DocumentStorage, StreamsAreFoundAtValueBoundariesOnly)
{
    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    writing.CreateHeader("Forv2021");
    // The stream contents include a text that repeats the bytes of a whole "@DeclInfo" name value
    // and a text equal to that name, both placed before the real "@DeclInfo" stream.
    writing.WriteStreamName("@DeclInfoX");
    writing.WriteString("0009@DeclInfo");
    writing.WriteString("@DeclInfo");
    writing.WriteInteger(1);
    writing.WriteStreamName("@DeclInfo");
    writing.WriteInteger(42);
    writing.WriteStreamName("@Other");
    writing.WriteInteger(7);

    mTDocumentStorage reading = mTDocumentStorage::forReading(bytes);
    reading.Open();
    // From the current position a name in the middle of a text or of a longer name is passed by.
    reading.OpenStream("@Other");
    EXPECT_EQ(reading.ReadInteger(), 7);
    // Opening "@DeclInfoX", which lies before the current position, still succeeds, so the search
    // is not limited to bytes after the position.
    reading.OpenStream("@DeclInfoX");
    EXPECT_EQ(reading.ReadString(), "0009@DeclInfo");
    EXPECT_EQ(reading.ReadString(), "@DeclInfo");
    EXPECT_EQ(reading.ReadInteger(), 1);
    // The stream that starts at the current position wins over an equal text before it.
    reading.OpenStream("@DeclInfo");
    EXPECT_EQ(reading.ReadInteger(), 42);
    reading.OpenStream("@DeclInfoX");
    // Opening the same stream twice in a row, as with "@Other" here, lands on it again, so the
    // following integer is still 7.
    reading.OpenStream("@Other");
    reading.OpenStream("@Other");
    EXPECT_EQ(reading.ReadInteger(), 7);
    // Prefixes or parts of a stream name never match; both give 210.
    EXPECT_EQ(failureCode([&] { reading.OpenStream("@Decl"); }), 210);
    EXPECT_EQ(failureCode([&] { reading.OpenStream("Info"); }), 210);
}

TEST(DocumentStorage, ValuesThatCannotBeWrittenFailBeforeAnyByte)
{
    struct Case {
        const char* name;
        std::function<void(mTDocumentStorage&)> write;
        int code;
    } const cases[] = {
        {"character outside windows-1251", [](auto& s) { s.WriteString("Smile ☺"); }, 153},
        {"invalid UTF-8", [](auto& s) { s.WriteString("\xD0"); }, 153},
        // Read back, the text would end at the zero.
        {"zero character", [](auto& s) { s.WriteString("Ив\0анов"s); }, 153},
        {"zero character at the end", [](auto& s) { s.WriteString("x\0"s); }, 153},
        {"text over 9999 bytes", [](auto& s) { s.WriteString(std::string(10000, 'x')); }, 154},
        {"stream name outside windows-1251", [](auto& s) { s.WriteStreamName("@☺"); }, 153},
        {"not a number", [](auto& s) { s.WriteFloat(std::nan("")); }, 193},
        {"infinity", [](auto& s) { s.WriteFloat(HUGE_VAL); }, 193},
        {"largest double rounds beyond the range", [](auto& s) { s.WriteFloat(std::numeric_limits<double>::max()); }, 193},
    };
    for (const auto& c : cases) {
        std::string bytes;
        mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
        // Each bad value fails with its code before any byte is appended, so both the string and
        // the position stay empty.
        EXPECT_EQ(failureCode([&] { c.write(writing); }), c.code) << c.name;
        EXPECT_EQ(bytes, "") << c.name;
        EXPECT_EQ(writing.Position(), 0u) << c.name;
        // The size pass meets the same failure.
        EXPECT_EQ(failureCode([&] { countedStorageSize(c.write); }), c.code) << c.name;
    }

    std::string longest;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(longest);
    writing.WriteString(std::string(9999, 'x'));
    // 9999 bytes is the largest text accepted: 4 length digits plus 9999 gives 10003.
    EXPECT_EQ(longest.size(), 10003u);
    EXPECT_EQ(longest.substr(0, 4), "9999");
}

TEST(DocumentStorage, CharacterOutsideTheCodePageIsNamedInTheMessage)
{
    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    try {
        writing.WriteString("Улица ☺");
        FAIL() << "no failure";
    } catch (const mEWriteStorage& e) {
        EXPECT_EQ(e.Code, 153);
        // The message names the offending character both as itself and by its code point.
        EXPECT_NE(std::string(e.what()).find("☺"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("U+263A"), std::string::npos) << e.what();
    }
}

TEST(DocumentStorage, AZeroCharacterIsNamedByItsPlace)
{
    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    try {
        writing.WriteString("Ив\0анов"s);
        FAIL() << "no failure";
    } catch (const mEWriteStorage& e) {
        EXPECT_EQ(e.Code, 153);
        // The place is counted in characters from 1: the zero follows "Ив", so it is character 3,
        // although it sits at byte 5 in UTF-8.
        EXPECT_EQ(std::string(e.what()),
                  "Текст содержит нулевой символ (знак 3), его нельзя сохранить в файле декларации.");
    }
}

TEST(DocumentStorage, CountsAreCheckedAgainstTheWordRange)
{
    EXPECT_EQ(mTDocumentStorage::checkedWordCount(0), 0);
    EXPECT_EQ(mTDocumentStorage::checkedWordCount(65535), 65535);
    // The largest word, 65535, passes unchanged, and 65536 fails with 173.
    EXPECT_EQ(failureCode([] { mTDocumentStorage::checkedWordCount(65536); }), 173);
}

TEST(DocumentStorage, MisuseOfAStartedOrReadingStorage)
{
    // A headered container holding a stream "@S" and one integer, so each reading case below
    // starts from a valid, opened state.
    const std::string container = header() + value("@S") + value("1");
    struct Case {
        const char* name;
        std::function<void(mTDocumentStorage&)> action;
        int code;
    } const cases[] = {
        {"create header on a reading storage", [](auto& s) { s.CreateHeader("X"); }, 51},
        {"open twice", [](auto& s) { s.Open(); }, 69},
        {"stream name on a reading storage", [](auto& s) { s.WriteStreamName("@T"); }, 81},
        {"write string", [](auto& s) { s.WriteString("x"); }, 150},
        {"write integer", [](auto& s) { s.WriteInteger(1); }, 160},
        {"write word", [](auto& s) { s.WriteWord(1); }, 170},
        {"write currency", [](auto& s) { s.WriteCurrency(Currency()); }, 180},
        {"write float", [](auto& s) { s.WriteFloat(1); }, 190},
        {"write byte", [](auto& s) { s.WriteByte(1); }, 200},
    };
    for (const auto& c : cases) {
        // Each case gets a freshly opened reading storage, so an earlier failure cannot affect the
        // next case.
        mTDocumentStorage storage = mTDocumentStorage::forReading(container);
        storage.Open();
        EXPECT_EQ(failureCode([&] { c.action(storage); }), c.code) << c.name;
    }

    std::string bytes;
    mTDocumentStorage writing = mTDocumentStorage::forWriting(bytes);
    writing.CreateHeader("Forv2021");
    // A second CreateHeader and an Open on a writing storage each fail with their own code.
    EXPECT_EQ(failureCode([&] { writing.CreateHeader("Forv2021"); }), 52);
    EXPECT_EQ(failureCode([&] { writing.Open(); }), 69);
    writing.WriteInteger(5);
    // The failed calls appended nothing: after the header, only the integer's "0001" "5" follows.
    EXPECT_EQ(bytes, forv2021Header + "00015");
}

// Every bad file gives its code, and nothing but the storage family escapes.
TEST(DocumentStorage, CorruptInput)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::function<void(mTDocumentStorage&)> read;
        int code;
    };
    const auto none = [](mTDocumentStorage&) {};
    // The signature is checked before the header length: "DLS" and "XLSG..." give 68, while a
    // correct signature with a short or non-digit header gives 392. A stream name found inside a
    // cut value or behind a bad length gives 212; a name that is simply absent gives 210.
    const Case cases[] = {
        {"empty", "", none, 68},
        {"short signature", "DLS", none, 68},
        {"other signature", "XLSG" + header().substr(4), none, 68},
        {"text file", "Hello, world! This is not a declaration file at all, sorry.....", none, 68},
        {"signature alone", "DLSG", none, 392},
        {"header cut short", header().substr(0, 59), none, 392},
        {"version letters", header("0a03"), none, 392},
        {"minor version letters", header("01 3"), none, 392},
        {"length cut off", header() + "00", [](auto& s) { s.ReadString(); }, 94},
        {"no value at the end", header(), [](auto& s) { s.ReadString(); }, 94},
        {"length not digits", header() + "00x1a", [](auto& s) { s.ReadString(); }, 94},
        {"negative length", header() + "-001a", [](auto& s) { s.ReadString(); }, 94},
        {"string past the end", header() + "0005abcd", [](auto& s) { s.ReadString(); }, 94},
        {"integer of length 0", header() + "0000" + value("5"), [](auto& s) { s.ReadInteger(); }, 103},
        {"integer not a number", header() + value("12a"), [](auto& s) { s.ReadInteger(); }, 103},
        {"integer blank", header() + value(" 1"), [](auto& s) { s.ReadInteger(); }, 103},
        {"integer over 32 bits", header() + value("4294967296"), [](auto& s) { s.ReadInteger(); }, 103},
        {"integer huge", header() + value(std::string(40, '9')), [](auto& s) { s.ReadInteger(); }, 103},
        {"integer minus alone", header() + value("-"), [](auto& s) { s.ReadInteger(); }, 103},
        {"integer below range", header() + value("-2147483649"), [](auto& s) { s.ReadInteger(); }, 103},
        {"word of length 0", header() + "0000", [](auto& s) { s.ReadWord(); }, 113},
        {"word past the end", header() + "0005123", [](auto& s) { s.ReadWord(); }, 113},
        {"currency letters", header() + value("abc"), [](auto& s) { s.ReadCurrency(); }, 123},
        {"currency of length 0", header() + "0000", [](auto& s) { s.ReadCurrency(); }, 123},
        {"float letters", header() + value("x.5"), [](auto& s) { s.ReadFloat(); }, 133},
        {"float bad date", header("0101") + value("31.02.2000"), [](auto& s) { s.ReadFloat(); }, 133},
        {"byte sign", header() + value("+1"), [](auto& s) { s.ReadByte(); }, 143},
        {"missing stream", header() + value("@A"), [](auto& s) { s.OpenStream("@B"); }, 210},
        {"stream in cut value", header() + "0009@DeclI", [](auto& s) { s.OpenStream("@DeclI"); }, 212},
        {"stream behind bad length", header() + "zzzz0002@A", [](auto& s) { s.OpenStream("@A"); }, 212},
        {"stream missing from whole values", header() + value("@A") + value("1"),
         [](auto& s) {
             s.OpenStream("@A");
             s.ReadInteger();
             s.OpenStream("@B");
         },
         210},
    };
    for (const auto& c : cases) {
        mTDocumentStorage storage = mTDocumentStorage::forReading(c.bytes);
        // Open runs inside the same call as the read, so header failures and value failures report
        // through one code.
        const int code = failureCode([&] {
            storage.Open();
            c.read(storage);
        });
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST(DocumentStorage, FailedOpenLeavesTheStorageFresh)
{
    const std::string bytes = "XLSG" + header().substr(4);
    mTDocumentStorage storage = mTDocumentStorage::forReading(bytes);
    EXPECT_EQ(failureCode([&] { storage.Open(); }), 68);
    // A failed Open leaves the storage unopened, with the position still at 0.
    EXPECT_FALSE(storage.Opened());
    EXPECT_EQ(storage.Position(), 0u);
    // On this storage, reads and stream searches fail with 93 and 211. These differ from the 94
    // and 210/212 that corrupt values give on an opened storage.
    EXPECT_EQ(failureCode([&] { storage.ReadString(); }), 93);
    EXPECT_EQ(failureCode([&] { storage.OpenStream("@A"); }), 211);
}

TEST(DocumentStorage, FailedReadKeepsThePosition)
{
    const std::string bytes = header() + value("x") + value("7");
    mTDocumentStorage storage = mTDocumentStorage::forReading(bytes);
    storage.Open();
    // "x" is not an integer, so the read fails with 103 and the position stays at 60.
    EXPECT_EQ(failureCode([&] { storage.ReadInteger(); }), 103);
    EXPECT_EQ(storage.Position(), 60u);
    // Because the failed read left the position unchanged, the same value still reads as a string,
    // and the next integer follows normally.
    EXPECT_EQ(storage.ReadString(), "x");
    EXPECT_EQ(storage.ReadInteger(), 7);
}

TEST(DocumentStorage, IndexedStreamNames)
{
    // Index 0 is padded to three digits, while 1234 is kept whole rather than cut.
    EXPECT_EQ(indexedStreamName("@Sourse", 0), "@Sourse000");
    EXPECT_EQ(indexedStreamName("@Sourse", 1234), "@Sourse1234");
    // A third argument of 4 pads the index to four digits, giving "0005".
    EXPECT_EQ(indexedStreamName("@Cur", 5, 4), "@Cur0005");
    // With two unsigned indexes, the expected name pads each to three digits, giving "002" then
    // "017".
    EXPECT_EQ(indexedStreamName("@Inc", 2u, 17u), "@Inc002017");
}
