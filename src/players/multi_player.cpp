#include "players/multi_player.h"

#include "players/players.h"

#include <cstdio>

namespace vellamor::players {

namespace msg {
std::string nowPlay(std::string_view name) {
    return "Now play: " + std::string(name);
}
} // namespace msg

namespace {
const store::SettingKey& playerSlot(int n) {
    return *store::playerKey(n);
}
const char* const kTotals[] = {"Score", "Played", "Won", "Time"};
} // namespace

MultiPlayerChoice readChoice(const store::Settings& cfg) {
    MultiPlayerChoice c;
    for (int n = 1; n <= 3; ++n)
        c.players[static_cast<std::size_t>(n - 1)] = trimmed(cfg.text(playerSlot(n)));
    c.count = cfg.integer(store::key::Num_Players) == 3 ? 3 : 2;
    c.sameNumber = cfg.flag(store::key::Same_Game_Num);
    return c;
}

std::string choiceProblem(const MultiPlayerChoice& c) {
    const int used = c.count == 3 ? 3 : 2;
    for (int i = 0; i < used; ++i)
        if (trimmed(c.players[static_cast<std::size_t>(i)]).empty())
            return std::string(used == 3 ? msg::kSelectThree : msg::kSelectTwo);
    for (int i = 0; i < used; ++i)
        for (int j = i + 1; j < used; ++j)
            if (trimmed(c.players[static_cast<std::size_t>(i)]) ==
                trimmed(c.players[static_cast<std::size_t>(j)]))
                return std::string(msg::kAllDifferent);
    return {};
}

void startMultiPlayer(store::Settings& cfg, const MultiPlayerChoice& c) {
    const bool three = c.count == 3;
    cfg.setText(playerSlot(1), trimmed(c.players[0]));
    cfg.setText(playerSlot(2), trimmed(c.players[1]));
    cfg.setText(playerSlot(3), three ? trimmed(c.players[2]) : std::string());
    cfg.setFlag(store::key::Same_Game_Num, c.sameNumber);
    cfg.setInteger(store::key::Num_Players, three ? 3 : 2);
    for (int n = 1; n <= 3; ++n)
        for (const char* what : kTotals) cfg.setInteger(*store::playerStatKey(what, n), 0);
}

Turn nextTurn(const store::Settings& cfg, int slot) {
    Turn t;
    if (slot < 1 || slot > 3) return t;
    t.player = trimmed(cfg.text(playerSlot(slot)));
    if (slot == 1) t.nextSlot = 2;
    else if (slot == 2) t.nextSlot = trimmed(cfg.text(playerSlot(3))).empty() ? 1 : 3;
    else t.nextSlot = 1;
    t.sameNumber = cfg.flag(store::key::Same_Game_Num) && t.nextSlot != 2;
    return t;
}

void renameInPlaces(store::Settings& cfg, std::string_view from, std::string_view to) {
    const std::string oldName = trimmed(from);
    for (int n = 1; n <= 3; ++n)
        if (!oldName.empty() && trimmed(cfg.text(playerSlot(n))) == oldName)
            cfg.setText(playerSlot(n), trimmed(to));
}

int slotOf(const store::Settings& cfg, std::string_view player) {
    const std::string name = trimmed(player);
    if (name.empty()) return 0;
    for (int n = 1; n <= 3; ++n)
        if (trimmed(cfg.text(playerSlot(n))) == name) return n;
    return 0;
}

bool recordMultiPlayerGame(store::Settings& cfg, std::string_view player, bool won,
                           long long score, long long seconds) {
    const int n = slotOf(cfg, player);
    if (n == 0) return false;
    auto add = [&](const char* what, long long v) {
        const store::SettingKey& k = *store::playerStatKey(what, n);
        cfg.setInteger(k, cfg.integer(k) + v);
    };
    add("Score", score);
    add("Played", 1);
    if (won) add("Won", 1);
    add("Time", seconds < 0 ? 0 : seconds);
    return true;
}

MultiPlayerTotals readTotals(const store::Settings& cfg, int slot) {
    MultiPlayerTotals t;
    if (slot < 1 || slot > 3) return t;
    t.score = cfg.integer(*store::playerStatKey("Score", slot));
    t.played = cfg.integer(*store::playerStatKey("Played", slot));
    t.won = cfg.integer(*store::playerStatKey("Won", slot));
    t.seconds = cfg.integer(*store::playerStatKey("Time", slot));
    return t;
}

std::string formatTotalTime(long long seconds, char separator) {
    if (seconds < 0) seconds = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld%c%02lld%c%02lld", seconds / 3600, separator,
                  seconds / 60 % 60, separator, seconds % 60);
    return buf;
}

} // namespace vellamor::players
