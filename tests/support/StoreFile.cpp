/*
 * Reads the key-value table straight through SQLite, without the store's own code, and turns each
 * row into text according to its type column. A missing file or table gives an empty map, while a
 * file that cannot be opened also fails the running test.
 */
#include "support/StoreFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

namespace testsupport {

StoreRows readStoreFile(const std::string& home) {
    StoreRows out;
    const std::string path = home + "/prefs/kv.sqlite3";
    if (::access(path.c_str(), F_OK) != 0) return out;
    sqlite3* db = nullptr;
    // Write access lets SQLite recover a journal left by a killed process. Without the create
    // flag, opening never makes a new file.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            char buf[64];
            std::string v;
            switch (sqlite3_column_int(s, 1)) {
                case 0:
                    v = sqlite3_column_int(s, 2) ? "true" : "false";
                    break;
                case 2:
                    // Nine significant digits are enough to tell any two floats apart; the doubles
                    // below need seventeen.
                    std::snprintf(buf, sizeof buf, "%.9g",
                                  static_cast<double>(static_cast<float>(sqlite3_column_double(s, 2))));
                    v = buf;
                    break;
                case 3:
                    std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(s, 2));
                    v = buf;
                    break;
                case 4: {
                    const unsigned char* text = sqlite3_column_text(s, 2);
                    // The byte count keeps text with embedded zeros whole. A null value has no
                    // text and a length of 0, which gives "".
                    v.assign(text ? reinterpret_cast<const char*>(text) : "",
                             static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                    break;
                }
                default:
                    v = std::to_string(sqlite3_column_int64(s, 2));
                    break;
            }
            out[key] = v;
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
