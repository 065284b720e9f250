// PreparedPlayer: a described player (a readable file, one key a line) written into a
// fresh home through the game's own player-state managers, as if that player had played
// up to there. The keys, their order of writing and their ranges are one table in
// PreparedPlayer.cpp; `keyHelp()` prints it for --help and docs/prepared-player.md
// describes the format.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ardelane {

class PreparedPlayer final {
public:
    // Reads the description and checks every line that can be checked without the
    // player: the key is known, its item number and values are in range, no key twice.
    // False with "line N: KEY ...: why" on the first bad line.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    // Writes the player through the managers, in the table's order (tutorial and story,
    // lives and their levels, facility levels, currencies, battle, garden, flags), so
    // that a cap or an owned-life check sees what the lines before it made. Starts like
    // the loading screen's tap: the managers' set-up, with the first-run set-up of a new
    // install. Relative times count from the clock's wall time when this is called.
    // False with "line N: ...: why" when a line cannot be written (a coin amount above
    // the cap of the god level the lives give, a deck life that is not owned ...).
    bool apply(std::string& error) const;

    size_t size() const { return lines_.size(); }

    // One line per key: syntax and meaning.
    static std::string keyHelp();

private:
    struct Line {
        int number = 0;
        std::string text;
        size_t order = 0;  // the key's place in the table
        std::function<bool(std::string&)> write;
    };
    std::vector<Line> lines_;
};

}  // namespace ardelane
