// What the runner knows of the game's screens: what counts as a dialog, wherever the
// screen puts it (at the screen's dialog level, or in a container of its own), and where
// the texts the player reads are shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pf {
class Node;
}

namespace ardelane {

// Every dialog in the screen root's tree, outermost first (a question opened above a
// menu comes after the menu).
void findDialogs(pf::Node* screenRoot, std::vector<pf::Node*>& out);

// What the player reads on the screen, as {channel, text}: the guide's line (read.guide),
// the story's line (read.story), the loading screen's text (read.loading), the header's
// counters (read.header) and the enemy's name (read.enemy). Only what is shown counts.
void findReading(pf::Node* screenRoot, std::vector<std::pair<std::string, std::string>>& out);

}  // namespace ardelane
