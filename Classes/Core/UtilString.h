#pragma once
// Text splitting, trimming, replacing and counting; the localised-text table.

#include <string>
#include <vector>

class UtilString final {
public:
    UtilString() = delete;

    // The text of `key` in "Localizable.strings" (read once, on the first call that
    // finds it), else `fallback`.
    static std::string LocalizedString(const char* key, const char* fallback);

    // Strips the leading and trailing characters found in `chars`, in place.
    static std::string& trim(std::string& s, const char* chars = " \t\v\r\n");
    // Pieces between delimiter characters (each character of `delimiters` is one),
    // trimmed of blanks, line breaks and quotes. Empty pieces are dropped; a piece
    // that only trimming empties stays as "".
    static std::vector<std::string> split(const std::string& s, const std::string& delimiters);
    // Every `from` replaced by `to`, left to right, never re-scanning a replacement.
    // An empty `from` leaves the text unchanged.
    static std::string replace(const std::string& s, const std::string& from, const std::string& to);
    // Characters of a UTF-8 text, judged by lead bytes; a sequence cut short by the end
    // of the text counts as one character.
    static int getUTF8StringLength(const std::string& s);
    // `n` decimal digits from the operating system's secure random source.
    static std::string getRandomString(int n);

    // Tests: forget the localised-text table so the next call reads the file again.
    static void resetLocalizedTable();
};
