// Texts read from files: UTF-8 checked, Windows-1252 converted, control
// characters found, and texts of any length quoted safely in messages.
// Reference code points: the Windows-1252 table published by Unicode
// (MAPPINGS/VENDORS/MICSFT/WINDOWS/CP1252.TXT).

#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, Utf8IsCheckedStrictly) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"Ged\xC3\xA4"
         "chtnis",
         true},                      // ä
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"Ged\xE4"
         "chtnis",
         false},                      // Windows-1252 ä
        {"\xC3", false},              // cut short
        {"\xC0\x80", false},          // overlong NUL
        {"\xE0\x80\xAF", false},      // overlong '/'
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(TextEncoding, Windows1252BecomesUtf8) {
    EXPECT_EQ(Windows1252ToUtf8("Ged\xE4"
                                "chtnis"),
              "Ged\xC3\xA4"
              "chtnis");
    // 0x80 euro sign U+20AC, 0x9F Y with diaeresis U+0178, 0xA0 no-break
    // space U+00A0, 0xFF y with diaeresis U+00FF, 0x81 undefined: U+0081.
    EXPECT_EQ(Windows1252ToUtf8("\x80\x9F\xA0\xFF\x81"),
              "\xE2\x82\xAC\xC5\xB8\xC2\xA0\xC3\xBF\xC2\x81");
    EXPECT_EQ(Windows1252ToUtf8("ASCII only"), "ASCII only");
    // Valid UTF-8 is kept as it is; anything else is taken as Windows-1252.
    EXPECT_EQ(TextAsUtf8("Ged\xC3\xA4"
                         "chtnis"),
              "Ged\xC3\xA4"
              "chtnis");
    EXPECT_EQ(TextAsUtf8("Ged\xE4"
                         "chtnis"),
              "Ged\xC3\xA4"
              "chtnis");
    for (int b = 0; b < 256; ++b) {
        const std::string converted = Windows1252ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(IsValidUtf8(converted)) << b;
    }
}

TEST(TextEncoding, ControlCharactersThatATerminalObeysAreFound) {
    EXPECT_EQ(FirstControlCharacter("Memory"), std::nullopt);
    EXPECT_EQ(FirstControlCharacter("Tab\there, and\r\nline ends"), std::nullopt);
    EXPECT_EQ(FirstControlCharacter("\x1B[2JMemory"), U'\x1B');
    EXPECT_EQ(FirstControlCharacter(std::string("a\0b", 3)), U'\0');
    EXPECT_EQ(FirstControlCharacter("bell\x07"), U'\x07');
    EXPECT_EQ(FirstControlCharacter("del\x7F"), U'\x7F');
    EXPECT_EQ(FirstControlCharacter("csi\xC2\x9B"
                                    "2J"),
              U'\x9B');
    // Windows-1252's undefined 0x81 read as a C1 control.
    EXPECT_EQ(FirstControlCharacter(TextAsUtf8("x\x81")), U'\x81');
}

TEST(TextEncoding, ByteOrderMarkIsTakenOffOnlyAtTheStart) {
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"
                                   "3\r\n"),
              "3\r\n");
    EXPECT_EQ(WithoutByteOrderMark("3\xEF\xBB\xBF"), "3\xEF\xBB\xBF");
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

TEST(TextEncoding, DisplayTextQuotesAtMostFortyCharactersSafely) {
    EXPECT_EQ(DisplayText("a\tb\r\n\x01\x7F"), "a\\tb\\r\\n\\x01\\x7F");
    EXPECT_EQ(DisplayText("\x1B[2J"), "\\x1B[2J");
    EXPECT_EQ(DisplayText("\xC2\x9B"), "\\u009B");
    EXPECT_EQ(DisplayText(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(DisplayText(std::string(41, 'x')), std::string(40, 'x') + "...");
    EXPECT_EQ(DisplayText(std::string(5000000, 'x')), std::string(40, 'x') + "...");
    // Characters, not bytes: forty two-byte letters are not cut.
    std::string umlauts;
    for (int i = 0; i < 41; ++i) umlauts += "\xC3\xA4";
    EXPECT_EQ(DisplayText(umlauts), umlauts.substr(0, 80) + "...");
    // A text that is not UTF-8 is shown as Windows-1252.
    EXPECT_EQ(DisplayText("Ged\xE4"
                          "chtnis"),
              "Ged\xC3\xA4"
              "chtnis");
}

}  // namespace
