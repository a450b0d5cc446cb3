// The exported functions, called the way a program calls them: through the loaded shared library.

#include "ORVEXPDOCe.h"

#include "JobTestSupport.h"
#include "LibraryPath.h"
#include "RenderTestSupport.h"
#include "WideText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// The exact set of names the library must export. The export test compares the dynamic symbol
// table against it in both directions, so a new or removed export has to be reflected here too.
const std::set<std::string> kExportNames = {
    "InitORVEXPDOCW", "FreeORVEXPDOC",   "ORVEXPDOCVersion", "GetLastErrorORVEXPDOCW",
    "IsErrorORVEXPDOC", "ClearErrorORVEXPDOC", "SetSourceTiffW", "SetTagW",
    "GetTagW",        "GetSizeTagValue", "GetNumberPages",   "BuildPDocumentW",
    "BuildVPageW",    "PrintDocumentW",  "PrintBlankW",      "MD5HashW",
};

// Fixture that loads the library once per suite with dlopen and resolves every export into a
// pointer typed from the header's declaration. Each test calls through these pointers, as a
// program that loads the library would, and frees the document object afterwards.
class ExportsTest : public ::testing::Test {
protected:
    // RTLD_NOW resolves every undefined symbol at load time, so a missing dependency makes dlopen
    // fail here rather than at some later call. RTLD_LOCAL keeps the library's symbols out of the
    // global namespace. A null handle is not reported here: each test's SetUp asserts on it.
    static void SetUpTestSuite() { library_ = ::dlopen(OrvexpdocLibrary, RTLD_NOW | RTLD_LOCAL); }
    static void TearDownTestSuite()
    {
        // Closes only a handle that was actually opened; a failed dlopen left it null.
        if (library_ != nullptr)
            ::dlclose(library_);
    }

    void SetUp() override
    {
        // dlerror gives the loader's reason for the failed load. The handle is shared, so after
        // one failed load every test of both fixtures stops here.
        ASSERT_NE(library_, nullptr) << ::dlerror();
        // decltype of the header's function gives the pointer type, so the symbol is called with
        // exactly the declared signature; if the header changes, the cast changes with it.
        version = function<decltype(&ORVEXPDOCVersion)>("ORVEXPDOCVersion");
        getLastError = function<decltype(&GetLastErrorORVEXPDOCW)>("GetLastErrorORVEXPDOCW");
        isError = function<decltype(&IsErrorORVEXPDOC)>("IsErrorORVEXPDOC");
        clearError = function<decltype(&ClearErrorORVEXPDOC)>("ClearErrorORVEXPDOC");
        md5Hash = function<decltype(&MD5HashW)>("MD5HashW");
        init = function<decltype(&InitORVEXPDOCW)>("InitORVEXPDOCW");
        release = function<decltype(&FreeORVEXPDOC)>("FreeORVEXPDOC");
        setSourceTiff = function<decltype(&SetSourceTiffW)>("SetSourceTiffW");
        setTag = function<decltype(&SetTagW)>("SetTagW");
        getTag = function<decltype(&GetTagW)>("GetTagW");
        getSizeTagValue = function<decltype(&GetSizeTagValue)>("GetSizeTagValue");
        getNumberPages = function<decltype(&GetNumberPages)>("GetNumberPages");
        buildDocument = function<decltype(&BuildPDocumentW)>("BuildPDocumentW");
        buildPage = function<decltype(&BuildVPageW)>("BuildVPageW");
        printDocument = function<decltype(&PrintDocumentW)>("PrintDocumentW");
        printBlank = function<decltype(&PrintBlankW)>("PrintBlankW");
        // dlsym yields null for a name the library does not define, so one assertion covers every
        // resolved export.
        ASSERT_TRUE(version && getLastError && isError && clearError && md5Hash && init && release &&
                    setSourceTiff && setTag && getTag && getSizeTagValue && getNumberPages && buildDocument &&
                    buildPage && printDocument && printBlank);
        // The library keeps its error state across calls, and the library stays loaded between
        // tests. Clearing it here gives each test a clean start, so a test's isError checks
        // reflect only its own calls.
        clearError();
    }

    void TearDown() override
    {
        // The pointer is null when SetUp stopped before resolving it. Otherwise the document
        // object is freed even when no test called init; calling release without init returns 1.
        if (release)
            release();
    }

    // Casts dlsym's untyped result to the requested function-pointer type. For a name the library
    // lacks, the result is null.
    template <class Function>
    static Function function(const char* name)
    {
        return reinterpret_cast<Function>(::dlsym(library_, name));
    }

    // Reads the error text in two calls. The first, with a null buffer, returns the length in
    // UTF-16 units. The second fills a buffer one unit larger. Both calls return 1 even when there
    // is no error, so the result is then "". The text is returned as UTF-8 for comparison with
    // literals.
    std::string lastError() const
    {
        int32_t size = 0;
        EXPECT_EQ(getLastError(nullptr, &size), 1);
        // The extra unit is room for the terminator the library writes after the copied text.
        std::u16string text(static_cast<std::size_t>(size) + 1, u'\0');
        EXPECT_EQ(getLastError(text.data(), &size), 1);
        // After the second call, size holds the text's full length, so this drops the terminator.
        text.resize(static_cast<std::size_t>(size));
        return WideText::toUtf8(text);
    }

    // The invalid-parameters report ends with a source line number, which changes whenever the
    // library is edited. A report with the fixed prefix and the closing ")]" becomes one stable
    // token. Any other report is returned unchanged, so a failed comparison prints the real text.
    static std::string invalidParametersAt(const std::string& report)
    {
        const std::string prefix = "Недопустимые параметры.[-1073610685 (0xC0020043)\\\\0 (0x0)\\ORVEXPDOC (строка: ";
        // rfind with start position 0 can only match at the beginning, so it works as a
        // starts-with test.
        return report.rfind(prefix, 0) == 0 && report.ends_with(")]") ? "invalid parameters" : report;
    }

    // An inline static shares one handle across every test of this fixture and of
    // ExportedDocumentTest.
    static inline void* library_ = nullptr;
    // The resolved exports; they stay null until SetUp finds them.
    decltype(&ORVEXPDOCVersion) version = nullptr;
    decltype(&GetLastErrorORVEXPDOCW) getLastError = nullptr;
    decltype(&IsErrorORVEXPDOC) isError = nullptr;
    decltype(&ClearErrorORVEXPDOC) clearError = nullptr;
    decltype(&MD5HashW) md5Hash = nullptr;
    decltype(&InitORVEXPDOCW) init = nullptr;
    decltype(&FreeORVEXPDOC) release = nullptr;
    decltype(&SetSourceTiffW) setSourceTiff = nullptr;
    decltype(&SetTagW) setTag = nullptr;
    decltype(&GetTagW) getTag = nullptr;
    decltype(&GetSizeTagValue) getSizeTagValue = nullptr;
    decltype(&GetNumberPages) getNumberPages = nullptr;
    decltype(&BuildPDocumentW) buildDocument = nullptr;
    decltype(&BuildVPageW) buildPage = nullptr;
    decltype(&PrintDocumentW) printDocument = nullptr;
    decltype(&PrintBlankW) printBlank = nullptr;
};

