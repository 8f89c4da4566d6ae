// Small in-place operations on zero-terminated strings, used to build
// fixed-width texts and to clean what the user typed. Each returns s.
#pragma once

char* trimTrailing(char* s, char ch);         // drops every ch at the end
char* trimTrailingBlanks(char* s);
char* removeChar(char* s, char ch);           // drops every ch anywhere, order kept
char* removeBlanks(char* s);
char* upperCaseLetters(char* s);             // a to z become A to Z, whatever the locale; nothing else changes
// Keeps the digits and the first minus sign wherever it stands; drops
// everything else (decimal points, further minus signs, plus signs, group
// separators): "7,000,000,000" -> "7000000000", "1.5" -> "15".
char* keepIntegerChars(char* s);
