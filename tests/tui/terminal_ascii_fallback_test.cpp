// A terminal whose locale is not UTF-8: the ASCII character of every code
// page 852 byte, the Hungarian letters typed as ISO-8859-2 bytes, and the
// choice between UTF-8 and ASCII from the user's locale.

#include "tui/terminal/ascii_fallback.h"

#include <gtest/gtest.h>

#include <string>

#include "support/decoded_keys.h"
#include "tui/console.h"
#include "tui/terminal/curses_wide.h"
#include "tui/terminal/key_decoder.h"
#include "tui/terminal/output_charset.h"

namespace {

using zk::terminal::asciiGlyph;
using zk::backend::DecodedKey;
using zk::terminal::hungarianLetterOfLatin2;
using zk::terminal::OutputCharset;
using Action = DecodedKey::Action;

struct GlyphCase {
    const char* what;
    unsigned char byte;
    char expected;
};

TEST(AsciiGlyph, FramesBecomePlusMinusBarAndEquals) {
    const GlyphCase cases[] = {
        {"double top-left", 0xC9, '+'},     {"double horizontal", 0xCD, '='}, {"double top-right", 0xBB, '+'},
        {"double vertical", 0xBA, '|'},     {"double bottom-left", 0xC8, '+'}, {"double bottom-right", 0xBC, '+'},
        {"double cross", 0xCE, '+'},        {"double T down", 0xCB, '+'},      {"double T up", 0xCA, '+'},
        {"double T right", 0xCC, '+'},      {"double T left", 0xB9, '+'},      {"single horizontal", 0xC4, '-'},
        {"single vertical", 0xB3, '|'},     {"single top-left", 0xDA, '+'},    {"single top-right", 0xBF, '+'},
        {"single bottom-left", 0xC0, '+'},  {"single bottom-right", 0xD9, '+'}, {"single cross", 0xC5, '+'},
        {"single T down", 0xC2, '+'},       {"single T up", 0xC1, '+'},        {"single T right", 0xC3, '+'},
        {"single T left", 0xB4, '+'},       {"light shade", 0xB0, '#'},        {"medium shade", 0xB1, '#'},
        {"dark shade", 0xB2, '#'},          {"full block", 0xDB, '#'},         {"lower half", 0xDC, '#'},
        {"upper half", 0xDF, '#'},          {"black square", 0xFE, '#'},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiGlyph(c.byte), c.expected) << c.what;
}

TEST(AsciiGlyph, HungarianLettersBecomeTheirBaseLetters) {
    const GlyphCase cases[] = {
        {"á", 0xA0, 'a'}, {"é", 0x82, 'e'}, {"í", 0xA1, 'i'}, {"ó", 0xA2, 'o'}, {"ö", 0x94, 'o'}, {"ő", 0x8B, 'o'},
        {"ú", 0xA3, 'u'}, {"ü", 0x81, 'u'}, {"ű", 0xFB, 'u'}, {"Á", 0xB5, 'A'}, {"É", 0x90, 'E'}, {"Í", 0xD6, 'I'},
        {"Ó", 0xE0, 'O'}, {"Ö", 0x99, 'O'}, {"Ő", 0x8A, 'O'}, {"Ú", 0xE9, 'U'}, {"Ü", 0x9A, 'U'}, {"Ű", 0xEB, 'U'},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiGlyph(c.byte), c.expected) << c.what;
}

// The control range shows PC glyphs on a UTF-8 terminal; here they must not
// act as control codes either.
TEST(AsciiGlyph, ControlBytesAndOtherCharactersBecomeQuestionMarks) {
    const GlyphCase cases[] = {
        {"NUL, shown blank", 0x00, ' '}, {"smiley", 0x01, '?'}, {"BEL", 0x07, '?'}, {"backspace", 0x08, '?'},
        {"tab", 0x09, '?'},              {"LF", 0x0A, '?'},     {"CR", 0x0D, '?'},  {"section at 0x15", 0x15, '?'},
        {"ESC", 0x1B, '?'},              {"0x1F", 0x1F, '?'},   {"DEL, house", 0x7F, '?'},
        {"Ç", 0x80, '?'},                {"ä", 0x84, '?'},      {"ł", 0x88, '?'},   {"Č", 0xAC, '?'},
        {"«", 0xAE, '?'},                {"¤", 0xCF, '?'},      {"ß", 0xE1, '?'},   {"´", 0xEF, '?'},
        {"soft hyphen", 0xF0, '?'},      {"§", 0xF5, '?'},      {"÷", 0xF6, '?'},   {"°", 0xF8, '?'},
        {"no-break space", 0xFF, '?'},   {"×, the disqualified mark", 0x9E, 'x'},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiGlyph(c.byte), c.expected) << c.what;
}

TEST(AsciiGlyph, PrintableAsciiStaysAndNothingLeavesPrintableAscii) {
    for (int byte = 0x20; byte <= 0x7E; ++byte) {
        EXPECT_EQ(asciiGlyph(static_cast<unsigned char>(byte)), static_cast<char>(byte)) << byte;
    }
    for (int byte = 0; byte < 256; ++byte) {
        const char glyph = asciiGlyph(static_cast<unsigned char>(byte));
        EXPECT_GE(glyph, 0x20) << "byte " << byte;
        EXPECT_LE(glyph, 0x7E) << "byte " << byte;
    }
}

struct Latin2Case {
    const char* letter;
    unsigned char latin2;
    int cp852;
};

// The small terminal's notice, UTF-8, drawn in ASCII.
TEST(AsciiText, EachCharacterAsItsAsciiGlyph) {
    struct Case {
        std::string utf8, expected;
    };
    const Case cases[] = {
        {"A Zerkam 15 legalább 80 x 25-ös terminált igényel",
         "A Zerkam 15 legalabb 80 x 25-os terminalt igenyel"},
        {"áéíóöőúüű ÁÉÍÓÖŐÚÜŰ", "aeiooouuu AEIOOOUUU"},
        {"Ctrl-C-t.", "Ctrl-C-t."},
        {"80 × 25 ─", "80 x 25 -"},
        {"ä€", "??"},                         // no drawing of their own
        {std::string("a\xC3") + "b", "a?b"},  // a broken sequence
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::terminal::asciiText(c.utf8), c.expected) << c.utf8;
}

TEST(HungarianLetterOfLatin2, TheEighteenLettersAndNothingElse) {
    const Latin2Case cases[] = {
        {"á", 0xE1, 0xA0}, {"é", 0xE9, 0x82}, {"í", 0xED, 0xA1}, {"ó", 0xF3, 0xA2}, {"ö", 0xF6, 0x94},
        {"ő", 0xF5, 0x8B}, {"ú", 0xFA, 0xA3}, {"ü", 0xFC, 0x81}, {"ű", 0xFB, 0xFB}, {"Á", 0xC1, 0xB5},
        {"É", 0xC9, 0x90}, {"Í", 0xCD, 0xD6}, {"Ó", 0xD3, 0xE0}, {"Ö", 0xD6, 0x99}, {"Ő", 0xD5, 0x8A},
        {"Ú", 0xDA, 0xE9}, {"Ü", 0xDC, 0x9A}, {"Ű", 0xDB, 0xEB},
    };
    int found = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const int code = hungarianLetterOfLatin2(static_cast<unsigned char>(byte));
        bool listed = false;
        for (const auto& c : cases) {
            if (c.latin2 == byte) {
                listed = true;
                EXPECT_EQ(code, c.cp852) << c.letter;
            }
        }
        if (!listed) {
            EXPECT_EQ(code, -1) << "byte " << byte;
        }
        found += code >= 0;
    }
    EXPECT_EQ(found, 18);
}