// The progress window lives in a plugin loaded only inside a Qt GUI application: the library
// itself needs no toolkit, and the plugin lies beside it.
TEST_F(ExportsTest, TheLibraryLinksNoToolkit)
{
    // readelf -d prints the dynamic section. Its NEEDED entries name each shared library this one
    // links against.
    const CommandResult dynamic = runCommand(std::string("readelf -d '") + OrvexpdocLibrary + "'");
    ASSERT_EQ(dynamic.status, 0) << dynamic.output;
    // This guards against empty or unexpected readelf output, which would otherwise let every
    // toolkit check below pass vacuously.
    ASSERT_NE(dynamic.output.find("(NEEDED)"), std::string::npos);
    // A case-sensitive substring search, so for example any libQt… entry contains "Qt".
    for (const char* toolkit : {"Qt", "gtk", "X11", "xcb", "wayland"})
        EXPECT_EQ(dynamic.output.find(toolkit), std::string::npos) << toolkit << " in\n" << dynamic.output;
    // The plugin is expected in the same directory as the library itself.
    const std::filesystem::path plugin =
        std::filesystem::path(OrvexpdocLibrary).parent_path() / "libORVEXPDOCeProgressQt.so";
    EXPECT_TRUE(std::filesystem::exists(plugin)) << plugin;
}

