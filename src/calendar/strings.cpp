/*
 * Edits the caller's buffer in place; no result is longer than its input, so no capacity is
 * passed.
 */
#include "calendar/strings.h"

#include <cstring>

char* trimTrailing(char* s, char ch) {
    if (ch == '\0') return s;
    std::size_t length = std::strlen(s);
    while (length > 0 && s[length - 1] == ch) --length;
    // A string of nothing but ch ends up empty.
    s[length] = '\0';
    return s;
}

char* trimTrailingBlanks(char* s) { return trimTrailing(s, ' '); }

char* removeChar(char* s, char ch) {
    if (ch == '\0') return s;
    char* kept = s;
    for (const char* p = s; *p != '\0'; ++p) {
        // kept never runs ahead of p, so no unread character is overwritten.
        if (*p != ch) *kept++ = *p;
    }
    *kept = '\0';
    return s;
}

char* removeBlanks(char* s) { return removeChar(s, ' '); }

char* keepIntegerChars(char* s) {
    char* kept = s;
    bool minusSeen = false;
    for (const char* p = s; *p != '\0'; ++p) {
        const bool digit = *p >= '0' && *p <= '9';
        const bool firstMinus = *p == '-' && !minusSeen;
        // Set only after firstMinus is worked out, so the first minus is kept: "5-3-1" gives
        // "5-31".
        if (*p == '-') minusSeen = true;
        if (digit || firstMinus) *kept++ = *p;
    }
    *kept = '\0';
    return s;
}

char* upperCaseLetters(char* s) {
    for (char* c = s; *c != '\0'; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    return s;
}
