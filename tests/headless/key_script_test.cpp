#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/keys.h"
#include "headless/key_script.h"

namespace {

// Directives are dropped here, so a comparison made through this shows the typed codes and their
// order but not where a directive stood between them.
std::vector<uint16_t> keysOf(const std::vector<ScriptEvent>& events) {
    std::vector<uint16_t> keys;
    for (const ScriptEvent& e : events) {
        if (e.kind == ScriptEvent::Kind::keystroke) keys.push_back(e.keystroke);
    }
    return keys;
}

TEST(KeyScript, CharactersNamedKeysAndLineEnds) {
    struct Case {
        const char* script;
        std::vector<uint16_t> keys;
    };
    const Case cases[] = {
        {"ab", {'a', 'b'}},
        {"a\nb\r\n\nc", {'a', 'b', 'c'}},
        {"<<", {'<'}},
        {"<<Enter>", {'<', 'E', 'n', 't', 'e', 'r', '>'}},
        {"a>b", {'a', '>', 'b'}},
        {"<Enter><Esc><BS><Space>", {13, 27, 8, ' '}},
        {"<Up><Down><Left><Right>", {0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"<C-Left><C-Right><Home><End><PgUp><PgDn>", {0x7300, 0x7400, 0x4700, 0x4F00, 0x4900, 0x5100}},
        {"<F1><F9><F10><F11><F12>", {0x3B00, 0x4300, 0x4400, 0x8500, 0x8600}},
        {"\u00FC\u2191 ", {0x81, 0x18, ' '}},
        {"\t", {9}},
        {"", {}},
        // Names in any case.
        {"<enter><ESC><f12><pgdn><c-LEFT><space>", {13, 27, 0x8600, 0x5100, 0x7300, ' '}},
        // A '#' that starts a line makes it a comment, bad tokens and all;
        // elsewhere it is typed, and <#> types it at a line start.
        {"# a comment <Foo> \xFF\nab", {'a', 'b'}},
        {"a#b\n<#>c\n #d\n#", {'a', '#', 'b', '#', 'c', ' ', '#', 'd'}},
        {"\r\n# comment\r\nx\r\n#\r\ny", {'x', 'y'}},
        // An editor's byte-order mark before the first line is no key.
        {"\xEF\xBB\xBF" "ab", {'a', 'b'}},
        {"\xEF\xBB\xBF" "# comment\nx", {'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(parseKeyScript(c.script)), c.keys) << c.script;
}

TEST(KeyScript, DirectivesKeepTheirPlaceAndLine) {
    const auto events = parseKeyScript("x\n<text first-screen>\n<shot after.q_1>y<Link shared>");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[4].kind, ScriptEvent::Kind::link);
    EXPECT_EQ(events[4].name, "shared");
    EXPECT_EQ(events[0].keystroke, 'x');
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::text);
    EXPECT_EQ(events[1].name, "first-screen");
    EXPECT_EQ(events[1].line, 2);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::shot);
    EXPECT_EQ(events[2].name, "after.q_1");
    EXPECT_EQ(events[3].line, 3);

    const auto timed = parseKeyScript("<pause><poll><Esc><Wait><SHOT b>");
    ASSERT_EQ(timed.size(), 5u);
    EXPECT_EQ(timed[0].kind, ScriptEvent::Kind::pause);
    EXPECT_EQ(timed[1].kind, ScriptEvent::Kind::poll);
    EXPECT_EQ(timed[2].kind, ScriptEvent::Kind::keystroke);
    EXPECT_EQ(timed[3].kind, ScriptEvent::Kind::wait);
    EXPECT_EQ(timed[4].kind, ScriptEvent::Kind::shot);
    EXPECT_EQ(timed[4].name, "b");
}

// Lines are counted by their line feeds, whatever ends them: a script kept
// with CR LF line ends names the same lines, comment lines included.
TEST(KeyScript, LinesCountTheSameWithCrLfLineEnds) {
    for (const std::string end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        const std::string script = "x" + end + "# note" + end + end + "<text t>y" + end + "<Bad>";
        try {
            parseKeyScript(script);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, 5);
        }
        // The bad token makes the whole parse throw and no events come back, so the lines of the
        // good events are checked on the part before it.
        const auto events = parseKeyScript(script.substr(0, script.find("<Bad>")));
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].line, 1);
        EXPECT_EQ(events[1].line, 4);
        EXPECT_EQ(events[2].line, 4);
    }
}