TEST_F(ExportsTest, LibraryExportsOnlyItsSixteenFunctions)
{
    // nm -D --defined-only lists only the dynamic symbols the library defines, one per line, with
    // the name after the last space.
    const std::string symbols = runCommand(std::string("nm -D --defined-only '") + OrvexpdocLibrary + "'").output;
    ASSERT_FALSE(symbols.empty());
    std::set<std::string> exported;
    std::size_t start = 0;
    for (std::size_t end; (end = symbols.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = symbols.substr(start, end - start);
        // For a line without a space, rfind gives npos and npos + 1 wraps to 0, so the whole line
        // is taken as the name.
        const std::string name = line.substr(line.rfind(' ') + 1);
        // Checking each symbol against the list catches any export beyond the sixteen.
        EXPECT_TRUE(kExportNames.contains(name)) << "unexpected export: " << line;
        exported.insert(name);
    }
    // Comparing the whole set also catches an export that is missing.
    EXPECT_EQ(exported, kExportNames);
}

TEST_F(ExportsTest, VersionIsCopiedOutByCapacity)
{
    struct Case {
        const char* name;
        bool withBuffer;
        int32_t capacity;
        std::u16string buffer;
    };
    // size is in/out: it carries the capacity in and always comes back as the full length, 5. A
    // null buffer, capacity 0 or a negative capacity leaves the buffer untouched. Capacity counts
    // characters without the terminator. Capacity 3 writes "3.3" with a terminator at index 3.
    // Capacity 5 writes all five characters with the terminator at index 5, so the caller needs
    // capacity + 1 units. Capacity 8 writes the same, and the rest stays as it was.
    const Case cases[] = {
        {"length only", false, 10, u"*********"},
        {"capacity 0", true, 0, u"*********"},
        {"negative capacity", true, -1, u"*********"},
        {"short buffer", true, 3, std::u16string(u"3.3\0*****", 9)},
        {"exact buffer", true, 5, std::u16string(u"3.3.2\0***", 9)},
        {"large buffer", true, 8, std::u16string(u"3.3.2\0***", 9)},
    };
    for (const auto& c : cases) {
        // A fresh buffer of nine stars per case, so any unit the call did not write shows as '*'.
        std::u16string buffer = u"*********";
        int32_t size = c.capacity;
        EXPECT_EQ(version(c.withBuffer ? buffer.data() : nullptr, &size), 1) << c.name;
        EXPECT_EQ(size, 5) << c.name;
        EXPECT_EQ(buffer, c.buffer) << c.name;
    }
    // None of the cases, including the zero and negative capacities, sets an error.
    EXPECT_EQ(isError(nullptr), 0);
}

TEST_F(ExportsTest, NullSizeIsAnArgumentError)
{
    // A null size pointer makes the call return 0 and set the invalid-parameters report.
    EXPECT_EQ(version(nullptr, nullptr), 0);
    EXPECT_EQ(invalidParametersAt(lastError()), "invalid parameters");
    char16_t buffer[8];
    // GetLastErrorORVEXPDOCW fails on a null size in the same way and replaces the last error with
    // its own report, which the next line then reads. The buffer is never read.
    EXPECT_EQ(getLastError(buffer, nullptr), 0);
    EXPECT_EQ(invalidParametersAt(lastError()), "invalid parameters");
}

TEST_F(ExportsTest, ErrorTextStaysUntilClearedOrReplaced)
{
    // Starts at -1 so the test can see that isError writes 0 when there is no error.
    int32_t length = -1;
    EXPECT_EQ(isError(&length), 0);
    EXPECT_EQ(length, 0);

    EXPECT_EQ(version(nullptr, nullptr), 0);
    const std::string report = lastError();
    int32_t size = 0;
    // A successful call, chosen because it does not clear the error state.
    EXPECT_EQ(version(nullptr, &size), 1);
    EXPECT_EQ(lastError(), report) << "a success that does not clear keeps the earlier report";

    EXPECT_EQ(isError(&length), 1);
    // The length isError reports is in UTF-16 units. The report's Cyrillic letters take two bytes
    // each in UTF-8 but one unit each here, so the count is taken from the converted text.
    EXPECT_EQ(length, static_cast<int32_t>(WideText::fromUtf8(report).size()));
    // A null length pointer is allowed here and only the 1/0 answer comes back.
    EXPECT_EQ(isError(nullptr), 1);

    EXPECT_EQ(clearError(), 1);
    EXPECT_EQ(isError(&length), 0);
    EXPECT_EQ(length, 0);
    // Once the error is cleared, the size query returns 0, so lastError builds a one-unit buffer
    // and returns "".
    EXPECT_EQ(lastError(), "");
}

TEST_F(ExportsTest, LastErrorCopyIsCutToTheCapacity)
{
    // Provokes a report that is certainly longer than 10 units.
    EXPECT_EQ(version(nullptr, nullptr), 0);
    const std::u16string full = WideText::fromUtf8(lastError());
    // Eleven units: ten for the copied characters and one for the terminator written at index 10.
    // This is the same capacity rule the version copy follows.
    std::u16string buffer(11, u'*');
    int32_t size = 10;
    EXPECT_EQ(getLastError(buffer.data(), &size), 1);
    // Even when the text is cut, size reports the full length of the report.
    EXPECT_EQ(size, static_cast<int32_t>(full.size()));
    EXPECT_EQ(buffer, full.substr(0, 10) + u'\0');
}

// Mode 0 digests the text itself: its UTF-16LE code units without the terminator. The expected
// digest comes from md5sum over the same bytes.
TEST_F(ExportsTest, Md5OfTextDigestsItsUtf16Bytes)
{
    struct Case {
        const char16_t* text;
        const char* utf16leBytes; // octal escapes for printf
    };
    // Each code unit is spelled as its low byte followed by its high byte in printf octal escapes.
    // For example, "abc" becomes a, \000, b, \000, c, \000.
    const Case cases[] = {
        {u"abc", "a\\000b\\000c\\000"},
        {u"Налог", "\\035\\004\\060\\004\\073\\004\\076\\004\\063\\004"},
    };
    for (const auto& c : cases) {
        // 33 units: 32 for the hex digits, and index 32 as a guard that shows no terminator is
        // written.
        std::u16string output(33, u'#');
        EXPECT_EQ(md5Hash(c.text, 0, output.data()), 1);
        // md5sum prints the digest followed by "  -". The first 32 characters are the lowercase
        // hex digits the library is expected to match.
        const std::string expected = runCommand(std::string("printf '") + c.utf16leBytes + "' | md5sum").output.substr(0, 32);
        EXPECT_EQ(WideText::toUtf8(output.substr(0, 32)), expected) << WideText::toUtf8(c.text);
        EXPECT_EQ(output[32], u'#') << "nothing is written after the 32 digits";
    }
    EXPECT_EQ(isError(nullptr), 0);
}

TEST_F(ExportsTest, Md5ArgumentErrorsLeaveTheOutputAlone)
{
    struct Case {
        const char* name;
        const char16_t* text;
        int32_t mode;
        bool withOutput;
    };
    // The refused cases: null text, an empty path in file mode (mode 1), a mode outside 0 and 1,
    // and a null output pointer. In every one the output keeps its 33 '#'.
    const Case cases[] = {
        {"null text", nullptr, 0, true},
        {"empty text", u"", 1, true},
        {"mode 2", u"abc", 2, true},
        {"mode -1", u"abc", -1, true},
        {"null output", u"abc", 0, false},
    };
    for (const auto& c : cases) {
        std::u16string output(33, u'#');
        EXPECT_EQ(md5Hash(c.text, c.mode, c.withOutput ? output.data() : nullptr), 0) << c.name;
        EXPECT_EQ(output, std::u16string(33, u'#')) << c.name;
        EXPECT_EQ(invalidParametersAt(lastError()), "invalid parameters") << c.name;
    }
}

TEST_F(ExportsTest, Md5OfFileAndItsFailure)
{
    // The process id in the folder name keeps concurrent runs of the test from sharing files.
    const fs::path folder = fs::temp_directory_path() / ("exportstest-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // A Cyrillic file name checks that the UTF-16 path reaches the file system correctly.
    const fs::path empty = folder / "пустой.tif";
    std::ofstream(empty).close();

    std::u16string output(33, u'#');
    EXPECT_EQ(md5Hash(WideText::fromUtf8(empty.string()).c_str(), 1, output.data()), 1);
    // Mode 1 digests the file's contents. An empty file gives the well-known MD5 of empty input,
    // and the guard unit stays '#'.
    EXPECT_EQ(output, u"d41d8cd98f00b204e9800998ecf8427e#");

    // Plants an error first, so the later successful call can show that it clears the error.
    EXPECT_EQ(version(nullptr, nullptr), 0);
    const std::u16string missing = WideText::fromUtf8((folder / "нет.tif").string());
    output.assign(33, u'#');
    EXPECT_EQ(md5Hash(missing.c_str(), 1, output.data()), 0);
    EXPECT_EQ(output, std::u16string(33, u'#'));
    const std::string report = lastError();
    // Only the report's prefix is compared, because a source line number follows it.
    EXPECT_EQ(report.rfind("Нет такого файла или папки[Код(COM):-2147024894 (0x80070002)\\Источник(COM):"
                               "\\Источник ошибки:ORVEXPDOC (строка: ",
                           0),
              0u)
        << report;

    // After the failed call, a successful MD5HashW call leaves no error behind.
    EXPECT_EQ(md5Hash(WideText::fromUtf8(empty.string()).c_str(), 1, output.data()), 1);
    EXPECT_EQ(isError(nullptr), 0) << "MD5HashW clears the last error first";
    fs::remove_all(folder);
}

TEST_F(ExportsTest, CallsLeaveTheLocaleAsItWas)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    int32_t size = 0;
    // Successful and failing calls of both exports are mixed, so a locale left changed on either
    // path would be caught.
    version(nullptr, &size);
    version(nullptr, nullptr);
    std::u16string output(32, u'#');
    md5Hash(u"abc", 0, output.data());
    md5Hash(u"/nonexistent/file", 1, output.data());
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

// The exports that need the document object, with a blank form of two pages made for this
// library.
class ExportedDocumentTest : public ExportsTest {
protected:
    // The base SetUp runs first, so a missing library stops the test before any file is made. Each
    // test then gets a fresh two-page form in its own scratch folder.
    void SetUp() override
    {
        ExportsTest::SetUp();
        form = versionedForm(folder, 2, 100);
    }

    static std::u16string u16(const std::string& text) { return WideText::fromUtf8(text); }
    // The struct points into the string without owning it, so the string must outlive the call
    // that receives the struct.
    static ORVEXPDOCDataW dataOf(const std::u16string& text)
    {
        return {text.data(), static_cast<int32_t>(text.size())};
    }

    // The tag as GetTagW reads it; "failed" when it fails.
    std::string tag(int32_t page, int32_t id) const
    {
        // The size query returns 1 for a tag that is missing, as well as for a tag that is
        // present. Only a real failure yields "failed".
        int32_t size = 0;
        if (getTag(page, id, nullptr, &size) != 1)
            return "failed";
        // Filled with '*' so the check below proves the library wrote its terminator into the last
        // unit.
        std::u16string text(static_cast<std::size_t>(size) + 1, u'*');
        EXPECT_EQ(getTag(page, id, text.data(), &size), 1);
        EXPECT_EQ(text.back(), u'\0');
        text.pop_back();
        return WideText::toUtf8(text);
    }

    ScratchFolder folder;
    std::string form;
};

TEST_F(ExportedDocumentTest, CallsBeforeInitialisationAreArgumentErrors)
{
    // Real arguments are passed throughout, so the only reason any call can fail is that no
    // document object exists yet.
    const std::u16string xml = dataDocumentXml({{1}});
    const std::u16string output = u16(folder.file("out.tif"));
    const std::u16string source = u16(form);
    char16_t buffer[8];
    int32_t size = 7;
    const std::vector<std::pair<const char*, std::function<int32_t()>>> calls = {
        {"GetNumberPages", [&] { return getNumberPages(); }},
        {"GetSizeTagValue", [&] { return getSizeTagValue(1, 305); }},
        {"GetTagW", [&] { return getTag(1, 305, buffer, &size); }},
        {"SetTagW", [&] { return setTag(output.c_str(), u"1", 270, u"x", 0); }},
        {"SetSourceTiffW", [&] { return setSourceTiff(source.c_str()); }},
        {"BuildPDocumentW", [&] { return buildDocument(dataOf(xml), output.c_str(), u"", 0, 0, 0); }},
        {"BuildVPageW", [&] { return buildPage(dataOf(xml), output.c_str(), 1, u"tif"); }},
        {"PrintDocumentW", [&] { return printDocument(dataOf(xml), u"", u"", 1, 100, 0, 0); }},
        {"PrintBlankW", [&] { return printBlank(u"", u"", 1, 100, 0, 0); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(), 0) << name;
        EXPECT_EQ(invalidParametersAt(lastError()), "invalid parameters") << name;
    }
    // Freeing with no object returns 1, and so does freeing twice.
    EXPECT_EQ(release(), 1);
    EXPECT_EQ(release(), 1) << "freeing twice";

    EXPECT_EQ(init(nullptr), 0) << "a null path is refused like every other null argument";
    EXPECT_EQ(invalidParametersAt(lastError()), "invalid parameters");
    // init accepts an empty path and only fails later, when the path is used: GetNumberPages then
    // reports invalid parameters.
    EXPECT_EQ(init(u""), 1) << "the path is checked when it is used";
    EXPECT_EQ(getNumberPages(), 0);
    EXPECT_EQ(invalidParametersAt(lastError()), "invalid parameters");
    // init("") still created the object, so SetSourceTiffW can load a real form into it; the form
    // then reports its two pages.
    EXPECT_EQ(setSourceTiff(source.c_str()), 1) << "the renderer exists";
    EXPECT_EQ(getNumberPages(), 2);
    EXPECT_EQ(isError(nullptr), 0) << "GetNumberPages clears the last error first";
}

TEST_F(ExportedDocumentTest, TagsAreReadAndWritten)
{
    ASSERT_EQ(init(u16(form).c_str()), 1);
    EXPECT_EQ(getNumberPages(), 2);
    const std::string software = "Модуль печати документов со штрих-кодом PDF417. Версия: 3.3.0.2";
    // Tags are addressed by 1-based page and TIFF tag number: 305 is Software, 259 Compression,
    // 282 XResolution (the form's 100 dpi) and 270 ImageDescription.
    EXPECT_EQ(tag(1, 305), software);
    // GetSizeTagValue gives the value's length in UTF-16 units, without the terminator.
    EXPECT_EQ(getSizeTagValue(1, 305), static_cast<int32_t>(WideText::fromUtf8(software).size()));
    EXPECT_EQ(tag(2, 259), "CCITT Group 4 fax encoding");
    EXPECT_EQ(tag(1, 282), "100");

    // The copy out: the full length always; capacity 0 still gets an empty string.
    struct Copy {
        int32_t capacity;
        std::u16string buffer;
    };
    // Unlike the version copy, capacity 0 still writes a terminator at index 0. Capacity 3 writes
    // three units and a terminator at index 3. A negative capacity writes nothing. In every case
    // size returns the full length.
    for (const Copy& c : {Copy{0, std::u16string(u"\0****", 5)}, Copy{3, std::u16string(u"Мод\0*", 5)},
                          Copy{-1, u"*****"}}) {
        std::u16string buffer = u"*****";
        int32_t size = c.capacity;
        EXPECT_EQ(getTag(1, 305, buffer.data(), &size), 1) << c.capacity;
        EXPECT_EQ(size, static_cast<int32_t>(WideText::fromUtf8(software).size())) << c.capacity;
        EXPECT_EQ(buffer, c.buffer) << c.capacity;
    }

    const std::string tagged = folder.file("tagged.tif");
    // 150000 units, well beyond any small fixed buffer.
    const std::u16string longValue(150000, u'Я');
    // Writes the loaded form with page 2's description set into a new file. SetSourceTiffW then
    // loads that copy, so later tag reads see its values, and the next SetTagW rewrites the very
    // file the source was loaded from.
    EXPECT_EQ(setTag(u16(tagged).c_str(), u"2", 270, u"Описание страницы", 0), 1) << lastError();
    EXPECT_EQ(setSourceTiff(u16(tagged).c_str()), 1) << lastError();
    // The page selection "1-2" is an inclusive range covering both pages.
    EXPECT_EQ(setTag(u16(tagged).c_str(), u"1-2", 50100, longValue.c_str(), 0), 1) << lastError();
    EXPECT_TRUE(tiffinfoAccepts(tagged));
    EXPECT_EQ(tag(2, 270), "Описание страницы");
    // A tag that a page lacks reads as an empty string of size 0 and sets no error.
    EXPECT_EQ(tag(1, 270), "");
    EXPECT_EQ(getSizeTagValue(1, 270), 0);
    EXPECT_EQ(isError(nullptr), 0) << "a missing tag is no error";
    EXPECT_EQ(getSizeTagValue(1, 50100), 150000);
    EXPECT_EQ(tag(2, 50100), WideText::toUtf8(longValue));

    struct Failure {
        const char* name;
        std::function<int32_t()> call;
        std::string report;
    };
    int32_t size = 0;
    // The prefix of the report given for a selection that names no page of the form.
    const std::string noPage = "Отсутствуют данные.[-1073676288 (0xC0010000)\\\\0 (0x0)\\TiffTools (строка: ";
    // Pages are 1-based. Page 0 and a null size pointer give invalid parameters. A page past the
    // end, an unknown tag and an unwritable tag each give their own report. A length argument of 2
    // for the three-unit "abc" is refused, while 0 takes the whole string.
    const std::vector<Failure> failures = {
        {"page 0", [&] { return getSizeTagValue(0, 305); }, "invalid parameters"},
        {"null size", [&] { return getTag(1, 305, nullptr, nullptr); }, "invalid parameters"},
        {"page 3 of 2", [&] { return getTag(3, 305, nullptr, &size); },
         "Недопустимые параметры: Номер страницы 3 превышает общее количество 2."},
        {"unknown tag", [&] { return getSizeTagValue(1, 999); }, "Недопустимые параметры: Допустимые теги: 269"},
        {"tag not writable", [&] { return setTag(u16(tagged).c_str(), u"1", 256, u"1", 0); },
         "Недопустимые параметры: Поддерживаемые номера тегов: 269"},
        {"empty selection", [&] { return setTag(u16(tagged).c_str(), u"", 270, u"x", 0); }, "invalid parameters"},
        {"null value", [&] { return setTag(u16(tagged).c_str(), u"1", 270, nullptr, 0); }, "invalid parameters"},
        {"text cut short", [&] { return setTag(u16(tagged).c_str(), u"1", 270, u"abc", 2); },
         "Не верный размер строки"},
        // Selections of no page of the two: refused as the builds refuse them, the copy unwritten.
        {"page 0", [&] { return setTag(u16(tagged).c_str(), u"0", 270, u"x", 0); }, noPage},
        {"page 3 of 2", [&] { return setTag(u16(tagged).c_str(), u"3", 270, u"x", 0); }, noPage},
        {"no number", [&] { return setTag(u16(tagged).c_str(), u"abc", 270, u"x", 0); }, noPage},
        {"range backwards", [&] { return setTag(u16(tagged).c_str(), u"2-1", 270, u"x", 0); }, noPage},
        {"negative number", [&] { return setTag(u16(tagged).c_str(), u"-1", 270, u"x", 0); }, noPage},
        {"missing source", [&] { return setSourceTiff(u16(folder.file("missing.tif")).c_str()); },
         "Файл не найден: " + folder.file("missing.tif") + "."},
    };
    // The copy's bytes before any failure, so the check after the loop can show that a failed call
    // left the file as it was.
    const std::string taggedBefore = fileBytes(tagged);
    for (const Failure& f : failures) {
        EXPECT_EQ(f.call(), 0) << f.name;
        const std::string report = invalidParametersAt(lastError());
        // Only the expected prefix is compared, because the reports end in text that varies, such
        // as line numbers.
        EXPECT_EQ(report.substr(0, f.report.size()), f.report) << f.name << ": " << report;
    }
    EXPECT_EQ(fileBytes(tagged), taggedBefore) << "no failed call writes the copy";
}

// The form and the build's output named through links: the files the links point to are
// written, and the links stay.
TEST_F(ExportedDocumentTest, OutputsThroughLinksReplaceTheFilesTheyPointTo)
{
    // A second scratch folder holds the real files; the first holds only the links to them.
    ScratchFolder real;
    const std::string realForm = real.file("form.tif");
    fs::copy_file(form, realForm);
    const std::string linkedForm = folder.file("linked-form.tif");
    fs::create_symlink(realForm, linkedForm);
    ASSERT_EQ(init(u16(linkedForm).c_str()), 1);
    // The form is written through the same link it was loaded from. The test then checks that the
    // link is still a link, with the new tag in its target.
    EXPECT_EQ(setTag(u16(linkedForm).c_str(), u"1", 270, u"Через ссылку", 0), 1) << lastError();
    EXPECT_TRUE(fs::is_symlink(linkedForm));
    EXPECT_EQ(tag(1, 270), "Через ссылку") << "read through the link";
    EXPECT_EQ(tag(2, 270), "");

    const std::string linkedPdf = folder.file("out.pdf");
    // The link's target is relative to the link's own folder, which only works because both
    // scratch folders share a parent. The target does not exist yet, so the link dangles until the
    // first build.
    fs::create_symlink("../" + real.path().filename().string() + "/out.pdf", linkedPdf);
    const std::u16string xml = dataDocumentXml({{1}, {2}});
    // Once into a file not made yet, once over it.
    for (int build = 0; build < 2; ++build) {
        // The first build selects data sheet "1" and makes a one-page PDF. The second build, with
        // an empty selection, takes both sheets over the existing file, so the target ends with
        // build + 1 pages.
        EXPECT_EQ(buildDocument(dataOf(xml), u16(linkedPdf).c_str(), build == 0 ? u"1" : u"", 0, 0, 0), 1)
            << lastError();
        EXPECT_TRUE(fs::is_symlink(linkedPdf));
        EXPECT_EQ(pdfPageCount(real.file("out.pdf")), build + 1);
    }
    // The real folder holds nothing but the two targets, so no temporary file is left beside them.
    EXPECT_EQ(real.fileNames(), (std::vector<std::string>{"form.tif", "out.pdf"}));
}

TEST_F(ExportedDocumentTest, BuildsPagesThatToolsAccept)
{
    const std::string barcodeForm = versionedForm(folder, 1, 300, formSoftware(u"3.3.0.2"), "barcodes.tif");
    ASSERT_EQ(init(u16(barcodeForm).c_str()), 1);
    // Two data sheets, both on form page 1, each carrying a number. The second number is later
    // looked for in the second page's PDF417 code.
    const std::u16string xml = dataDocumentXml({{1, u"500100732259"}, {1, u"772800112233"}});
    const std::string dataFile = folder.file("data.xml");
    std::ofstream(dataFile) << WideText::toUtf8(xml);

    struct Case {
        const char* name;
        std::u16string data;
        int32_t showProgress;
    };
    // The output path picks the kind of result. An existing directory gets one numbered TIFF per
    // page, ".tif" gets a multi-page TIFF and ".pdf" a PDF. The ".tif" case passes the path of a
    // data file instead of the XML text, so the data argument accepts either.
    for (const Case& c : {Case{"pages", xml, 0}, Case{"pages.tif", u16(dataFile), 1}, Case{"pages.pdf", xml, 1}}) {
        const std::string output = folder.file(c.name);
        // The per-page output needs its directory to exist before the build.
        if (std::string(c.name) == "pages")
            fs::create_directory(output);
        EXPECT_EQ(buildDocument(dataOf(c.data), u16(output).c_str(), u"", 0, c.showProgress, 0), 1)
            << c.name << ": " << lastError();
    }
    EXPECT_THAT(filesIn(folder.file("pages")), testing::ElementsAre("000001.tif", "000002.tif"));
    const std::vector<PageBitmap> second = decodeTiff(folder.file("pages/000002.tif"));
    ASSERT_EQ(second.size(), 1u);
    // Searches the whole 210 × 297 mm page of the second file for a code containing the second
    // sheet's number.
    EXPECT_THAT(readPdf417(second[0], 0, 0, 210, 297), testing::Contains(testing::HasSubstr("|772800112233|")));
    EXPECT_TRUE(tiffinfoAccepts(folder.file("pages.tif")));
    EXPECT_EQ(decodeTiff(folder.file("pages.tif")).size(), 2u);
    EXPECT_EQ(runCommand("qpdf --check '" + folder.file("pages.pdf") + "'").status, 0);
    EXPECT_EQ(pdfPageCount(folder.file("pages.pdf")), 2);

    // The preview type is matched without regard to case ("JPG"), and sheet 2 is chosen by its
    // 1-based number.
    EXPECT_EQ(buildPage(dataOf(xml), u16(folder.file("page.jpg")).c_str(), 2, u"JPG"), 1) << lastError();
    EXPECT_TRUE(fs::file_size(folder.file("page.jpg")) > 0);
}

TEST_F(ExportedDocumentTest, JobFailuresReturn0WithOrWithoutProgress)
{
    ASSERT_EQ(init(u16(form).c_str()), 1);
    const std::u16string xml = dataDocumentXml({{1}, {2}});
    const std::u16string output = u16(folder.file("out.pdf"));
    const std::string noData = "Отсутствуют данные.[-1073676288 (0xC0010000)\\\\0 (0x0)\\TiffTools (строка: ";
    // Sparse: they take no room on the disk.
    const std::u16string hugeData = u16(folder.file("huge.xml"));
    const std::u16string largeData = u16(folder.file("large.xml"));
    std::ofstream(folder.file("huge.xml")) << "<DOCUMENT>";
    fs::resize_file(folder.file("huge.xml"), 2ull << 30);
    std::ofstream(folder.file("large.xml")) << "<DOCUMENT>";
    fs::resize_file(folder.file("large.xml"), (64ull << 20) + 1);
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        std::string report;
    };
    // Selections "3-9" and "3" match neither of the two sheets, so the build has no data. Each
    // remaining case fails for its own reason: empty data, broken XML, an unknown preview type,
    // sheet 3 of 2, and data files over the size limit.
    const std::vector<Case> cases = {
        {"nothing selected", [&] { return buildDocument(dataOf(xml), output.c_str(), u"3-9", 0, 0, 0); }, noData},
        {"nothing selected, progress", [&] { return buildDocument(dataOf(xml), output.c_str(), u"3", 0, 1, 0); },
         noData},
        {"empty data", [&] { return buildDocument(dataOf(u""), output.c_str(), u"", 0, 1, 0); },
         "Недопустимые параметры.[-1073610685 (0xC0020043)\\\\0 (0x0)\\TiffTools"},
        {"broken XML, progress", [&] { return printDocument(dataOf(u"<DOCUMENT"), u"", u"", 1, 100, 1, 0); },
         "Ошибка при работе с XMLDOM."},
        {"preview type", [&] { return buildPage(dataOf(xml), output.c_str(), 1, u"webp"); }, "invalid parameters"},
        {"preview sheet", [&] { return buildPage(dataOf(xml), output.c_str(), 3, u"png"); },
         "Недопустимые параметры.[-1073610685 (0xC0020043)\\\\0 (0x0)\\TiffTools"},
        // Refused from its size, before it is read: a file of gigabytes took minutes and its size
        // in memory.
        {"data file of 2 GB", [&] { return buildDocument(dataOf(hugeData), output.c_str(), u"", 0, 0, 0); },
         "Ошибка при работе с XMLDOM. Не удалось загрузить файл данных '" + folder.file("huge.xml") +
             "'. Файл данных слишком велик: 2147483648 байт, допускается не более 67108864 байт (64 МБ)"},
        {"data file just past the bound, progress",
         [&] { return printDocument(dataOf(largeData), u"", u"", 1, 100, 1, 0); },
         "Ошибка при работе с XMLDOM. Не удалось загрузить файл данных '" + folder.file("large.xml") +
             "'. Файл данных слишком велик: 67108865 байт"},
    };
    // Set so that the printing cases write to a file in the scratch folder instead of reaching a
    // printer. The check at the end shows that no failing print wrote it.
    ASSERT_EQ(::setenv("ORVEXPDOC_PRINT_SINK", folder.file("printed.pdf").c_str(), 1), 0);
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(c.call(), 0) << c.name;
        // The five-second bound is what shows that the oversized data files are refused by size,
        // not read first.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        const std::string report = invalidParametersAt(lastError());
        EXPECT_EQ(report.substr(0, c.report.size()), c.report) << c.name << ": " << report;
    }
    ::unsetenv("ORVEXPDOC_PRINT_SINK");
    // No failed build leaves an output file behind.
    EXPECT_FALSE(fs::exists(folder.file("out.pdf")));
    EXPECT_FALSE(fs::exists(folder.file("printed.pdf")));
}

// A CUPS scheduler of the test's own: its configuration, spool and socket in a scratch folder,
// one raw queue "sink" whose device is a file there. The machine's own scheduler is never asked:
// the test's thread talks to this one's socket only.
class PrivateCupsScheduler {
public:
    PrivateCupsScheduler()
    {
        // Every directory the configuration below names must exist before cupsd starts.
        for (const char* folder : {"spool", "cache", "state", "tmp", "log", "out", "bin", "bin/backend", "bin/daemon"})
            fs::create_directory(root_.path() / folder);
        // A raw queue on a file: device completes its jobs without writing them, so the queue's
        // device is a backend of the test's own that copies the job into the file its URI names.
        // The scheduler starts its children through its own cups-exec.
        fs::create_symlink("/usr/lib/cups/daemon/cups-exec", root_.path() / "bin/daemon/cups-exec");
        // Run without arguments, the script prints a device line and exits, as a backend does when
        // the scheduler lists devices. Given a job, it copies the sixth argument's file, or
        // standard input when there is none, to the path after "testfile:" in DEVICE_URI.
        const std::string backend = root_.file("bin/backend/testfile");
        std::ofstream(backend) << "#!/bin/sh\n"
                                  "[ $# -eq 0 ] && { echo 'direct testfile \"Unknown\" \"Test file\"'; exit 0; }\n"
                                  "cat \"${6:-/dev/stdin}\" > \"${DEVICE_URI#testfile:}\"\n";
        // Owned by the test's user and closed to others, as the scheduler demands of a backend.
        fs::permissions(backend, fs::perms::owner_all);
        // The scheduler may write the device file as another user.
        fs::permissions(root_.path() / "out", fs::perms::all);
        // The scheduler listens only on a Unix socket in the scratch folder. Browsing and the web
        // interface are off, and every location and operation is open, so the test needs no
        // authentication.
        std::ofstream(root_.file("cupsd.conf")) << "Listen " << socket() << "\n"
                                                   "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                   "  </Limit>\n</Policy>\n";
        // Points every directory and log of the scheduler into the scratch folder. ServerBin is
        // the bin folder, which holds the test's backend and the link to cups-exec.
        std::ofstream(root_.file("cups-files.conf"))
            << "ServerRoot " << root_.path().string() << "\nRequestRoot " << root_.file("spool") << "\nCacheDir "
            << root_.file("cache") << "\nStateDir " << root_.file("state") << "\nTempDir " << root_.file("tmp")
            << "\nErrorLog " << root_.file("log/error_log") << "\nAccessLog " << root_.file("log/access_log")
            << "\nPageLog " << root_.file("log/page_log") << "\nServerBin " << root_.file("bin") << "\n";
        // Defines the single default queue "sink", idle and accepting jobs, whose device URI names
        // the output file.
        std::ofstream(root_.file("printers.conf")) << "<DefaultPrinter sink>\nInfo Test sink\nDeviceURI testfile:"
                                                      << output() << "\nState Idle\nAccepting Yes\nShared No\n"
                                                         "</DefaultPrinter>\n";
    }

    ~PrivateCupsScheduler()
    {
        // Points this thread's CUPS calls back at the default server before the private one is
        // stopped.
        cupsSetServer(nullptr);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    // Starts the scheduler and points this thread's CUPS calls at it; why it could not, or "".
    std::string start()
    {
        const char* candidates[] = {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"};
        const char* cupsd = nullptr;
        // The loop does not stop at the first match, so when both paths are executable the
        // /usr/local one is used.
        for (const char* candidate : candidates)
            if (::access(candidate, X_OK) == 0)
                cupsd = candidate;
        if (!cupsd)
            return "no cupsd on this machine (Debian package cups-daemon)";
        pid_ = ::fork();
        if (pid_ < 0)
            return "fork failed";
        // In the child, standard output and error go to /dev/null. -f keeps cupsd in the
        // foreground, so the forked pid remains the scheduler's own for kill and waitpid. -c and
        // -s name the two configuration files. _exit(127) ends the child if exec fails, so it
        // never runs the rest of the test.
        if (pid_ == 0) {
            const std::string conf = root_.file("cupsd.conf");
            const std::string files = root_.file("cups-files.conf");
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(cupsd, cupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Polls up to 100 times at 100 ms, 10 s in all. If the scheduler exits early, it is reaped
        // and the end of its log is returned.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return "cupsd ended at start: " + log();
            }
            if (fs::exists(socket())) {
                // A socket path given to cupsSetServer makes this thread's later CUPS calls
                // connect to the private scheduler.
                cupsSetServer(socket().c_str());
                return "";
            }
            ::usleep(100'000);
        }
        return "cupsd made no socket in 10 s: " + log();
    }

    std::string socket() const { return root_.file("cups.sock"); }
    std::string output() const { return root_.file("out/printed.pdf"); }
    std::string log() const
    {
        const std::string text = fileBytes(root_.file("log/error_log"));
        // Keeps only the last 600 bytes of the error log, or the whole log when it is shorter.
        return text.substr(text.size() > 600 ? text.size() - 600 : 0);
    }

    // The completed job's "copies", once the scheduler has written it out; -1 when no job has
    // completed within 20 s.
    int completedJobCopies() const
    {
        // Polls up to 200 times at 100 ms, 20 s in all, for a completed job on "sink" from any
        // user; only the first job returned is used.
        for (int attempt = 0; attempt < 200; ++attempt) {
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "sink", 0, CUPS_WHICHJOBS_COMPLETED);
            const int id = count > 0 ? jobs[0].id : 0;
            const ipp_jstate_t state = count > 0 ? jobs[0].state : IPP_JSTATE_PENDING;
            cupsFreeJobs(count, jobs);
            if (id > 0 && state == IPP_JSTATE_COMPLETED) {
                // A Get-Job-Attributes request asking only for "copies". cupsDoRequest frees the
                // request. If the response lacks the attribute, the result is 0 rather than -1.
                ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
                ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                             "ipp://localhost/printers/sink");
                ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
                ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "copies");
                ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
                ipp_attribute_t* copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER);
                const int value = copies ? ippGetInteger(copies, 0) : 0;
                ippDelete(response);
                return value;
            }
            ::usleep(100'000);
        }
        return -1;
    }

private:
    ScratchFolder root_;
    pid_t pid_ = 0;
};

TEST_F(ExportedDocumentTest, PrintsTwoCopiesThroughAPrivateCupsScheduler)
{
    PrivateCupsScheduler scheduler;
    if (const std::string why = scheduler.start(); !why.empty())
        GTEST_SKIP() << "no private CUPS scheduler: " << why;
    // Removes the sink variable so that printing goes through CUPS to the queue named "sink".
    ASSERT_EQ(init(u16(form).c_str()), 1);
    ::unsetenv("ORVEXPDOC_PRINT_SINK");
    const std::u16string xml = dataDocumentXml({{1}, {2}}, u"Декларация");

    // Asks for two copies. The test then expects the job's copies attribute to be 2, while the PDF
    // holds each sheet only once.
    ASSERT_EQ(printDocument(dataOf(xml), u"sink", u"", 2, 100, 0, 0), 1) << lastError() << "\n" << scheduler.log();
    EXPECT_EQ(scheduler.completedJobCopies(), 2) << scheduler.log();
    // A raw queue hands the document to its device as it came: one PDF of the two sheets, the
    // copies asked of the printer.
    EXPECT_EQ(runCommand("qpdf --check '" + scheduler.output() + "'").status, 0) << scheduler.log();
    EXPECT_EQ(pdfPageCount(scheduler.output()), 2);
    // Each sheet's guid line ends in the sheet's number: "... ABCD 01", "... ABCD 02".
    const std::string text = pdfText(scheduler.output());
    EXPECT_NE(text.find("CD01"), std::string::npos) << text;
    EXPECT_NE(text.find("CD02"), std::string::npos) << text;
}

TEST_F(ExportedDocumentTest, PrintsThroughTheTestHooksFile)
{
    ASSERT_EQ(init(u16(form).c_str()), 1);
    const std::string printed = folder.file("printed.pdf");
    ASSERT_EQ(::setenv("ORVEXPDOC_PRINT_SINK", printed.c_str(), 1), 0);
    // Three data sheets, the last two both on form page 2.
    const std::u16string xml = dataDocumentXml({{1}, {2}, {2}}, u"Декларация");

    // The selection word selects every sheet, so the PDF has three pages. Two copies are asked
    // for, yet the page count stays three.
    EXPECT_EQ(printDocument(dataOf(xml), u"", u"все", 2, 100, 1, 0), 1) << lastError();
    EXPECT_EQ(pdfPageCount(printed), 3);
    EXPECT_EQ(runCommand("qpdf --check '" + printed + "'").status, 0);

    // Prints form page 2 blank. The sink file is replaced rather than appended to, so it now holds
    // one page.
    EXPECT_EQ(printBlank(u"", u"2", 1, 0, 0, 0), 1) << lastError();
    EXPECT_EQ(pdfPageCount(printed), 1);
    ::unsetenv("ORVEXPDOC_PRINT_SINK");
}

TEST_F(ExportedDocumentTest, AFormForANewerLibraryRefusesAllButBlankForms)
{
    // A form whose software string names a newer version than this library supports.
    const std::string newer = versionedForm(folder, 1, 100, formSoftware(u"4.1.0"), "newer.tif");
    ASSERT_EQ(init(u16(newer).c_str()), 1);
    const std::u16string xml = dataDocumentXml({{1}});
    const std::string refused = "Шаблон (файл: '" + newer +
                                "') для печати требует обновления пакета «Мирдал» с версии 3.3.2 до версии не менее "
                                "4.0.0.[-1073676288 (0xC0010000)";
    // Building, previewing and printing data are all refused with the same report. Only blank
    // printing still succeeds.
    EXPECT_EQ(buildDocument(dataOf(xml), u16(folder.file("out.tif")).c_str(), u"", 0, 0, 0), 0);
    EXPECT_EQ(lastError().substr(0, refused.size()), refused);
    EXPECT_EQ(buildPage(dataOf(xml), u16(folder.file("out.png")).c_str(), 1, u"png"), 0);
    EXPECT_EQ(lastError().substr(0, refused.size()), refused);

    ASSERT_EQ(::setenv("ORVEXPDOC_PRINT_SINK", folder.file("printed.pdf").c_str(), 1), 0);
    EXPECT_EQ(printDocument(dataOf(xml), u"", u"", 1, 100, 0, 0), 0);
    EXPECT_EQ(lastError().substr(0, refused.size()), refused);
    EXPECT_EQ(printBlank(u"", u"", 1, 100, 0, 0), 1) << lastError();
    ::unsetenv("ORVEXPDOC_PRINT_SINK");
}

TEST_F(ExportedDocumentTest, APreviewIsWrittenAsGif)
{
    const std::string form = versionedForm(folder, 1, 100, formSoftware(u"3.3.0.2"), "gif-form.tif");
    ASSERT_EQ(init(u16(form).c_str()), 1);
    const std::string output = folder.file("page.gif");
    ASSERT_EQ(buildPage(dataOf(dataDocumentXml({{1}})), u16(output).c_str(), 1, u"GIF"), 1) << lastError();
    std::ifstream file(output, std::ios::binary);
    std::string header(10, '\0');
    file.read(header.data(), 10);
    EXPECT_EQ(header.substr(0, 4), "GIF8");
    // The form's page at 100 dpi: 827 x 1169 pixels.
    EXPECT_EQ(static_cast<uint8_t>(header[6]) | static_cast<uint8_t>(header[7]) << 8, 827);
    EXPECT_EQ(static_cast<uint8_t>(header[8]) | static_cast<uint8_t>(header[9]) << 8, 1169);
}

// A one-page form at 100 dpi whose left and right edges are black bands 8 pixels wide.
std::string edgedForm(const ScratchFolder& folder)
{
    constexpr double dpi = 100;
    // An A4 page in pixels at 100 dpi: 827 × 1169, the same rounding as the GIF preview.
    PageBitmap page(static_cast<int>(std::lround(210 / 25.4 * dpi)), static_cast<int>(std::lround(297 / 25.4 * dpi)),
                    dpi, dpi);
    for (int y = 0; y < page.height; ++y)
        for (int band = 0; band < 8; ++band) {
            page.setBlack(band, y);
            page.setBlack(page.width - 1 - band, y);
        }
    const std::string path = folder.file("edged.tif");
    writeFixtureTiff(path, {{page, FixtureCompression::Group4, formSoftware(u"3.3.0.2")}});
    return path;
}

TEST_F(ExportedDocumentTest, TheFormEndsWithinThePageAtEveryScale)
{
    ASSERT_EQ(init(u16(edgedForm(folder)).c_str()), 1);
    const std::u16string xml = dataDocumentXml({{1}});
    // The band's width in millimetres: 8 pixels at 100 dpi is 2.032 mm.
    constexpr double band = 8 * 25.4 / 100;
    struct Case {
        int32_t scale;
        double left; // where the form begins on the page, millimetres
        double factor;
    };
    // The form moves right by 25 mm to clear the left block column while that leaves it on the
    // page; at larger scales only as far as the page allows.
    for (const Case& c : {Case{0, 25, 0.878788}, Case{88, 25, 0.88}, Case{95, 10, 0.95}, Case{100, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        const std::string output = folder.file("scaled.tif");
        ASSERT_EQ(buildDocument(dataOf(xml), u16(output).c_str(), u"", c.scale, 0, 0), 1) << lastError();
        const std::vector<PageBitmap> pages = decodeTiff(output);
        ASSERT_EQ(pages.size(), 1u);
        // The centres of the scaled bands. At scale 95, the left centre is at 10 + 1.016 × 0.95 =
        // 10.97 mm and the right one at 10 + 208.984 × 0.95 = 208.53 mm.
        const double leftBand = c.left + band / 2 * c.factor;
        const double rightBand = c.left + (210 - band / 2) * c.factor;
        // The outer edge of the right band, 209.5 mm at scale 95, must lie within the page's 210
        // mm.
        EXPECT_LE(rightBand + band / 2 * c.factor, 210.0);
        for (double y : {40.0, 120.0, 200.0, 250.0}) {
            EXPECT_TRUE(blackAt(pages[0], leftBand, y)) << "left edge at " << y;
            EXPECT_TRUE(blackAt(pages[0], rightBand, y)) << "right edge at " << y;
        }
    }
}

TEST_F(ExportedDocumentTest, ScalesAbove100AreRefused)
{
    ASSERT_EQ(init(u16(form).c_str()), 1);
    const std::string output = folder.file("large.tif");
    // A scale over 100 is refused before any output is made, and no file is created.
    EXPECT_EQ(buildDocument(dataOf(dataDocumentXml({{1}})), u16(output).c_str(), u"", 101, 0, 0), 0);
    EXPECT_THAT(lastError(), testing::StartsWith("Недопустимые параметры: масштаб 101 % больше 100 %, форма не "
                                                 "помещается на страницу.[-1073610672 (0xC0020050)"));
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(ExportedDocumentTest, PagesCarryTheStandardDateTime)
{
    ASSERT_EQ(init(u16(form).c_str()), 1);
    const std::string output = folder.file("dated.tif");
    ASSERT_EQ(buildDocument(dataOf(dataDocumentXml({{1}, {2}})), u16(output).c_str(), u"", 0, 0, 0), 1)
        << lastError();
    const CommandResult info = runCommand("tiffinfo '" + output + "'");
    ASSERT_EQ(info.status, 0) << info.output;
    // The TIFF standard's form, "YYYY:MM:DD HH:MM:SS", on every page.
    const std::regex dateTime(R"(DateTime: ([0-9]{4}:[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})\n)");
    const auto dates = std::distance(std::sregex_iterator(info.output.begin(), info.output.end(), dateTime),
                                     std::sregex_iterator());
    EXPECT_EQ(dates, 2) << info.output;
}

TEST_F(ExportedDocumentTest, JobsLeaveTheLocaleAsItWas)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_EQ(init(u16(form).c_str()), 1);
    const std::u16string xml = dataDocumentXml({{1}});
    // One successful build with progress and one failing build with no sheet 7 to select, so both
    // paths are checked for leaving the locale unchanged.
    EXPECT_EQ(buildDocument(dataOf(xml), u16(folder.file("out.tif")).c_str(), u"", 0, 1, 0), 1);
    EXPECT_EQ(buildDocument(dataOf(xml), u16(folder.file("out.tif")).c_str(), u"7", 0, 0, 0), 0);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST(ExportsUnloadTest, TheLibraryStaysLoadedForTheTiffTagsItRegistered)
{
    ScratchFolder folder;
    const std::string form = versionedForm(folder, 1, 100);
    // A test outside the fixture, with its own handle, so that its dlclose is the library's last
    // one.
    void* library = ::dlopen(OrvexpdocLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    const auto init = reinterpret_cast<decltype(&InitORVEXPDOCW)>(::dlsym(library, "InitORVEXPDOCW"));
    const auto pages = reinterpret_cast<decltype(&GetNumberPages)>(::dlsym(library, "GetNumberPages"));
    const auto release = reinterpret_cast<decltype(&FreeORVEXPDOC)>(::dlsym(library, "FreeORVEXPDOC"));
    ASSERT_TRUE(init && pages && release);
    // init reads the form, which registers the library's TIFF tags with libtiff.
    ASSERT_EQ(init(WideText::fromUtf8(form).c_str()), 1);
    EXPECT_EQ(pages(), 1);
    release();
    ::dlclose(library);

    // RTLD_NOLOAD returns a handle only if the library is still in memory. That handle adds a
    // reference, so it is closed again.
    void* stillLoaded = ::dlopen(OrvexpdocLibrary, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(stillLoaded, nullptr);
    if (stillLoaded != nullptr)
        ::dlclose(stillLoaded);
    // libtiff calls the library's tag registration for every file it opens.
    EXPECT_EQ(decodeTiff(form).size(), 1u);
}

} // namespace