struct NarrowKeyCase {
    const char* name;
    int value;  // as getch returns it
    DecodedKey expected;
};

using zk::test::decodedAction;
using zk::test::decodedCode;
using zk::test::decodedExtended;

// Typed bytes where the locale is not UTF-8: ASCII and the curses key codes
// as everywhere; ISO-8859-2 letters to code page 852; the bytes of a UTF-8
// sequence typed on such a terminal give nothing rather than a wrong letter.
TEST(DecodeNarrowKey, AsciiKeyCodesAndLatin2Letters) {
    const NarrowKeyCase cases[] = {
        {"a", 'a', decodedCode('a')},
        {"Enter", 13, decodedCode(13)},
        {"LF", 10, decodedCode(13)},
        {"Esc", 27, decodedCode(27)},
        {"DEL as Backspace", 127, decodedCode(8)},
        {"Ctrl-C", 3, decodedAction(Action::Interrupt)},
        {"Ctrl-Z", 26, decodedAction(Action::Suspend)},
        {"Down", KEY_DOWN, decodedExtended(zk::key::Down)},
        {"F1", KEY_F(1), decodedExtended(zk::key::F1)},
        {"resize", KEY_RESIZE, decodedAction(Action::Resize)},
        {"ő in ISO-8859-2", 0xF5, decodedCode(0x8B)},
        {"Ű in ISO-8859-2", 0xDB, decodedCode(0xEB)},
        {"á in ISO-8859-2 and -1", 0xE1, decodedCode(0xA0)},
        {"Ä, not Hungarian", 0xC4, decodedAction(Action::Ignore)},
        {"no-break space", 0xA0, decodedAction(Action::Ignore)},
        {"UTF-8 lead byte of ő", 0xC5, decodedAction(Action::Ignore)},
        {"UTF-8 continuation byte of ő", 0x91, decodedAction(Action::Ignore)},
        {"UTF-8 lead byte of á", 0xC3, decodedAction(Action::Ignore)},
        {"UTF-8 continuation byte of á", 0xA1, decodedAction(Action::Ignore)},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::terminal::decodeNarrowKey(c.value), c.expected) << c.name;
}

struct CharsetCase {
    const char* codeset;
    bool loaded;
    const char* name;
    OutputCharset expected;
};

TEST(ChooseOutputCharset, FromTheUsersLocale) {
    const CharsetCase cases[] = {
        {"UTF-8", true, "hu_HU.UTF-8", OutputCharset::Utf8},
        {"UTF-8", true, "C.UTF-8", OutputCharset::Utf8},
        {"ANSI_X3.4-1968", true, "C", OutputCharset::Ascii},
        {"ANSI_X3.4-1968", true, "POSIX", OutputCharset::Ascii},
        {"ANSI_X3.4-1968", true, "", OutputCharset::Utf8},
        {"ISO-8859-2", true, "hu_HU.ISO-8859-2", OutputCharset::Ascii},
        {"ISO-8859-1", true, "de_DE", OutputCharset::Ascii},
        // A UTF-8 locale asked for but not installed: the C library stays
        // in C, the terminal still decodes UTF-8.
        {"ANSI_X3.4-1968", false, "hu_HU.UTF-8", OutputCharset::Utf8},
        {"ANSI_X3.4-1968", false, "en_US.utf8", OutputCharset::Utf8},
        {"ANSI_X3.4-1968", false, "hu_HU.ISO-8859-2", OutputCharset::Ascii},
        {"ANSI_X3.4-1968", false, "", OutputCharset::Utf8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zk::terminal::chooseOutputCharset(c.codeset, c.loaded, c.name), c.expected)
            << c.codeset << " " << c.loaded << " " << c.name;
    }
}

}  // namespace
