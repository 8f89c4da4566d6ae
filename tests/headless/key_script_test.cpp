#include <gtest/gtest.h>

#include "console/keys.h"
#include "headless/key_script.h"

namespace {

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
    };
    for (const Case& c : cases) EXPECT_EQ(keysOf(parseKeyScript(c.script)), c.keys) << c.script;
}

TEST(KeyScript, DirectivesKeepTheirPlaceAndLine) {
    const auto events = parseKeyScript("x\n<text first-screen>\n<shot after.q_1>y");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].keystroke, 'x');
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::text);
    EXPECT_EQ(events[1].name, "first-screen");
    EXPECT_EQ(events[1].line, 2);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::shot);
    EXPECT_EQ(events[2].name, "after.q_1");
    EXPECT_EQ(events[3].line, 3);
}

TEST(KeyScript, BadTokensAreNamedWithTheirLine) {
    struct Case {
        const char* script;
        int line;
        std::string token;
    };
    const Case cases[] = {
        {"ab\n<Foo>", 2, "<Foo>"},
        {"<enter>", 1, "<enter>"},        // names are written as listed
        {"x\n\n<Enter\ny", 3, "<Enter"},  // no '>' on the line
        {"<F13>", 1, "<F13>"},
        {"<shot>", 1, "<shot>"},
        {"<text >", 1, "<text >"},
        {"<shot ../up>", 1, "<shot ../up>"},  // names stay inside the output directory
        {"<shot a/b>", 1, "<shot a/b>"},
        {"<shot .hidden>", 1, "<shot .hidden>"},
        {"ok\n\u20AC", 2, "\u20AC"},  // not in the console's character set
        {"\xFF", 1, "byte 255"},
    };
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

TEST(KeyScript, NamedKeyCodesMatchTheProgramsKeyCodes) {
    EXPECT_EQ(namedKeyCode("F11"), static_cast<uint16_t>(key::f11));
    EXPECT_EQ(namedKeyCode("PgDn"), key::pageDown);
    EXPECT_EQ(namedKeyCode("Nope"), -1);
}

}  // namespace