// The longest token is read whole, from memory and from a file; one
// character more is refused with its line.
TEST(KeyScript, TheLongestTokenIsAcceptedAndOneLongerRefused) {
    // The fixed parts "<text " and ">" take 7 characters, so a length of 300 leaves a name of 293.
    const auto directive = [](std::size_t length) {
        return "<text " + std::string(length - 7, 'n') + ">";
    };
    const std::string longest = "a\n" + directive(longestScriptToken);
    ASSERT_EQ(longest.size(), longestScriptToken + 2);
    const auto events = parseKeyScript(longest);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name.size(), longestScriptToken - 7);

    const std::string tooLong = "a\n" + directive(longestScriptToken + 1);
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(tooLong.data(), 1, tooLong.size(), file);
        // A stream that was written to must be repositioned before it is read, and the reader has
        // to start at the first byte.
        std::rewind(file);
        try {
            if (fromFile) {
                KeyScriptReader reader(file);
                // The events themselves don't matter; draining the reader is what brings it to the
                // long token, where next throws.
                for (ScriptEvent event; reader.next(event);) {
                }
            } else {
                parseKeyScript(tooLong);
            }
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, 2);
            EXPECT_NE(std::string(error.what()).find("longer than 300"), std::string::npos) << error.what();
        }
        std::fclose(file);
    }
}

TEST(KeyScript, BadTokensAreNamedWithTheirLine) {
    struct Case {
        const char* script;
        int line;
        std::string token;
    };
    const Case cases[] = {
        {"ab\n<Foo>", 2, "<Foo>"},
        {"<Enterr>", 1, "<Enterr>"},
        {"x\n\n<Enter\ny", 3, "<Enter"},  // no '>' on the line
        {"<F13>", 1, "<F13>"},
        {"<shot>", 1, "<shot>"},
        {"<text >", 1, "<text >"},
        {"<link>", 1, "<link>"},
        {"<shot ../up>", 1, "<shot ../up>"},  // names stay inside the output directory
        {"<link ../up>", 1, "<link ../up>"},
        {"<shot a/b>", 1, "<shot a/b>"},
        {"<shot .hidden>", 1, "<shot .hidden>"},
        {"ok\n\u20AC", 2, "\u20AC"},  // not in the console's character set
        {"\xFF", 1, "byte 255"},
        // Overlong forms ('/' in three and four bytes), a surrogate, beyond
        // U+10FFFF, a sequence cut short: none is UTF-8.
        {"ok\n\xE0\x80\xAF", 2, "byte 224"},
        {"\xF0\x80\x80\xAF", 1, "byte 240"},
        {"\xC0\xAF", 1, "byte 192"},
        {"\xED\xA0\x80", 1, "byte 237"},
        {"\xF4\x90\x80\x80", 1, "byte 244"},
        {"a\n\n\xC3", 3, "byte 195"},
        {"a\xEF\xBB\xBF", 1, "\xEF\xBB\xBF"},  // a byte-order mark anywhere else
    };
    // A NUL byte is named by its number: shown as it is, it would end the message.
    try {
        parseKeyScript(std::string_view("a\nb\0c", 5));
        ADD_FAILURE() << "accepted a NUL byte";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line, 2);
        EXPECT_EQ(error.token, "byte 0");
    }
    for (const Case& c : cases) {
        try {
            parseKeyScript(c.script);
            ADD_FAILURE() << "accepted " << c.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.line) << c.script;
            EXPECT_EQ(error.token, c.token) << c.script;
            EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.line)), std::string::npos);
        }
    }
}

// A script streamed from a file reads as the same script in memory, also
// where a token or a character lies across the reader's chunks of 64 KiB.
TEST(KeyScript, StreamedScriptReadsAsTheScriptInMemory) {
    // The shift moves the end of the first chunk through <Enter>. With 0, the 65528 letters and
    // the two bytes of ü put '<' at offset 65530, so only '>' falls into the second chunk; with 5,
    // only '<' is left in the first.
    for (const std::size_t shift : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(shift);
        std::string script(65536 - 8 + shift, 'a');
        script += "\u00FC<Enter><shot x1>\u2191\n<<b";
        // The long run of c carries the script past the second chunk's end at 131072 as well, so
        // <F12> is read from a third chunk.
        script += std::string(70000, 'c') + "\n" + "<F12>";
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(script.data(), 1, script.size(), file);
        std::rewind(file);
        KeyScriptReader reader(file);
        const std::vector<ScriptEvent> expected = parseKeyScript(script);
        std::size_t k = 0;
        for (ScriptEvent event; reader.next(event); ++k) {
            // Stops before expected is indexed past its end if the reader gives too many events;
            // the count after the loop catches too few.
            ASSERT_LT(k, expected.size());
            ASSERT_EQ(event.kind, expected[k].kind) << k;
            ASSERT_EQ(event.keystroke, expected[k].keystroke) << k;
            ASSERT_EQ(event.name, expected[k].name) << k;
            ASSERT_EQ(event.line, expected[k].line) << k;
        }
        EXPECT_EQ(k, expected.size());
        EXPECT_EQ(expected.back().line, 3);
        std::fclose(file);
    }
}

// Names are looked up without their angle brackets. An unknown name gives -1, which no 16-bit key
// code can equal.
TEST(KeyScript, NamedKeyCodesMatchTheProgramsKeyCodes) {
    EXPECT_EQ(namedKeyCode("F11"), static_cast<uint16_t>(key::f11));
    EXPECT_EQ(namedKeyCode("PgDn"), key::pageDown);
    EXPECT_EQ(namedKeyCode("Nope"), -1);
    EXPECT_EQ(namedKeyCode("#"), '#');
}

}  // namespace
